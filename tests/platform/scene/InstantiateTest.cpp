#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/scene/EngineFixture.h"

namespace velmo::platform::testing {
namespace {

// A piece the way content code builds one: Refs to its own child, to itself,
// and to an object outside the template; Refs in a list, in a member struct
// and captured by a callback too. It lists none of them for the copy.
class Piece : public ComponentOf<Piece> {
 public:
  void OnCreate() override { ++created; }
  struct Slots {
    Ref<Object> first;
    int count = 0;
  };
  Ref<Object> end;
  Ref<Piece> self;
  Ref<Object> outside;
  std::vector<Ref<Object>> marks;
  Slots slots;
  std::function<Object*()> findEnd;
  int created = 0;
};

// Notes where its object stands when it wakes, as an effect that starts on being switched on does.
class WakePosition : public ComponentOf<WakePosition> {
 public:
  void OnCreate() override { created = transform().position(); }
  void OnEnable() override { enabled = transform().position(); }
  Vec3 created{-1, -1, -1}, enabled{-1, -1, -1};
};

class InstantiateTest : public EngineTest {
 protected:
  InstantiateTest() {
    world = &scene.CreateObject("World");
    piece = &scene.CreateTemplate("Piece");
    Object& end = scene.CreateObject("End", piece);
    end.transform().localPosition({0, 0, 10});
    auto& p = piece->AddComponent<Piece>();
    p.end = &end;
    p.self = &p;
    p.outside = world;
    p.marks = {&end, world};
    p.slots.first = &end;
    p.findEnd = [ref = Ref<Object>(&end)] { return ref.get(); };
    piece->tag("Path");
    piece->layer(8);
  }
  Piece& TemplatePiece() const { return *piece->GetComponent<Piece>(); }

