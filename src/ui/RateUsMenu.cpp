/*
 * Runs the rating panel: a tapped star sets selectStartCount, which lights the stars and unlocks
 * submit. Submitting then either opens the rating link or thanks the player, and closes the panel
 * in both cases.
 */
#include "ui/RateUsMenu.h"

#include "core/Counters.h"
#include "core/GameData.h"
#include "core/PlayerData.h"
#include "ui/Bind.h"
#include "ui/Links.h"
#include "ui/MenuManager.h"

namespace velmo {

void RateUsMenu::OnCreate() {
  // Counts the panel's creation, whether or not a rating follows.
  PlayerData::RatedCount(SaturatingAdd(PlayerData::RatedCount(), 1));
  for (size_t i = 0; i < btnStarts.size(); ++i)
    if (platform::Button* star = btnStarts[i].get())
      star->onClick.AddListener([self = platform::Ref<RateUsMenu>(this), count = static_cast<int32_t>(i + 1)] {
        // Each listener carries its own star number, index plus one, and does nothing if the panel
        // is gone.
        if (RateUsMenu* panel = self.get()) panel->OnClickStart(count);
      });
  ui::SetInteractable(btnSubmit, false);
  ui::Bind(btnSubmit, *this, &RateUsMenu::OnClickSubmit);
  ui::Bind(btnClose, *this, &RateUsMenu::Close);
  RefreshDisplay();
}

// A count of 3 lights indexes 0 to 2 and hides the rest, so a lower choice also turns stars off.
void RateUsMenu::RefreshDisplay() {
  for (size_t i = 0; i < starts.size(); ++i)
    ui::SetShown(starts[i], static_cast<int32_t>(i) < selectStartCount);
}

void RateUsMenu::OnClickStart(int32_t count) {
  selectStartCount = count;
  ui::SetInteractable(btnSubmit, true);
  RefreshDisplay();
}

void RateUsMenu::OnClickSubmit() {
  // Only the last star leads to the rating link; any lower count gets the hint.
  if (selectStartCount == static_cast<int32_t>(btnStarts.size())) {
    OpenLink(GameData::rateUsUsl);
    PlayerData::Rated(true);
  } else if (MenuManager* menus = MenuManager::Instance()) {
    menus->ShowHint("Thanks for your feedback!");
  }
  Close();
}

void RateUsMenu::Close() { object().SetActive(false); }

}  // namespace velmo
