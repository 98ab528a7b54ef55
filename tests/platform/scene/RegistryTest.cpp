// The scene's registry of managers, and Refs that outlive their scene: each
// reads null once what it named is gone, never memory that was freed.

#include <gtest/gtest.h>

#include <memory>

#include "platform/scene/EngineFixture.h"

namespace velmo::platform::testing {
namespace {

class Manager : public ComponentOf<Manager> {
 public:
  void OnCreate() override { object().scene().registry().Enter(*this); }
};

TEST(RegistryTest, AManagerEntersWhenCreatedAndLeavesWhenDestroyedOrUnloaded) {
  Engine engine;
  engine.RegisterScene(0, [](Scene& s) { s.CreateObject("managers").AddComponent<Manager>(); });
  engine.LoadScene(0);
  Registry& registry = engine.scene().registry();
  Manager* first = registry.Find<Manager>();
  ASSERT_NE(first, nullptr);

  Manager& later = engine.scene().CreateObject("later").AddComponent<Manager>();
  EXPECT_EQ(registry.Find<Manager>(), &later) << "a later one takes over";
  engine.scene().Destroy(later);
  engine.RunFrame();
  EXPECT_EQ(registry.Find<Manager>(), nullptr) << "the earlier one does not come back";

  engine.LoadScene(0);
  Manager* reloaded = registry.Find<Manager>();
  ASSERT_NE(reloaded, nullptr);
  EXPECT_NE(reloaded, first);
  engine.scene().DestroyAll();
  EXPECT_EQ(registry.Find<Manager>(), nullptr);
  EXPECT_TRUE(registry.FirstMiss<Manager>());
  EXPECT_FALSE(registry.FirstMiss<Manager>()) << "a miss is reported once";
}

TEST(RegistryTest, RefsOutlivingTheirEngineReadNullWhenAnotherEngineTakesItsPlace) {
  Ref<Object> object;
  Ref<Component> component;
  {
    auto first = std::make_unique<Engine>();
    Object& o = first->scene().CreateObject("kept");
    object = &o;
    component = &o.AddComponent<Manager>();
  }
  // The next engine's table takes the freed slot, and its first object the freed handle.
  Engine second;
  Object& o = second.scene().CreateObject("new");
  Manager& m = o.AddComponent<Manager>();
  EXPECT_EQ(object.get(), nullptr);
  EXPECT_EQ(component.get(), nullptr);
  EXPECT_EQ(Ref<Object>(&o).get(), &o);
  EXPECT_EQ(Ref<Manager>(&m).get(), &m);
}

}  // namespace
}  // namespace velmo::platform::testing
