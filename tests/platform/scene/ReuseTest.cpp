// Copies kept whole by Scene::Reuse: a copy used again must start exactly as a
// new copy does, whatever its last use did to it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/EngineFixture.h"

namespace velmo::platform::testing {
namespace {

// A part with state of every kind a use may change: plain values, a list,
// Refs into its own copy and out of it, and what its hooks have counted.
class Part : public ComponentOf<Part> {
 public:
  void OnCreate() override { ++created; }
  void OnSetUp() override { ++setUp; }
  int value = 1;
  std::vector<int> list{1, 2};
  Ref<Object> end;
  Ref<Part> self;
  Ref<Object> outside;
  int created = 0;
  int setUp = 0;
};

class Extra : public ComponentOf<Extra> {};

class ReuseTest : public EngineTest {
 protected:
  ReuseTest() {
    world = &scene.CreateObject("World");
    piece = &scene.CreateTemplate("Piece");
    Object& end = scene.CreateObject("End", piece);
    end.transform().localPosition({0, 0, 10});
    Object& gem = scene.CreateObject("Gem", piece);
    gem.tag("Gem");
    gem.AddComponent<Part>();
    Object& lamp = scene.CreateObject("Lamp", piece);
    lamp.SetActive(false);
    auto& p = piece->AddComponent<Part>();
    p.end = &end;
    p.self = &p;
    p.outside = world;
    piece->tag("Path");
    piece->layer(8);
  }

  Object& Place() { return scene.Reuse(*piece, {5, 0, 0}, Quat::Identity()); }
  // Destroyed as the clean-up trigger destroys a piece, and gone at the frame's end.
  void Clear(Object& copy) {
    scene.Destroy(copy);
    Frames(1);
  }

  // What any new copy of the template looks like after its first frame.
  void ExpectNewCopy(Object& copy) {
    Part* p = copy.GetComponent<Part>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(copy.components().size(), 1u);
    EXPECT_EQ(copy.tag(), "Path");
    EXPECT_EQ(copy.layer(), 8);
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_EQ(copy.transform().position(), (Vec3{5, 0, 0}));
    ASSERT_EQ(copy.children().size(), 3u);
    EXPECT_EQ(copy.children()[0]->name(), "End");
    EXPECT_EQ(copy.children()[1]->name(), "Gem");
    EXPECT_EQ(copy.children()[2]->name(), "Lamp");
    EXPECT_EQ(copy.FindChild("End")->transform().localPosition(), (Vec3{0, 0, 10}));
    EXPECT_EQ(copy.FindChild("Gem")->tag(), "Gem");
    EXPECT_TRUE(copy.FindChild("Gem")->activeSelf());
    EXPECT_FALSE(copy.FindChild("Lamp")->activeSelf());
    Part* gemPart = copy.FindChild("Gem")->GetComponent<Part>();
    ASSERT_NE(gemPart, nullptr);
    EXPECT_TRUE(gemPart->enabled());
    EXPECT_EQ(gemPart->created, 1);
    EXPECT_EQ(p->value, 1);
    EXPECT_EQ(p->list, (std::vector<int>{1, 2}));
    EXPECT_EQ(p->end.get(), copy.FindChild("End"));
    EXPECT_EQ(p->self.get(), p);
    EXPECT_EQ(p->outside.get(), world);
    EXPECT_EQ(p->created, 1);
    EXPECT_EQ(p->setUp, 1);
  }

