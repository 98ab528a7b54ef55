/*
 * Empties the inbox and hands each message to the scene object it names. OnHostMessages shows the
 * whole batch to the drain listener, warns about overflow, then passes the messages in order to
 * Deliver, which logs a warning for one it cannot place.
 */
#include "platform/java/HostMessages.h"

#include "platform/app/Engine.h"
#include "platform/java/HostMessageReceiver.h"

namespace velmo::platform {

void HostMessages::OnHostMessages() {
  draining_.clear();
  const size_t overflow = inbox_->TakeAll(draining_);
  // The listener is also called when there are only drops to report, and is not called for an
  // empty take.
  if (drained_ && (overflow > 0 || !draining_.empty())) drained_(draining_, overflow);
  if (overflow > 0)
    engine_.log().Warning("host messages dropped: " + std::to_string(overflow) + " arrived while " +
                          std::to_string(HostInbox::kMaxPending) + " were waiting");
  for (const HostMessage& m : draining_) Deliver(m);
  draining_.clear();
}

void HostMessages::Deliver(const HostMessage& m) {
  Log& log = engine_.log();
  if (!m.rejection.empty()) {
    log.Warning("host message dropped: " + m.rejection);
    return;
  }
  Object* target = engine_.scene().Find(m.object);
  if (!target) {
    log.Warning("host message dropped: no object named \"" + m.object + "\" (method \"" + m.method + "\")");
    return;
  }
  for (const auto& c : target->components()) {
    auto* receiver = dynamic_cast<HostMessageReceiver*>(c.get());
    // Disabled receivers are passed over. The first enabled one ends the search, so if it lacks
    // the method, later components are not tried.
    if (!receiver || !c->isActiveAndEnabled()) continue;
    bool handled = false;
    // A handler that throws is logged by the guard as a failure of that method.
    bool ran = c->Guard(m.method.c_str(), [&] { handled = receiver->OnHostMessage(m.method, m.arg); });
    if (ran && !handled) log.Warning("host message dropped: \"" + m.object + "\" has no method \"" + m.method + "\"");
    return;
  }
  log.Warning("host message dropped: object \"" + m.object + "\" takes no host messages");
}

}  // namespace velmo::platform
