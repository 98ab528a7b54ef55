/*
 * Builds an interface scene in its constructor and gives tests short calls to drive it. Down, Move
 * and Up put events on the Input service's queue, and Frame runs the engine so that they take
 * effect. Listeners on the two buttons raise the public counters that tests compare.
 */
#pragma once
// A headless engine with the pointer routed to the interface, and two screens
// that both have a btnPlay at the same spot: GameOverMenu (shown, with a
// slider) and PauseMenu (hidden).

#include <memory>

#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/Object.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Graphics.h"
#include "platform/widgets/UiSystem.h"

namespace velmo::platform::testing {

class UiScene {
 public:
  UiScene() {
    input_ = &engine_.AddService(std::make_unique<Input>());
    engine_.AddService(std::make_unique<UiSystem>(engine_));
    gameOver_ = &Screen("GameOverMenu");
    play_ = &AddButton(*gameOver_, "btnPlay");
    // The listener holds this, so a UiScene has to stay at one address.
    play_->onClick.AddListener([this] { ++clicks; });
    // Covers x 140 to 940 and y 1200 to 1280, clear of the button above it.
    Object& s = Child(*gameOver_, "sensitivitySlider", {140, 1200}, {800, 80});
    slider_ = &s.AddComponent<Slider>();
    slider_->SetRange(1, 5);
    slider_->value(3);
    pause_ = &Screen("PauseMenu");
    pausePlay_ = &AddButton(*pause_, "btnPlay");
    pausePlay_->onClick.AddListener([this] { ++hiddenClicks; });
    pause_->SetActive(false);
  }

  Object& Screen(const char* name) {
    Object& o = engine_.scene().CreateObject(name);
    // The root fills the canvas, so positions of its direct children are canvas positions.
    o.AddComponent<UiRect>().Stretch();
    o.AddComponent<Canvas>();
    return o;
  }
  // A child element with its top-left corner at `topLeft` of its parent.
  Object& Child(Object& parent, const char* name, Vec2 topLeft, Vec2 size) {
    Object& o = engine_.scene().CreateObject(name, &parent);
    UiRect& r = o.AddComponent<UiRect>();
    // Ties both the anchor and the rect's own origin to the top left, which is what lets position
    // be used as the corner.
    r.Anchor({0, 0});
    r.position = topLeft;
    r.size = size;
    return o;
  }
  Button& AddButton(Object& screen, const char* name) {
    Object& o = Child(screen, name, kButtonTopLeft, kButtonSize);
    o.AddComponent<Image>();
    return o.AddComponent<Button>();
  }

  void Down(Vec2 p) { input_->QueuePointerDown(p); }
  void Move(Vec2 p) { input_->QueuePointerMove(p); }
  void Up(Vec2 p) { input_->QueuePointerUp(p); }
  void Frame() { engine_.RunFrame(); }

  static constexpr Vec2 kButtonTopLeft{340, 800};
  static constexpr Vec2 kButtonSize{400, 160};
  // The centre of the button, which covers x 340 to 740 and y 800 to 960.
  static constexpr Vec2 kInside{540, 880};
  static constexpr Vec2 kOutside{540, 400};

  Engine& engine() { return engine_; }
  Object& gameOver() { return *gameOver_; }
  Object& pause() { return *pause_; }
  Button& play() { return *play_; }
  Button& pausePlay() { return *pausePlay_; }
  Slider& slider() { return *slider_; }

  int clicks = 0;
  // Counts the PauseMenu button, also after a test has shown that screen.
  int hiddenClicks = 0;

 private:
  Engine engine_;
  // This and the pointers below own nothing; they refer to what was created through the engine.
  Input* input_ = nullptr;
  Object* gameOver_ = nullptr;
  Object* pause_ = nullptr;
  Button* play_ = nullptr;
  Button* pausePlay_ = nullptr;
  Slider* slider_ = nullptr;
};

}  // namespace velmo::platform::testing
