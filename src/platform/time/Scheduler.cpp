#include "platform/time/Scheduler.h"

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/time/Clock.h"

namespace velmo::platform {
namespace {
// Waits are given in float seconds: 0.1f is 1.5e-9 s more than a tenth, which
// would push a wait of exactly six frames to seven. A microsecond absorbs that
// (and the last-bit noise of game time) for any wait under a quarter of a minute.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Scheduler::Scheduler(const Clock& clock) : clock_(clock) {
  routines_.reserve(64);
  spare_.reserve(64);
  // Entries wait for the first routines of play as for later ones.
  for (int i = 0; i < 16; ++i) spare_.push_back(std::make_unique<Entry>());
}

Scheduler::~Scheduler() {
  for (auto& e : routines_)
    if (e->handle) e->handle.destroy();
}

void Scheduler::Start(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return;
  if (spare_.empty()) {
    routines_.push_back(std::make_unique<Entry>(Entry{Ref<Component>(&owner), &owner, h}));
  } else {
    routines_.push_back(std::move(spare_.back()));
    spare_.pop_back();
    *routines_.back() = Entry{Ref<Component>(&owner), &owner, h};
  }
  Entry* e = routines_.back().get();
  if (!Step(*e)) {
    e->stopped = true;
    sweepNeeded_ = true;
  }
}

void Scheduler::StopAll(const Component& owner) {
  for (auto& e : routines_)
    if (e->ownerId == &owner) e->stopped = true;
  sweepNeeded_ = true;
}

void Scheduler::Invoke(Component& owner, std::string_view name, float seconds) {
  calls_.push_back(Call{Ref<Component>(&owner), &owner, std::string(name), clock_.time() + seconds,
                        clock_.frameCount(), callOrder_++});
  earliestDue_ = std::min(earliestDue_, calls_.back().due);
}

void Scheduler::CancelInvoke(const Component& owner) {
  std::erase_if(calls_, [&](const Call& c) { return c.ownerId == &owner; });
  // Calls already taken out for this frame's batch are cancelled too.
  for (Call& c : dueCalls_)
    if (c.ownerId == &owner) c.owner.reset();
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return c.ownerId == &owner && c.name == name && c.owner; });
}

bool Scheduler::Step(Entry& e) {
  Component* owner = e.owner.get();
  if (!owner) return false;
  e.running = true;
  e.handle.resume();
  e.running = false;
  auto& promise = e.handle.promise();
  if (promise.error) {
    std::exception_ptr error = std::exchange(promise.error, nullptr);
    owner->Guard("routine", [&] { std::rethrow_exception(error); });
    return false;
  }
  if (e.handle.done() || e.stopped) return false;
  Arm(e);
  return true;
}

void Scheduler::Arm(Entry& e) {
  auto& p = e.handle.promise();
  e.frame = clock_.frameCount();
  e.armedAtEnd = inEndPhase_;
  e.until = clock_.time() + (p.wait == WaitKind::Seconds ? p.seconds : 0.0);
  if (p.wait == WaitKind::EndOfFrame) endOfFrameWaits_ = true;
}

bool Scheduler::IsDue(const Entry& e, WaitKind phase) const {
  // The owner is looked up last, once the wait itself is over: most routines
  // are waiting for something else, and the lookup is the dearest part. A wait
  // for a frame or for seconds leaves it to Step, which looks it up anyway and
  // resumes nothing whose owner is gone; a condition is asked only while the
  // owner lives.
  if (e.stopped) return false;
  const auto& p = e.handle.promise();
  if (phase == WaitKind::EndOfFrame)
    // A wait begun in this end-of-frame phase is for the end of the next frame.
    return p.wait == WaitKind::EndOfFrame && !(e.armedAtEnd && e.frame == clock_.frameCount()) && e.owner;
  if (clock_.frameCount() <= e.frame) return false;
  switch (p.wait) {
    case WaitKind::NextFrame: return true;
    case WaitKind::Seconds: return clock_.time() + kTimeEpsilon >= e.until;
    case WaitKind::Until: return e.owner && p.condition && p.condition();
    default: return false;
  }
}

void Scheduler::ResumeDue() {
  // Routines started while this runs wait for a later frame: the size is fixed here.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *routines_[i];
    if (IsDue(e, WaitKind::NextFrame) && !Step(e)) {
      e.stopped = true;
      sweepNeeded_ = true;
    }
  }

  RunDueCalls();
  if (sweepNeeded_) Sweep();
}

void Scheduler::RunDueCalls() {
  const double now = clock_.time() + kTimeEpsilon;
  if (earliestDue_ > now) return;
  const uint64_t frame = clock_.frameCount();
  // Moved out by hand rather than with a stable partition, which would take a
  // heap buffer every frame that has a due call.
  dueCalls_.clear();
  size_t kept = 0;
  double earliest = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < calls_.size(); ++i) {
    Call& c = calls_[i];
    if (c.due <= now && c.frame < frame) {
      dueCalls_.push_back(std::move(c));
      continue;
    }
    earliest = std::min(earliest, c.due);
    if (kept++ != i) calls_[kept - 1] = std::move(c);
  }
  calls_.erase(calls_.begin() + static_cast<std::ptrdiff_t>(kept), calls_.end());
  // Calls the batch below makes lower it again.
  earliestDue_ = earliest;
  // order is unique, so this sort is stable without a stable sort's buffer.
  std::sort(dueCalls_.begin(), dueCalls_.end(),
            [](const Call& a, const Call& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (size_t i = 0; i < dueCalls_.size(); ++i) {
    Component* owner = dueCalls_[i].owner.get();
    if (!owner) continue;
    // The batch stays put while calls run: Invoke adds to calls_, CancelInvoke only clears owners here.
    const std::string& name = dueCalls_[i].name;
    owner->Guard(name.c_str(), [&] { owner->CallNamed(name); });
  }
  dueCalls_.clear();
}

void Scheduler::ResumeEndOfFrame() {
  if (endOfFrameWaits_) {
    inEndPhase_ = true;
    // Arm sets it again for every routine that waits anew, here or later.
    endOfFrameWaits_ = false;
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
      Entry& e = *routines_[i];
      if (IsDue(e, WaitKind::EndOfFrame)) {
        if (!Step(e)) {
          e.stopped = true;
          sweepNeeded_ = true;
        }
      } else if (!e.stopped && e.handle.promise().wait == WaitKind::EndOfFrame) {
        endOfFrameWaits_ = true;
      }
    }
    inEndPhase_ = false;
  }
  if (sweepNeeded_) Sweep();
}

void Scheduler::DropDead(bool componentsWent) {
  if (componentsWent) {
    for (auto& e : routines_)
      if (!e->owner) e->stopped = true;
    std::erase_if(calls_, [](const Call& c) { return !c.owner; });
  } else if (!sweepNeeded_) {
    // A routine is stopped only with sweepNeeded_ set: there is nothing to drop.
    return;
  }
  Sweep();
}

void Scheduler::Sweep() {
  sweepNeeded_ = false;
  // Order kept; the entries of ended routines wait for the next to start.
  size_t kept = 0;
  for (size_t i = 0; i < routines_.size(); ++i) {
    std::unique_ptr<Entry>& e = routines_[i];
    if (e->stopped && !e->running) {
      e->handle.destroy();
      spare_.push_back(std::move(e));
    } else if (kept++ != i) {
      routines_[kept - 1] = std::move(e);
    }
  }
  routines_.resize(kept);
}

}  // namespace velmo::platform
