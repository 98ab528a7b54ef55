#pragma once
// A message line that shows a text and hides itself hideTime seconds later.
// A second Show before the first Hide ran schedules a second Hide; the first
// is not cancelled, so the line goes hideTime after the first Show.

#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/widgets/Graphics.h"

namespace velmo {

class Hint : public platform::ComponentOf<Hint> {
 public:
  platform::Ref<platform::Label> text;
  float hideTime = 0.3f;

  void Show(const std::string& message);
  void CallNamed(std::string_view name) override;

 private:
  void Hide();
};

}  // namespace velmo
