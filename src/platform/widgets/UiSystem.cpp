/*
 * Turns the pointer state of each frame into press, drag and release calls on one control and one
 * listener. Press finds the handler and stores it in the three pressed refs; Drag and Release work
 * from those refs and do not hit-test again, so the press stays with the element it began on.
 * Release and a scene unload clear them.
 */
#include "platform/widgets/UiSystem.h"

#include <stdexcept>

#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/Object.h"
#include "platform/widgets/Graphics.h"

namespace velmo::platform {
namespace {

Input& RequireInput(Engine& engine) {
  Input* input = engine.service<Input>();
  if (!input) throw std::logic_error("UiSystem needs the Input service: add Input first");
  return *input;
}

bool IsRaycastTarget(const Object& o) {
  if (auto* image = o.GetComponent<Image>(); image && image->enabled() && image->raycastTarget) return true;
  if (auto* label = o.GetComponent<Label>(); label && label->enabled() && label->raycastTarget) return true;
  // The enabled state is not asked here: a disabled control still takes the hit and shields what
  // lies beneath, and Press then declines to call it.
  return o.GetComponent<Control>() || o.GetComponent<PointerEvents>();
}

// The element at or above `o` that handles the pointer.
UiRect* Handler(Object& o) {
  // The UiRect must be on the same object as the control, because later drags and releases are
  // measured against it.
  for (Object* p = &o; p; p = p->parent())
    if ((p->GetComponent<Control>() || p->GetComponent<PointerEvents>()) && p->GetComponent<UiRect>())
      return p->GetComponent<UiRect>();
  return nullptr;
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine), input_(RequireInput(engine)) {}

UiRect* UiSystem::HitTest(Vec2 point) {
  UiRect* top = nullptr;
  tree_.ForEachShown(engine_.scene(), [&](UiRect& element, const CanvasRect& rect) {
    // The walk visits in drawing order, so the last match is the topmost one.
    if (rect.Contains(point) && IsRaycastTarget(element.object())) top = &element;
  });
  return top;
}

UiRect* UiSystem::HandlerAt(Vec2 point) {
  UiRect* hit = HitTest(point);
  return hit ? Handler(hit->object()) : nullptr;
}

bool UiSystem::RectOf(const UiRect& element, CanvasRect& out) {
  if (!element.isActiveAndEnabled()) return false;
  out = element.CanvasBounds();
  return true;
}

void UiSystem::OnInput() {
  Vec2 pos = input_.pointerPosition();
  if (input_.GetPointerDown()) Press(pos);
  // Runs on the release frame too, so the control sees the final position before Release ends the
  // press.
  if (input_.GetPointer() || input_.GetPointerUp()) Drag(pos);
  if (input_.GetPointerUp()) Release(pos);
}

void UiSystem::Press(Vec2 pos) {
  pressed_.reset();
  pressedEvents_.reset();
  pressedRect_.reset();
  UiRect* handler = HandlerAt(pos);
  if (!handler) return;
  CanvasRect rect;
  RectOf(*handler, rect);
  pressedRect_ = handler;
  if (auto* control = handler->object().GetComponent<Control>(); control && control->interactable && control->enabled()) {
    pressed_ = control;
    control->PointerDown(pos, rect);
  }
  if (auto* events = handler->object().GetComponent<PointerEvents>(); events && events->enabled()) {
    pressedEvents_ = events;
    events->onPointerDown.Invoke(pos);
  }
}

void UiSystem::Drag(Vec2 pos) {
  Control* control = pressed_.get();
  CanvasRect rect;
  if (!control || !pressedRect_ || !RectOf(*pressedRect_, rect)) return;
  if (!control->interactable) {
    control->Cancel();
    return;
  }
  // pressed_ is kept after a cancel, so both calls repeat on each frame the pointer stays outside.
  if (control->CancelsWhenDraggedOff() && !rect.Contains(pos)) control->Cancel();
  control->PointerDrag(pos, rect);
}

void UiSystem::Release(Vec2 pos) {
  CanvasRect rect;
  bool shown = pressedRect_ && RectOf(*pressedRect_, rect);
  if (Control* control = pressed_.get(); control && shown)
    control->PointerUp(pos, control->interactable && rect.Contains(pos));
  else if (control)
    control->Cancel();
  // Unlike a control's click, this needs only a shown rect; the pointer may be released anywhere.
  if (PointerEvents* events = pressedEvents_.get(); events && shown) events->onPointerUp.Invoke(pos);
  pressed_.reset();
  pressedEvents_.reset();
  pressedRect_.reset();
}

void UiSystem::OnSceneUnloaded() {
  pressed_.reset();
  pressedEvents_.reset();
  pressedRect_.reset();
}

}  // namespace velmo::platform
