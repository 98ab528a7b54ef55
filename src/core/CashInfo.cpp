/*
 * Draws one cash box at random within the headroom left under the cash ceiling.
 */
#include "core/CashInfo.h"

#include <algorithm>

#include "core/CurrentEngine.h"
#include "core/GameData.h"

namespace velmo {

std::shared_ptr<CashBoxInfo> CashInfo::CalculateCashBoxInfo() const {
  const int32_t headroom = GameData::MaxCanGainCashCount();
  const int32_t low = std::min(minCash, headroom);
  // With a range of 50 to 100 and a headroom of 30, both bounds become 30 and so does the amount.
  const int32_t high = std::min(maxCash, headroom);
  platform::Random& random = CurrentEngine().random();
  const int32_t amount = random.Range(low, high);
  if (amount <= 0) return std::make_shared<CashBoxInfo>();
  return std::make_shared<CashBoxInfo>(amount, random.Range(minBoxIndex, maxBoxIndex));
}

}  // namespace velmo