  Object* world = nullptr;
  Object* piece = nullptr;
};

// Each row is what one use does to its copy; the next use must not see it.
TEST_F(ReuseTest, AReusedCopyStartsAsANewOneWhateverItsLastUseDid) {
  struct Case {
    const char* use;
    std::function<void(Scene&, Object&)> change;
  };
  const std::vector<Case> cases = {
      {"nothing", [](Scene&, Object&) {}},
      {"moves a child and the copy",
       [](Scene&, Object& c) {
         c.FindChild("End")->transform().localPosition({9, 9, 9});
         c.transform().localScale({2, 2, 2});
       }},
      {"renames, retags and relayers",
       [](Scene&, Object& c) {
         c.name("Other");
         c.tag("Else");
         c.layer(3);
         c.FindChild("Gem")->tag("Collected");
       }},
      {"changes a component's values and Refs",
       [](Scene&, Object& c) {
         Part& p = *c.GetComponent<Part>();
         p.value = 7;
         p.list = {4, 5, 6, 7};
         p.end = nullptr;
         p.outside = &c;
       }},
      {"switches parts on and off",
       [](Scene&, Object& c) {
         c.FindChild("Lamp")->SetActive(true);
         c.FindChild("Gem")->SetActive(false);
         c.FindChild("Gem")->GetComponent<Part>()->enabled(false);
       }},
      {"adds a component", [](Scene&, Object& c) { c.AddComponent<Extra>(); }},
      {"destroys a child (a gem collected)", [](Scene& s, Object& c) { s.Destroy(*c.FindChild("Gem")); }},
      {"destroys a component", [](Scene& s, Object& c) { s.Destroy(*c.FindChild("Gem")->GetComponent<Part>()); }},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.use);
    Object& first = Place();
    Frames(1);
    const Ref<Object> oldRef(&first);
    const Ref<Part> oldPart(first.GetComponent<Part>());
    row.change(scene, first);
    Frames(1);
    Clear(first);
    EXPECT_EQ(scene.spareCopies(), 1u);
    Object& again = Place();
    Frames(1);
    EXPECT_EQ(&again, &first) << "the same storage, used again";
    EXPECT_EQ(scene.spareCopies(), 0u);
    EXPECT_FALSE(oldRef) << "a Ref to the last use reads null";
    EXPECT_FALSE(oldPart);
    ExpectNewCopy(again);
    Clear(again);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(ReuseTest, ACopyIsUsedAgainOnlyForItsOwnOriginalAndOnlyOnce) {
  Object& other = scene.CreateTemplate("Other");
  Object& a = Place();
  Object& b = Place();
  Frames(1);
  EXPECT_NE(&a, &b) << "both in use: two copies";
  Clear(a);
  Object& ofOther = scene.Reuse(other, {}, Quat::Identity());
  EXPECT_NE(&ofOther, &a) << "another original gets a copy of its own";
  Object& c = Place();
  Object& d = Place();
  EXPECT_EQ(&c, &a);
  EXPECT_NE(&d, &a);
  Frames(1);
  ExpectNewCopy(c);
}

// Spares made ahead run nothing and take no handle until a Reuse wakes them,
// which then starts them as new copies; a second Reserve only tops the count up.
TEST_F(ReuseTest, ReservedSparesWaitUnseenAndStartAsNewCopies) {
  const size_t handles = scene.handles().LiveCount();
  const size_t objects = scene.objectCount();
  scene.Reserve(*piece, 2);
  EXPECT_EQ(scene.spareCopies(), 2u);
  EXPECT_EQ(scene.handles().LiveCount(), handles);
  EXPECT_EQ(scene.objectCount(), objects);
  Object& a = Place();
  Object& b = Place();
  Frames(1);
  EXPECT_EQ(scene.spareCopies(), 0u);
  ExpectNewCopy(a);
  ExpectNewCopy(b);
  scene.Reserve(*piece, 2);
  EXPECT_EQ(scene.spareCopies(), 0u) << "two copies already, both in use";
  scene.Reserve(*piece, 3);
  EXPECT_EQ(scene.spareCopies(), 1u);
  Clear(a);
  EXPECT_EQ(scene.spareCopies(), 2u);
  Object& c = Place();
  Frames(1);
  ExpectNewCopy(c);
  EXPECT_TRUE(errors.empty());
}

TEST_F(ReuseTest, ACopyThatNoLongerMatchesItsOriginalIsMadeAnew) {
  struct Case {
    const char* what;
    std::function<void(Scene&, Object& original, Object& copy)> change;
  };
  const std::vector<Case> cases = {
      {"the original gained a component", [](Scene&, Object& o, Object&) { o.AddComponent<Extra>(); }},
      {"the original gained a child", [](Scene& s, Object& o, Object&) { s.CreateObject("More", &o); }},
      {"a part of the copy went elsewhere",
       [this](Scene&, Object&, Object& c) { c.FindChild("Gem")->SetParent(world); }},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    Object& first = Place();
    Frames(1);
    row.change(scene, *piece, first);
    Clear(first);
    const size_t childrenNow = piece->children().size();
    Object& again = Place();
    Frames(1);
    EXPECT_EQ(again.children().size(), childrenNow);
    EXPECT_EQ(again.GetComponent<Part>()->created, 1);
    Clear(again);
  }
  // The part that went elsewhere is an ordinary object now, destroyed like one.
  Object* moved = world->FindChild("Gem");
  ASSERT_NE(moved, nullptr);
  scene.Destroy(*moved);
  Frames(1);
  EXPECT_EQ(world->FindChild("Gem"), nullptr);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace velmo::platform::testing
