#pragma once
// The rate-us panel: a row of stars, submit and close. The top rating opens
// the store's rating link; any lower one thanks the player with a hint.

#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/widgets/Controls.h"

namespace velmo {

class RateUsMenu : public platform::ComponentOf<RateUsMenu> {
 public:
  std::vector<platform::Ref<platform::Button>> btnStarts;
  std::vector<platform::Ref<platform::Object>> starts;
  platform::Ref<platform::Button> btnSubmit;
  platform::Ref<platform::Button> btnClose;
  int32_t selectStartCount = 0;

  void OnCreate() override;

 private:
  void OnClickStart(int32_t count);
  void OnClickSubmit();
  void RefreshDisplay();
  void Close();
};

}  // namespace velmo
