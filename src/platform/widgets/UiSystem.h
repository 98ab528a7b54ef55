#pragma once
// Routes the pointer to the interface, at the input step of each frame, after
// the Input service has taken the frame's events (add this service after Input).
// A press goes to the topmost shown raycast target under the pointer and then
// to the nearest control at or above it; a click is a release over the control
// the press began on; dragging off a button or toggle gives the press up;
// a slider follows the pointer wherever it goes. Hidden or disabled controls get nothing.
// Works on the canvas alone, so it runs headless too.

#include "platform/app/EngineService.h"
#include "platform/math/Vec.h"
#include "platform/scene/Ref.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/UiTree.h"

namespace velmo::platform {

class Engine;
class Input;

class UiSystem : public EngineService {
 public:
  // Throws std::logic_error when the engine has no Input service yet.
  explicit UiSystem(Engine& engine);

  void OnInput() override;
  void OnSceneUnloaded() override;

  // The element that takes the pointer at a canvas point, or null.
  UiRect* HitTest(Vec2 point);
  // The control or pointer listener a press at this point would reach, or null.
  UiRect* HandlerAt(Vec2 point);

 private:
  void Press(Vec2 pos);
  void Drag(Vec2 pos);
  void Release(Vec2 pos);
  bool RectOf(const UiRect& element, CanvasRect& out);

  Engine& engine_;
  Input& input_;
  UiTree tree_;
  Ref<Control> pressed_;
  Ref<PointerEvents> pressedEvents_;
  Ref<UiRect> pressedRect_;
};

}  // namespace velmo::platform
