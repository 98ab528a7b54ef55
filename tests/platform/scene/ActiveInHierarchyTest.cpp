/*
 * Checks that activeInHierarchy is true only when an object and all its ancestors are active and
 * none of them is a template. One test changes flags and parents on a small tree step by step; the
 * other copies trees under a hidden parent and out of a template.
 */
#include <gtest/gtest.h>

#include "platform/scene/EngineFixture.h"

namespace velmo::platform::testing {
namespace {

// Top > Middle > Leaf, plus a hidden root Shelf and a template Mould.
class ActiveInHierarchyTest : public EngineTest {
 public:
  ActiveInHierarchyTest() {
    top = &scene.CreateObject("Top");
    middle = &scene.CreateObject("Middle", top);
    leaf = &scene.CreateObject("Leaf", middle);
    shelf = &scene.CreateObject("Shelf");
    shelf->SetActive(false);
    mould = &scene.CreateTemplate("Mould");
  }
  Object *top, *middle, *leaf, *shelf, *mould;
};

TEST_F(ActiveInHierarchyTest, FollowsEveryChangeOfFlagsAndParents) {
  struct Step {
    const char* what;
    // A plain function pointer, so the lambdas cannot capture and are handed the fixture instead.
    void (*apply)(ActiveInHierarchyTest&);
    bool middle, leaf;
  };
  const Step steps[] = {
      {"hide top", [](ActiveInHierarchyTest& t) { t.top->SetActive(false); }, false, false},
      {"hide middle too", [](ActiveInHierarchyTest& t) { t.middle->SetActive(false); }, false, false},
      {"show top", [](ActiveInHierarchyTest& t) { t.top->SetActive(true); }, false, false},
      {"show middle", [](ActiveInHierarchyTest& t) { t.middle->SetActive(true); }, true, true},
      {"middle onto the hidden shelf", [](ActiveInHierarchyTest& t) { t.middle->SetParent(t.shelf); }, false, false},
      {"shelf shown", [](ActiveInHierarchyTest& t) { t.shelf->SetActive(true); }, true, true},
      {"middle into the template", [](ActiveInHierarchyTest& t) { t.middle->SetParent(t.mould); }, false, false},
      {"middle back to the root", [](ActiveInHierarchyTest& t) { t.middle->SetParent(nullptr); }, true, true},
  };
  // The steps build on each other, so their order matters: after "show top" both are still
  // inactive, because middle's own flag stays off until the next step.
  for (const Step& s : steps) {
    s.apply(*this);
    EXPECT_EQ(middle->activeInHierarchy(), s.middle) << s.what;
    EXPECT_EQ(leaf->activeInHierarchy(), s.leaf) << s.what;
  }
}

TEST_F(ActiveInHierarchyTest, CopiesTakeTheirPlaceUnderTheirNewParent) {
  // The copy keeps its own active flags, and only the hidden shelf holds it back, so showing the
  // shelf is enough.
  Object& onShelf = scene.Instantiate(*top, shelf);
  EXPECT_FALSE(onShelf.FindChild("Middle/Leaf")->activeInHierarchy());
  shelf->SetActive(true);
  EXPECT_TRUE(onShelf.FindChild("Middle/Leaf")->activeInHierarchy());

  // A copy of a template placed at the root is an ordinary active object, while the template and
  // whatever is created inside it stay inactive.
  Object& fromMould = scene.Instantiate(*mould, nullptr);
  EXPECT_TRUE(fromMould.activeInHierarchy());
  EXPECT_FALSE(mould->activeInHierarchy());
  EXPECT_FALSE(scene.CreateObject("InMould", mould).activeInHierarchy());
}

}  // namespace
}  // namespace velmo::platform::testing