  Object* world = nullptr;
  Object* piece = nullptr;
};

TEST_F(InstantiateTest, RefsIntoTheTemplatePointIntoTheCopyAndOthersStay) {
  Object& copy = scene.Instantiate(*piece, Vec3{5, 0, 0}, Quat::Identity());
  Piece* p = copy.GetComponent<Piece>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->end.get(), copy.FindChild("End"));
  EXPECT_EQ(p->self.get(), p);
  EXPECT_EQ(p->outside.get(), world);
  EXPECT_EQ(TemplatePiece().end.get(), piece->FindChild("End"));
  EXPECT_EQ(copy.tag(), "Path");
  EXPECT_EQ(copy.layer(), 8);
  EXPECT_FLOAT_EQ(copy.FindChild("End")->transform().position().x, 5);
  EXPECT_FLOAT_EQ(copy.FindChild("End")->transform().position().z, 10);
}

TEST_F(InstantiateTest, EachCopyPointsIntoItselfWhateverWasCopiedBefore) {
  Object& first = scene.Instantiate(*piece, world);
  Object& second = scene.Instantiate(*piece, world);
  Object& ofCopy = scene.Instantiate(first, world);  // a live copy is a template of its own
  for (Object* copy : {&first, &second, &ofCopy}) {
    SCOPED_TRACE(copy == &first ? "first" : copy == &second ? "second" : "copy of the first");
    Piece* p = copy->GetComponent<Piece>();
    Object* end = copy->FindChild("End");
    EXPECT_EQ(p->end.get(), end);
    EXPECT_EQ(p->self.get(), p);
    EXPECT_EQ(p->outside.get(), world);
    EXPECT_EQ(p->marks, (std::vector<Ref<Object>>{end, world})) << "a list of Refs";
    EXPECT_EQ(p->slots.first.get(), end) << "a Ref in a member struct";
    EXPECT_EQ(p->findEnd(), end) << "a Ref captured by a callback";
  }
  EXPECT_EQ(TemplatePiece().marks[0].get(), piece->FindChild("End")) << "the template keeps its own";
}

TEST_F(InstantiateTest, OnCreateRunsOnEachCopyAndNeverOnTheTemplate) {
  Object& a = scene.Instantiate(*piece, world);
  Object& b = scene.Instantiate(*piece, world);
  Frames(3);
  EXPECT_EQ(a.GetComponent<Piece>()->created, 1);
  EXPECT_EQ(b.GetComponent<Piece>()->created, 1);
  EXPECT_EQ(TemplatePiece().created, 0);
  std::vector<Piece*> found;
  scene.FindObjectsOfType(found);
  EXPECT_EQ(found.size(), 2u);
  EXPECT_EQ(a.parent(), world);
}

TEST_F(InstantiateTest, CopyUnderATemplateIsPartOfThatTemplate) {
  Object& holder = scene.CreateTemplate("Holder");
  Object& copy = scene.Instantiate(*piece, &holder);
  Frames(2);
  EXPECT_TRUE(copy.isTemplate());
  EXPECT_EQ(copy.GetComponent<Piece>()->created, 0);
  EXPECT_EQ(scene.FindObjectOfType<Piece>(), nullptr);

  // Copying the holder copies the nested piece to life, with its refs inside the new copy.
  Object& live = scene.Instantiate(holder, nullptr);
  Object* nested = live.FindChild("Piece");
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(nested->GetComponent<Piece>()->created, 1);
  EXPECT_EQ(nested->GetComponent<Piece>()->end.get(), nested->FindChild("End"));
}

TEST_F(InstantiateTest, CopyUnderTheOriginalOrItsChildCopiesTheOriginalTreeOnce) {
  Object& live = scene.Instantiate(*piece, nullptr);
  Object& intoItself = scene.Instantiate(live, &live);
  EXPECT_EQ(live.children().size(), 2u);
  EXPECT_EQ(intoItself.children().size(), 1u);

  Object& end = *live.FindChild("End");
  Object& intoChild = scene.Instantiate(live, &end);
  EXPECT_EQ(intoChild.parent(), &end);
  // The copy holds the original's two children (End and the first copy) and nothing more.
  EXPECT_EQ(intoChild.children().size(), 2u);
  EXPECT_EQ(intoChild.FindChild("End")->children().size(), 0u);
}

TEST_F(InstantiateTest, HiddenTemplateRootMakesCopiesThatCreateWhenShown) {
  piece->SetActive(false);
  Object& copy = scene.Instantiate(*piece, nullptr);
  EXPECT_FALSE(copy.activeSelf());
  EXPECT_EQ(copy.GetComponent<Piece>()->created, 0);
  copy.SetActive(true);
  EXPECT_EQ(copy.GetComponent<Piece>()->created, 1);
}

TEST_F(InstantiateTest, CopyOfALiveObjectStartsItsOwnLifecycle) {
  Object& original = scene.CreateObject("Original");
  original.AddComponent<Probe>(&journal, "p");
  engine.RunFrame();
  journal.clear();

  Object& copy = scene.Instantiate(original, nullptr);
  engine.RunFrame();
  EXPECT_EQ(copy.GetComponent<Probe>()->label(), "p");
  // The original's frame hooks and the copy's whole start-up, nothing repeated.
  EXPECT_EQ(EntriesOf("p.OnCreate").size(), 1u);
  EXPECT_EQ(EntriesOf("p.OnSetUp").size(), 1u);
  EXPECT_EQ(EntriesOf("p.OnFrame").size(), 2u);
}

TEST_F(InstantiateTest, ACopyPlacedAtAPoseWakesAlreadyThere) {
  Object& mould = scene.CreateTemplate("Burst");
  mould.AddComponent<WakePosition>();
  Object& copy = scene.Instantiate(mould, Vec3{3, 4, 5}, Quat::Identity(), world);
  const auto& wake = *copy.GetComponent<WakePosition>();
  EXPECT_EQ(wake.created, (Vec3{3, 4, 5}));
  EXPECT_EQ(wake.enabled, (Vec3{3, 4, 5}));
}

}  // namespace
}  // namespace velmo::platform::testing
