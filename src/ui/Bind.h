#pragma once
// Small helpers the screens share: showing an object or writing a label through
// a reference that may be unset, and binding a control's event to an operation
// of a screen. A binding holds the screen weakly, so a control that outlives
// its screen calls nothing.
//
// Screens are built hidden, so their OnCreate runs the moment they are first
// shown; they set themselves up and bind their controls there rather than at
// the next frame's set-up, so a tap in the very next frame (a script's, the
// bot's) already reaches its handler.

#include <string_view>
#include <utility>

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Graphics.h"

namespace velmo::ui {

inline void SetShown(const platform::Ref<platform::Object>& object, bool shown) {
  if (platform::Object* o = object.get()) o->SetActive(shown);
}

template <class C>
void SetShown(const platform::Ref<C>& component, bool shown) {
  if (C* c = component.get()) c->object().SetActive(shown);
}

// Assigns in place, so a text of the same length or shorter reuses its buffer.
inline void SetText(const platform::Ref<platform::Label>& label, std::string_view text) {
  if (platform::Label* l = label.get()) l->text.assign(text);
}

template <class Screen>
void Bind(const platform::Ref<platform::Button>& button, Screen& screen, void (Screen::*operation)()) {
  platform::Button* b = button.get();
  if (!b) return;
  b->onClick.AddListener([self = platform::Ref<Screen>(&screen), operation] {
    if (Screen* s = self.get()) (s->*operation)();
  });
}

template <class Screen, class Control, class Value>
void BindValue(const platform::Ref<Control>& control, Screen& screen, void (Screen::*operation)(Value)) {
  Control* c = control.get();
  if (!c) return;
  c->onValueChanged.AddListener([self = platform::Ref<Screen>(&screen), operation](Value v) {
    if (Screen* s = self.get()) (s->*operation)(v);
  });
}

inline void SetInteractable(const platform::Ref<platform::Button>& button, bool on) {
  if (platform::Button* b = button.get()) b->interactable = on;
}

}  // namespace velmo::ui
