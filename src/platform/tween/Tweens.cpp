/*
 * Keeps running moves in one list, at most one per live object, and steps them from OnInput by the
 * clock's frame time. MoveLocal adds or overwrites an entry; Advance writes the eased positions,
 * then drops entries that finished or lost their object.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>

#include "platform/time/Clock.h"

namespace velmo::platform {
namespace {
constexpr float kEndSlack = 1e-5f;
}  // namespace

Tweens::Tweens(Clock& clock) : clock_(clock) { moves_.reserve(16); }

Tweens::Move* Tweens::Find(const Object& object) {
  for (Move& m : moves_)
    if (m.object.get() == &object) return &m;
  return nullptr;
}

void Tweens::MoveLocal(Object& object, Vec3 target, float seconds, Ease ease) {
  if (seconds <= 0) {
    // The old move must go first, or the next Advance would pull the object off the target.
    // Returning here also keeps a zero duration out of the division in Advance.
    Kill(object);
    object.transform().localPosition(target);
    return;
  }
  Move move{&object, object.transform().localPosition(), target, seconds, 0, ease};
  if (Move* running = Find(object))
    *running = move;
  else
    moves_.push_back(move);
}

bool Tweens::IsMoving(const Object& object) const {
  return std::any_of(moves_.begin(), moves_.end(), [&](const Move& m) { return m.object.get() == &object; });
}

void Tweens::Kill(const Object& object) {
  std::erase_if(moves_, [&](const Move& m) { return m.object.get() == &object; });
}

void Tweens::Advance(float dt) {
  for (Move& m : moves_) {
    Object* object = m.object.get();
    if (!object) continue;
    m.elapsed = std::min(m.elapsed + dt, m.duration);
    // Frame steps summed in floats fall a hair short of a duration they should reach.
    if (m.duration - m.elapsed < kEndSlack) m.elapsed = m.duration;
    float k = Evaluate(m.ease, m.elapsed / m.duration);
    object->transform().localPosition(m.from + (m.to - m.from) * k);
  }
  // Erased after the loop, since removing entries inside it would invalidate the iteration.
  std::erase_if(moves_, [](const Move& m) { return !m.object || m.elapsed >= m.duration; });
}

void Tweens::OnInput() { Advance(clock_.deltaTime()); }

}  // namespace velmo::platform
