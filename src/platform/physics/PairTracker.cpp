#include "platform/physics/PairTracker.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

#include "platform/physics/BulletMath.h"

namespace velmo::platform::physics_detail {
namespace {

constexpr size_t kReservedPairs = 512;

bool Touches(const btPersistentManifold& m, bool trigger) {
  if (!trigger) return m.getNumContacts() > 0;
  for (int i = 0; i < m.getNumContacts(); ++i)
    if (m.getContactPoint(i).getDistance() <= 0) return true;
  return false;
}

void AddContacts(TouchingPair& pair, const btPersistentManifold& m, bool swapped) {
  for (int i = 0; i < m.getNumContacts() && pair.contactCount < static_cast<int>(pair.contacts.size()); ++i) {
    const btManifoldPoint& p = m.getContactPoint(i);
    PairContact& c = pair.contacts[static_cast<size_t>(pair.contactCount++)];
    c.pointOnA = FromBt(swapped ? p.getPositionWorldOnB() : p.getPositionWorldOnA());
    c.pointOnB = FromBt(swapped ? p.getPositionWorldOnA() : p.getPositionWorldOnB());
    c.normalOnB = FromBt(swapped ? -p.m_normalWorldOnB : p.m_normalWorldOnB);
    c.distance = p.getDistance();
  }
}

// Fills a pair in place, over what its slot held: a pair is large, and most
// steps keep several. A trigger pair reports neither speeds nor contacts.
void Fill(TouchingPair& pair, ColliderEntry& e0, ColliderEntry& e1, bool trigger, const btPersistentManifold& m) {
  const bool swapped = e1.id < e0.id;
  pair.a = swapped ? &e1 : &e0;
  pair.b = swapped ? &e0 : &e1;
  pair.key = (static_cast<uint64_t>(pair.a->id) << 32) | pair.b->id;
  pair.trigger = trigger;
  pair.contactCount = 0;
  if (trigger) return;
  pair.velocityA = pair.a->velocityBeforeStep;
  pair.velocityB = pair.b->velocityBeforeStep;
  AddContacts(pair, m, swapped);
}

}  // namespace

PairTracker::PairTracker() {
  for (auto* v : {&previous, &current, &began, &ended}) v->reserve(kReservedPairs);
}

void PairTracker::Gather(btCollisionDispatcher& dispatcher) {
  // The slots of the pairs two steps back are written over, not cleared.
  size_t touching = 0;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
    if (m.getNumContacts() == 0) continue;  // touching nothing, and nothing to empty
    ColliderEntry* e0 = ColliderEntry::Of(m.getBody0());
    ColliderEntry* e1 = ColliderEntry::Of(m.getBody1());
    if (!e0 || !e1 || !e0->collider || !e1->collider) continue;
    const bool trigger = e0->isTrigger() || e1->isTrigger();
    if (Touches(m, trigger)) {
      Fill(touching < current.size() ? current[touching] : current.emplace_back(), *e0, *e1, trigger, m);
      ++touching;
    }
    // A trigger pair is judged on this step's contacts alone. Bullet keeps a
    // contact point from step to step, moving it with the shapes but keeping
    // its normal, so of two shapes passing through each other along it the
    // point reads ever deeper inside after they have parted; and nothing needs
    // a trigger's past contacts, as it pushes nothing.
    if (trigger) m.clearManifold();
  }
  current.resize(touching);
  auto byKey = [](const TouchingPair& x, const TouchingPair& y) { return x.key < y.key; };
  // Manifolds mostly come in the order of their pairs' ids; a pair is large to move.
  if (!std::is_sorted(current.begin(), current.end(), byKey)) std::sort(current.begin(), current.end(), byKey);

  began.clear();
  ended.clear();
  size_t p = 0, c = 0;
  while (p < previous.size() || c < current.size()) {
    if (c == current.size() || (p < previous.size() && previous[p].key < current[c].key)) {
      ended.push_back(previous[p++]);
    } else if (p == previous.size() || current[c].key < previous[p].key) {
      began.push_back(current[c++]);
    } else {
      ++p;
      ++c;
    }
  }
  previous.swap(current);
}

void PairTracker::Forget(const ColliderEntry& entry) {
  for (auto* v : {&previous, &current, &began, &ended})
    std::erase_if(*v, [&](const TouchingPair& t) { return t.a == &entry || t.b == &entry; });
}

}  // namespace velmo::platform::physics_detail
