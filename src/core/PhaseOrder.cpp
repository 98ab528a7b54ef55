/*
 * Keeps one subscriber record per slot and calls the chosen event of each record in slot order,
 * skipping null handlers.
 */
#include "core/PhaseOrder.h"

#include <array>
#include <stdexcept>

namespace velmo {
namespace {

constexpr size_t kSlots = static_cast<size_t>(PhaseOrder::Analytics) + 1;

std::array<PhaseSubscriber, kSlots>& Subscribers() {
  // Built on first use, because AnalysisMgr.cpp subscribes from a static initialiser that may run
  // before this file's own.
  static std::array<PhaseSubscriber, kSlots> subscribers;
  return subscribers;
}

}  // namespace

void SubscribeToPhases(PhaseOrder slot, PhaseSubscriber subscriber) {
  if (slot <= PhaseOrder::Other) throw std::invalid_argument("scene listeners are told as IListeners, not subscribed");
  Subscribers()[static_cast<size_t>(slot)] = subscriber;
}

void TellSubscribers(void (*PhaseSubscriber::*event)()) {
  for (const PhaseSubscriber& s : Subscribers())
    if (s.*event) (s.*event)();
}

}  // namespace velmo
