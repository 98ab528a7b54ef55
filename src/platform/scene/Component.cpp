/*
 * Forwards a component's requests to the object, scene and scheduler it reaches through object_,
 * and turns exceptions thrown by hooks into log lines. Object::Attach sets object_, so
 * transform(), engine() and the routine and delayed-call methods need an attached component. Guard
 * catches a throw and hands it to Failed, which labels the log line with Describe.
 */
#include "platform/scene/Component.h"

#include <stdexcept>
#include <typeinfo>

#include "platform/app/Engine.h"
#include "platform/log/TypeName.h"
#include "platform/scene/Object.h"

namespace velmo::platform {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->scene().engine(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::enabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  // A template's flag changes without the scene hearing of it; its copies take the flag over
  // through the copy constructor.
  if (object_ && !object_->isTemplate()) object_->scene().EnabledChanged(*this);
}

void Component::CallNamed(std::string_view name) {
  throw std::runtime_error("no operation named \"" + std::string(name) + "\"");
}

void Component::RebuildFrom(const Component&) {
  throw std::logic_error(Describe() + " cannot be made again in place");
}

void Component::StartRoutine(Routine routine) {
  // Hiding an object ends its routines, so none may start while it is hidden
  // (or on a template); the routine's frame is destroyed unrun.
  if (!object_->activeInHierarchy()) {
    engine().log().Error(Describe() + ": routine not started, the object is inactive");
    return;
  }
  engine().scheduler().Start(*this, std::move(routine));
}
void Component::StopAllRoutines() { engine().scheduler().StopAll(*this); }
void Component::Invoke(std::string_view name, float seconds) { engine().scheduler().Invoke(*this, name, seconds); }
void Component::CancelInvoke() { engine().scheduler().CancelInvoke(*this); }
bool Component::IsInvoking(std::string_view name) const { return engine().scheduler().IsInvoking(*this, name); }

std::string Component::Describe() const {
  // typeid on a polymorphic object gives the most derived type, not Component.
  return (object_ ? object_->name() : std::string("?")) + "/" + TypeName(typeid(*this));
}

void Component::Failed(const char* hook) {
  try {
    // Rethrows the exception that Guard's catch is handling, to sort it by type; with none in
    // flight this would end the program.
    throw;
  } catch (const std::exception& e) {
    engine().log().Error(Describe() + "." + hook + " failed: " + e.what());
  } catch (...) {
    engine().log().Error(Describe() + "." + hook + " failed");
  }
}

}  // namespace velmo::platform
