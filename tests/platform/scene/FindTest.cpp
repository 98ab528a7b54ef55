/*
 * Checks lookups of objects and components by type, name, tag and path, both down from one object
 * and across the whole scene. The fixture builds one small tree with a hidden branch; the tests
 * search it, change what is shown, enabled or destroyed, and search again. Where a whole list is
 * compared, its order counts too: components come back in the order they were made.
 */
#include <gtest/gtest.h>

#include "platform/scene/EngineFixture.h"

namespace velmo::platform::testing {
namespace {

// An interface found by type, the way a game collects listeners.
struct Listener {
  virtual ~Listener() = default;
  virtual void Heard() = 0;
};
class Ear : public ComponentOf<Ear>, public Listener {
 public:
  void Heard() override {}
};

// Root (active) with children Shown (Ear) and Hidden (inactive, Ear, with child Deep (Ear)).
class FindTest : public EngineTest {
 protected:
  FindTest() {
    root = &scene.CreateObject("Root");
    shown = &scene.CreateObject("Shown", root);
    hidden = &scene.CreateObject("Hidden", root);
    deep = &scene.CreateObject("Deep", hidden);
    for (Object* o : {shown, hidden, deep}) o->AddComponent<Ear>();
    shown->tag("Dinamond");
    deep->tag("Dinamond");
    // Hidden last, after every Ear is in place. Deep keeps its own active flag and is out of sight
    // only through its parent.
    hidden->SetActive(false);
  }
  Object *root, *shown, *hidden, *deep;
};

TEST_F(FindTest, ComponentsInChildrenSkipHiddenOnesUnlessAsked) {
  struct Case {
    bool includeInactive;
    size_t expected;
  };
  // From Root, false finds Shown's Ear alone, and true adds those of Hidden and Deep, which makes
  // 3.
  for (Case c : {Case{false, 1}, Case{true, 3}}) {
    std::vector<Ear*> ears;
    root->GetComponentsInChildren(ears, c.includeInactive);
    EXPECT_EQ(ears.size(), c.expected) << "includeInactive=" << c.includeInactive;
  }
  EXPECT_EQ(root->GetComponentInChildren<Ear>(), shown->GetComponent<Ear>());
  // The search begins at the object itself, so a hidden start yields null, and with true its own
  // Ear comes before Deep's.
  EXPECT_EQ(hidden->GetComponentInChildren<Ear>(), nullptr);
  EXPECT_EQ(hidden->GetComponentInChildren<Ear>(true), hidden->GetComponent<Ear>());
  EXPECT_EQ(root->GetComponent<Ear>(), nullptr);
}

TEST_F(FindTest, SceneSearchesSeeOnlyActiveEnabledComponentsAndCastToInterfaces) {
  std::vector<Listener*> listeners;
  scene.FindObjectsOfType(listeners);
  ASSERT_EQ(listeners.size(), 1u);
  // Ear has two bases, so its Listener part may sit at another address than the Ear; the search
  // must hand back the converted pointer.
  EXPECT_EQ(listeners[0], static_cast<Listener*>(shown->GetComponent<Ear>()));

  shown->GetComponent<Ear>()->enabled(false);
  EXPECT_EQ(scene.FindObjectOfType<Ear>(), nullptr);
  // Showing Hidden brings back two Ears, its own and Deep's, while Shown's stays disabled: 2
  // again, but a different pair.
  hidden->SetActive(true);
  listeners.clear();
  scene.FindObjectsOfType(listeners);
  EXPECT_EQ(listeners.size(), 2u);
}

TEST_F(FindTest, ByNameTagAndPathSkipHiddenAndDestroyed) {
  EXPECT_EQ(scene.Find("Shown"), shown);
  EXPECT_EQ(scene.Find("Deep"), nullptr);
  // A path is followed through hidden objects, unlike the scene-wide Find just above.
  EXPECT_EQ(root->FindChild("Hidden/Deep"), deep);
  EXPECT_EQ(root->FindChild("Hidden/Nope"), nullptr);
  EXPECT_EQ(root->FindChild(""), root);

  std::vector<Object*> gems;
  scene.FindWithTag("Dinamond", gems);
  // Deep carries the same tag but is hidden, so only Shown is returned.
  EXPECT_EQ(gems, (std::vector<Object*>{shown}));
  EXPECT_TRUE(shown->CompareTag("Dinamond"));

  // No frame runs after this, so both lookups must skip an object that is marked for destruction
  // but not yet removed.
  scene.Destroy(*shown);
  EXPECT_EQ(scene.Find("Shown"), nullptr);
  EXPECT_EQ(root->FindChild("Shown"), nullptr);
}

// Nothing can derive from it, so a search for it may go by the exact type.
class Seal final : public ComponentOf<Seal> {};

TEST_F(FindTest, TypeSearchesFollowComponentsMadeAndDestroyedAfterTheFirstSearch) {
  std::vector<Ear*> ears;
  scene.FindObjectsOfType(ears);  // the first search: from here on the scene keeps the list
  hidden->SetActive(true);

  Object& late = scene.CreateObject("Late", root);
  Ear& lateEar = late.AddComponent<Ear>();
  // The copy brings an Ear that no AddComponent call here made, so the kept list must also follow
  // Instantiate.
  Object& copy = scene.Instantiate(*shown, root);
  scene.Destroy(*hidden);  // Hidden and Deep go at the end of the frame
  engine.RunFrame();

  ears.clear();
  scene.FindObjectsOfType(ears);
  EXPECT_EQ(ears, (std::vector<Ear*>{shown->GetComponent<Ear>(), &lateEar, copy.GetComponent<Ear>()}));
  std::vector<Component*> all;
  scene.FindObjectsOfType(all);
  EXPECT_EQ(all.size(), 3u);

  // Only the component goes; Shown itself stays, and the first match moves on to the Ear of Late.
  scene.Destroy(*shown->GetComponent<Ear>());
  engine.RunFrame();
  EXPECT_EQ(scene.FindObjectOfType<Ear>(), &lateEar);
  std::vector<Listener*> listeners;
  scene.FindObjectsOfType(listeners);
  EXPECT_EQ(listeners, (std::vector<Listener*>{&lateEar, copy.GetComponent<Ear>()}));
}

TEST_F(FindTest, SearchesForAnyComponentSkipThePlacesOfDestroyedOnes) {
  // Enough components that one destroyed leaves its place empty for a while.
  std::vector<Ear*> made;
  for (int i = 0; i < 8; ++i) made.push_back(&scene.CreateObject("Extra", root).AddComponent<Ear>());
  std::vector<Component*> all;
  scene.FindObjectsOfType(all);
  // Eight new Ears and Shown's make 9; those of Hidden and Deep are not counted.
  ASSERT_EQ(all.size(), 9u);
  // One goes by itself and one along with its object, so both ways of leaving a gap are covered.
  scene.Destroy(*made[2]);
  scene.Destroy(made[5]->object());
  engine.RunFrame();

  all.clear();
  scene.FindObjectsOfType(all);
  std::vector<Component*> expected{shown->GetComponent<Ear>()};
  for (int i : {0, 1, 3, 4, 6, 7}) expected.push_back(made[static_cast<size_t>(i)]);
  EXPECT_EQ(all, expected);
  EXPECT_EQ(scene.FindObjectOfType<Component>(), shown->GetComponent<Ear>());
}

TEST_F(FindTest, FinalComponentTypesAreFoundAmongOthersAndNotOnceDestroyed) {
  EXPECT_EQ(shown->GetComponent<Seal>(), nullptr);
  Seal& seal = shown->AddComponent<Seal>();
  EXPECT_EQ(shown->GetComponent<Seal>(), &seal);
  // Seal was added second, so the Ear is still at index 0 and neither type is taken for the other.
  EXPECT_EQ(shown->GetComponent<Ear>(), shown->components()[0].get());
  EXPECT_EQ(scene.FindObjectOfType<Seal>(), &seal);
  scene.Destroy(seal);
  engine.RunFrame();
  EXPECT_EQ(shown->GetComponent<Seal>(), nullptr);
  EXPECT_EQ(scene.FindObjectOfType<Seal>(), nullptr);
}

TEST_F(FindTest, TemplatesAreNotPartOfTheScene) {
  Object& t = scene.CreateTemplate("Shown");
  t.AddComponent<Ear>();
  t.tag("Dinamond");
  // With Shown hidden too, no live Ear is active, so a hit by name or type could only be the
  // template.
  shown->SetActive(false);
  EXPECT_EQ(scene.Find("Shown"), nullptr);
  EXPECT_EQ(scene.FindObjectOfType<Ear>(), nullptr);
  EXPECT_EQ(scene.FindTemplate("Shown"), &t);

  scene.Destroy(t);
  engine.RunFrame();
  EXPECT_EQ(scene.FindTemplate("Shown"), nullptr);
}

}  // namespace
}  // namespace velmo::platform::testing
