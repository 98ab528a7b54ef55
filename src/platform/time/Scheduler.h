#pragma once
// Runs routines and delayed calls for the frame loop. Both belong to a
// component: when it is destroyed they go with it, never running again.

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

namespace velmo::platform {

class Component;
class Clock;

class Scheduler {
 public:
  explicit Scheduler(const Clock& clock);
  ~Scheduler();

  void Start(Component& owner, Routine routine);
  void StopAll(const Component& owner);
  void Invoke(Component& owner, std::string_view name, float seconds);
  void CancelInvoke(const Component& owner);
  bool IsInvoking(const Component& owner, std::string_view name) const;

  // Frame loop phases.
  void ResumeDue();        // routines whose wait has ended, then due delayed calls
  void ResumeEndOfFrame();
  // Forgets routines and calls of destroyed components and the entries of
  // ended routines; only the latter when no component has gone since the last
  // time (`componentsWent` false), since an owner goes only with its component.
  void DropDead(bool componentsWent = true);

  size_t routineCount() const { return routines_.size(); }
  size_t pendingCallCount() const { return calls_.size(); }

 private:
  struct Entry {
    Ref<Component> owner;
    const Component* ownerId;
    Routine::Handle handle;
    double until = 0;
    uint64_t frame = 0;  // frame in which the current wait began
    bool stopped = false;
    bool running = false;
    bool armedAtEnd = false;
  };
  struct Call {
    Ref<Component> owner;
    const Component* ownerId;
    std::string name;
    double due;
    uint64_t frame;
    uint64_t order;
  };
  // Resumes one routine; returns false when it is finished or failed.
  bool Step(Entry& e);
  void Arm(Entry& e);
  bool IsDue(const Entry& e, WaitKind phase) const;
  void Sweep();
  void RunDueCalls();

  const Clock& clock_;
  std::vector<std::unique_ptr<Entry>> routines_;
  std::vector<std::unique_ptr<Entry>> spare_;  // entries of ended routines, for the next to start
  std::vector<Call> calls_;
  std::vector<Call> dueCalls_;
  uint64_t callOrder_ = 0;
  // No call in calls_ is due before this (it may be earlier than the
  // earliest, after a cancel): frames before it skip the look at every call.
  double earliestDue_ = std::numeric_limits<double>::infinity();
  bool sweepNeeded_ = false;
  bool inEndPhase_ = false;
  // Whether a routine may be waiting for the end of the frame: set as one
  // starts such a wait, worked out again by each end-of-frame pass.
  bool endOfFrameWaits_ = false;
};

}  // namespace velmo::platform
