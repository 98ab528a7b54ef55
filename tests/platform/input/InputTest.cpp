/*
 * Checks how queued pointer and back key events turn into the per-frame state a game reads. Events
 * go into Input through its Queue calls and take effect when the engine runs a frame; State then
 * sums up the result as a short string, so a test can compare a run of frames letter by letter.
 */
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/input/Input.h"

namespace velmo::platform {
namespace {

// The pointer as the game reads it in one frame: D down, H held, U up, '.' none.
std::string State(const Input& in) {
  std::string s;
  if (in.GetPointerDown()) s += 'D';
  if (in.GetPointer()) s += 'H';
  if (in.GetPointerUp()) s += 'U';
  // 'B' stands for the back key going down in this frame.
  if (in.GetBackKeyDown()) s += 'B';
  return s.empty() ? "." : s;
}

class InputFrames : public ::testing::Test {
 protected:
  Engine engine;
  // Must follow the engine, which creates and owns the service this refers to.
  Input& input = engine.AddService(std::make_unique<Input>());

  std::string Frame() {
    engine.RunFrame();
    return State(input);
  }
};

TEST_F(InputFrames, APressIsDownForOneFrameHeldUntilReleaseAndUpForOneFrame) {
  input.QueuePointerDown({100, 200});
  EXPECT_EQ(Frame(), "DH");
  EXPECT_EQ(input.pointerPosition(), (Vec2{100, 200}));
  EXPECT_EQ(Frame(), "H");
  input.QueuePointerMove({150, 250});
  EXPECT_EQ(Frame(), "H");
  EXPECT_EQ(input.pointerPosition(), (Vec2{150, 250}));
  input.QueuePointerUp({160, 260});
  EXPECT_EQ(Frame(), "U");
  EXPECT_EQ(input.pointerPosition(), (Vec2{160, 260}));
  EXPECT_EQ(Frame(), ".");
}

TEST_F(InputFrames, ATapWithinOneFrameIsBothDownAndUp) {
  input.QueuePointerDown({10, 10});
  input.QueuePointerUp({12, 10});
  // There is no 'H': the held state is the one at the end of the frame, when the pointer is
  // already up.
  EXPECT_EQ(Frame(), "DU");
  EXPECT_EQ(input.pointerPosition(), (Vec2{12, 10}));
  EXPECT_EQ(Frame(), ".");
}

TEST_F(InputFrames, EdgesThatWouldMergeWaitForTheNextFrame) {
  struct Case {
    std::function<void(Input&)> queue;
    std::vector<std::string> frames;
  };
  // A frame takes queued events until one would repeat an edge it already has. Down, up, down, up
  // gives "DU" twice, and two downs give "DH", "DH" and then "H". An up without a press shows
  // nothing and does not hold back the key behind it.
  const std::vector<Case> cases = {
      {[](Input& in) {
         in.QueuePointerDown({1, 1});
         in.QueuePointerUp({1, 1});
         in.QueuePointerDown({2, 2});
         in.QueuePointerUp({2, 2});
       },
       {"DU", "DU", "."}},
      {[](Input& in) {
         in.QueuePointerDown({1, 1});
         in.QueuePointerDown({2, 2});
       },
       {"DH", "DH", "H"}},
      {[](Input& in) {
         in.QueueBackKey();
         in.QueueBackKey();
       },
       {"B", "B", "."}},
      {[](Input& in) {
         in.QueuePointerUp({5, 5});
         in.QueueBackKey();
       },
       {"B", "."}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // A fresh engine for each case, since the case with two downs ends with the pointer still
    // held.
    Engine e;
    Input& in = e.AddService(std::make_unique<Input>());
    cases[i].queue(in);
    for (size_t f = 0; f < cases[i].frames.size(); ++f) {
      e.RunFrame();
      EXPECT_EQ(State(in), cases[i].frames[f]) << "case " << i << " frame " << f;
    }
  }
}

TEST_F(InputFrames, QueuedPositionIsWhereThePointerWillBe) {
  // The queued position is known before any frame runs. A back key carries no position and leaves
  // it alone, and once the queue is drained it equals the last one applied.
  input.QueuePointerDown({3, 4});
  EXPECT_EQ(input.queuedPointerPosition(), (Vec2{3, 4}));
  input.QueueBackKey();
  EXPECT_EQ(input.queuedPointerPosition(), (Vec2{3, 4}));
  Frame();
  EXPECT_EQ(input.queuedPointerPosition(), (Vec2{3, 4}));
}

}  // namespace
}  // namespace velmo::platform
