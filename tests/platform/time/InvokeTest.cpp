/*
 * Checks delayed calls by name, which the scheduler runs as frames pass. Two Caller components ask
 * for calls with Invoke, and CallNamed writes label, name and frame number to one shared journal.
 * The fixture uses up frame 1, so a call with no delay asked for by a test runs in frame 2.
 */
#include <gtest/gtest.h>

#include "platform/scene/EngineFixture.h"

namespace velmo::platform::testing {
namespace {

// Delayed calls by name; "Cancel" cancels whatever `victim` still has pending.
class Caller : public ComponentOf<Caller> {
 public:
  Caller(Journal* j, std::string label) : journal_(j), label_(std::move(label)) {}
  void CallNamed(std::string_view name) override {
    if (name == "Cancel" && victim) victim->CancelInvoke();
    if (name == "Again") Invoke("Again", 0);
    // Returns before the journal line, so an unknown name leaves an error and no entry.
    if (name == "Unknown") return Component::CallNamed(name);
    journal_->push_back(label_ + "." + std::string(name) + "@" + std::to_string(engine().clock().frameCount()));
  }
  Caller* victim = nullptr;

 private:
  Journal* journal_;
  std::string label_;
};

class InvokeTest : public EngineTest {
 protected:
  InvokeTest() {
    a = &scene.CreateObject("A").AddComponent<Caller>(&journal, "a");
    b = &scene.CreateObject("B").AddComponent<Caller>(&journal, "b");
    engine.RunFrame();  // frame 1
  }
  Caller *a, *b;
};

TEST_F(InvokeTest, RunsByDueTimeThenByOrderOfAsking) {
  a->Invoke("Slow", 0.5f);
  b->Invoke("First", 0.1f);
  a->Invoke("Second", 0.1f);
  a->Invoke("Zero", 0);
  EXPECT_TRUE(a->IsInvoking("Slow"));
  EXPECT_FALSE(a->IsInvoking("First"));
  Frames(40);
  // Asked for in frame 1, 0.1 s is six frames and falls due in frame 7, 0.5 s in frame 31. Equal
  // due times keep the order of asking.
  EXPECT_EQ(journal, (Journal{"a.Zero@2", "b.First@7", "a.Second@7", "a.Slow@31"}));
  EXPECT_FALSE(a->IsInvoking("Slow"));
}

TEST_F(InvokeTest, AShortCallAskedForLaterIsNotHeldBackByALongOneWaiting) {
  a->Invoke("Slow", 1);
  Frames(5);
  b->Invoke("Quick", 0.1f);
  Frames(70);
  EXPECT_EQ(journal, (Journal{"b.Quick@12", "a.Slow@61"}));
}

TEST_F(InvokeTest, CancelInvokeDropsPendingCallsEvenOnesDueInTheSameFrame) {
  // Asked for before b's call, so of the two due in frame 7 it runs first.
  a->Invoke("Cancel", 0.1f);
  a->victim = b;
  b->Invoke("Doomed", 0.1f);
  b->Invoke("AlsoDoomed", 1);
  Frames(80);
  EXPECT_EQ(journal, (Journal{"a.Cancel@7"}));
}

TEST_F(InvokeTest, ACallAskedForFromACallWaitsForTheNextFrame) {
  a->Invoke("Again", 0);
  Frames(3);
  EXPECT_EQ(journal, (Journal{"a.Again@2", "a.Again@3", "a.Again@4"}));
}

TEST_F(InvokeTest, UnknownNameIsLoggedAndDestroyedOwnersNeverRun) {
  a->Invoke("Unknown", 0);
  b->Invoke("Gone", 0.1f);
  scene.Destroy(b->object());
  Frames(10);
  EXPECT_TRUE(journal.empty());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("A/Caller.Unknown failed: no operation named \"Unknown\""), std::string::npos) << errors[0];
  // The destroyed owner's call must leave the queue, not merely be skipped.
  EXPECT_EQ(engine.scheduler().pendingCallCount(), 0u);
}

}  // namespace
}  // namespace velmo::platform::testing
