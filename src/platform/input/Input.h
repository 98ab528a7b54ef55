#pragma once
// Pointer (mouse button 0 or the first touch) and the back key, as the game
// reads them during a frame. Window backends and the script runner feed the
// same queue, so a scripted drag is indistinguishable from a real one.
// Positions are on the virtual portrait canvas: pixels of 1080x1920, (0,0) top-left.

#include <functional>
#include <vector>

#include "platform/app/EngineService.h"
#include "platform/math/Canvas.h"
#include "platform/math/Vec.h"

namespace velmo::platform {

class Input : public EngineService {
 public:

  // Read by the game.
  bool GetPointerDown() const { return down_; }  // went down this frame
  bool GetPointer() const { return held_; }      // held
  bool GetPointerUp() const { return up_; }      // released this frame
  Vec2 pointerPosition() const { return position_; }
  bool GetBackKeyDown() const { return back_; }

  // Fed by backends; applied at the input step of the next frame.
  void QueuePointerDown(Vec2 canvasPos) { queue_.push_back({Kind::Down, canvasPos}); }
  void QueuePointerMove(Vec2 canvasPos) { queue_.push_back({Kind::Move, canvasPos}); }
  void QueuePointerUp(Vec2 canvasPos) { queue_.push_back({Kind::Up, canvasPos}); }
  void QueueBackKey() { queue_.push_back({Kind::Back, {}}); }
  // Where the pointer will be once everything queued is applied.
  Vec2 queuedPointerPosition() const;
  // Whether the pointer will be held once everything queued is applied.
  bool queuedPointerHeld() const;

  enum class Kind { Down, Move, Up, Back };
  // Called at the input step for every event queued since the previous one,
  // before any is applied: the frame an event is first seen in.
  using ArrivalListener = std::function<void(Kind kind, Vec2 canvasPos)>;
  void SetArrivalListener(ArrivalListener l) { arrival_ = std::move(l); }
  void Queue(Kind kind, Vec2 canvasPos) { queue_.push_back({kind, canvasPos}); }

  // Applies the queue in order. An event that would hide an edge already seen
  // this frame (a second press, a press after a release, a second back key)
  // waits for the next frame, so a fast double tap is never merged into one.
  void OnInput() override;

 private:
  struct Event {
    Kind kind;
    Vec2 pos;
  };
  std::vector<Event> queue_;
  size_t seen_ = 0;  // the queue's front that earlier frames already saw
  ArrivalListener arrival_;
  bool down_ = false, held_ = false, up_ = false, back_ = false;
  Vec2 position_{};
};

}  // namespace velmo::platform
