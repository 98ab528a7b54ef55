/*
 * Tests the rules by which SingletonMono keeps one live component per type. Instance returns the
 * existing one or creates it, on the "GameMgr" object if there is one and otherwise on an object
 * named "mgr". The host is persistent, so the instance outlives scene loads, and a copy brought in
 * by a later scene has to give way.
 */
#include <gtest/gtest.h>

#include "CoreTestProcess.h"
#include "core/SingletonMono.h"

namespace velmo::test {
namespace {

class Bridge : public SingletonMono<Bridge> {
 public:
  // Marks one particular instance, so a test can tell the original from a fresh copy, whose tag is
  // 0.
  int tag = 0;
};

class SingletonMonoTest : public CoreTestProcess {
 protected:
  // Scene 0 brings a Bridge of its own on "BridgeObject" each time it loads.
  void RegisterSceneWithBridge() {
    engine().RegisterScene(0, [](platform::Scene& s) {
      s.CreateObject("BridgeObject").AddComponent<Bridge>();
      s.CreateObject("other");
    });
  }
};

TEST_F(SingletonMonoTest, InstanceMakesOneWhereNoneExists) {
  const struct {
    const char* existing;
    const char* host;
  } cases[] = {{"GameMgr", "GameMgr"}, {nullptr, "mgr"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host);
    // Starts over for each case; otherwise Instance would return the component made for the
    // previous one.
    Reopen();
    if (c.existing) engine().scene().CreateObject(c.existing);

    Bridge* made = Bridge::Instance();

    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->object().name(), c.host);
    EXPECT_TRUE(made->object().isPersistent());
    EXPECT_EQ(Bridge::Instance(), made);
    std::vector<Bridge*> all;
    engine().scene().FindObjectsOfType(all);
    EXPECT_EQ(all.size(), 1u);
  }
}

TEST_F(SingletonMonoTest, ALaterSceneCopyDestroysItsOwnObject) {
  RegisterSceneWithBridge();
  engine().LoadScene(0);
  Bridge* first = Bridge::Instance();
  first->tag = 7;
  ASSERT_EQ(first->object().name(), "BridgeObject");

  // Loading again builds a second Bridge while the first is still alive. The frame that follows
  // lets the destruction of the duplicate finish before anything is counted.
  engine().LoadScene(0);
  engine().RunFrame();

  EXPECT_EQ(Bridge::Instance(), first);
  EXPECT_EQ(Bridge::Instance()->tag, 7);
  std::vector<Bridge*> all;
  engine().scene().FindObjectsOfType(all);
  EXPECT_EQ(all.size(), 1u);
  int bridgeObjects = 0;
  for (const char* name : {"BridgeObject"})
    for (platform::Object* o = engine().scene().Find(name); o; o = nullptr) ++bridgeObjects;
  EXPECT_EQ(bridgeObjects, 1) << "the duplicate's whole object goes";
  EXPECT_NE(engine().scene().Find("other"), nullptr);
}

TEST_F(SingletonMonoTest, ADestroyedInstanceIsReplaced) {
  Bridge* first = Bridge::Instance();
  engine().scene().Destroy(first->object());
  // The object is gone after this frame, so the old pointer must not be used any more.
  engine().RunFrame();

  Bridge* second = Bridge::Instance();

  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->object().isPersistent());
  std::vector<Bridge*> all;
  engine().scene().FindObjectsOfType(all);
  EXPECT_EQ(all.size(), 1u);
}

}  // namespace
}  // namespace velmo::test
