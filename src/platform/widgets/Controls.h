#pragma once
// Controls the pointer works: buttons, on/off toggles, sliders, and plain
// pointer-down/up listeners. UiSystem routes the pointer to them; a control
// never reads input itself, so scripts, the bot and a finger all drive it alike.

#include "platform/math/Vec.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/widgets/UiEvent.h"
#include "platform/widgets/UiRect.h"

namespace velmo::platform {

class Control : public Component {
 public:
  bool interactable = true;
  // Tints for the Image on the same object.
  Color normalColor = Color::Hex(0xffffff);
  Color pressedColor = Color::Hex(0xc8c8d2);
  Color disabledColor = Color::Hex(0xa0a0a8, 0.55f);

  bool isPressed() const { return pressed_; }
  Color Tint() const { return !interactable ? disabledColor : pressed_ ? pressedColor : normalColor; }
  // Whether leaving the control's rect while held gives the press up.
  virtual bool CancelsWhenDraggedOff() const { return true; }

  // From UiSystem.
  virtual void PointerDown(Vec2 /*pos*/, const CanvasRect& /*rect*/) { pressed_ = true; }
  virtual void PointerDrag(Vec2 /*pos*/, const CanvasRect& /*rect*/) {}
  // The pointer went up on the pressed control; `inside` is whether over its rect.
  virtual void PointerUp(Vec2 /*pos*/, bool inside) {
    bool click = pressed_ && inside;
    pressed_ = false;
    if (click) Clicked();
  }
  void Cancel() { pressed_ = false; }

 protected:
  virtual void Clicked() {}
  void OnDisable() override { pressed_ = false; }

 private:
  bool pressed_ = false;
};

class Button : public ComponentOf<Button, Control> {
 public:
  UiEvent<> onClick;

 protected:
  void Clicked() override { onClick.Invoke(); }
};

// Drawn as a switch in its on or off colour, unless its object has an Image,
// which is then drawn instead (tinted like a button).
class Toggle : public ComponentOf<Toggle, Control> {
 public:
  UiEvent<bool> onValueChanged;
  Color onColor = Color::Hex(0x39d98a);
  Color offColor = Color::Hex(0xb7bccb);
  Color knobColor = Color::Hex(0xffffff);

  bool isOn() const { return isOn_; }
  // Raises onValueChanged only on a real change.
  void isOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

 protected:
  void Clicked() override { isOn(!isOn_); }

 private:
  bool isOn_ = true;
};

class Slider : public ComponentOf<Slider, Control> {
 public:
  UiEvent<float> onValueChanged;
  Color trackColor = Color::Hex(0x2b2f45, 0.6f);
  Color fillColor = Color::Hex(0xffc23d);
  Color handleColor = Color::Hex(0xffffff);

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // Throws std::invalid_argument when min > max.
  void SetRange(float min, float max);
  bool wholeNumbers = false;

  float value() const { return value_; }
  // Clamps into the range (and rounds with wholeNumbers); raises onValueChanged on a change.
  void value(float v);
  float normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0; }
  // The value a pointer at canvas x gives across the slider's rect.
  float ValueAt(float x, const CanvasRect& rect) const;

  bool CancelsWhenDraggedOff() const override { return false; }
  void PointerDown(Vec2 pos, const CanvasRect& rect) override;
  void PointerDrag(Vec2 pos, const CanvasRect& rect) override;

 private:
  float Constrain(float v) const;
  float min_ = 0, max_ = 1, value_ = 0;
};

// Pointer down and up on an element, wherever they land (the up goes to the
// element the press began on), for screens that act on a touch without a button.
class PointerEvents final : public ComponentOf<PointerEvents> {
 public:
  UiEvent<Vec2> onPointerDown;
  UiEvent<Vec2> onPointerUp;
};

}  // namespace velmo::platform
