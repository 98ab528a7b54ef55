/*
 * Picks the cash box for a run by passing through gates in order: install status, first play, a
 * result already held for this level index, then a fresh roll from the balance's row. Fresh rolls
 * are kept in the process-wide map, so asking again at the same index gives the same box; the
 * first-play roll is not kept there.
 */
#include "core/GameData.h"

#include <algorithm>
#include <limits>

#include "core/GameStateData.h"
#include "core/PlayerData.h"
#include "core/ProcessState.h"

namespace velmo {

std::map<int, std::shared_ptr<CashBoxInfo>>& GameData::ShowCashBoxDic = ProcessState::current.ShowCashBoxDic;

int32_t GameData::MaxCanGainCashCount() {
  const int64_t headroom = int64_t{PlayerData::MaxCashCount()} - PlayerData::CashCount();
  return static_cast<int32_t>(std::clamp<int64_t>(headroom, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
}

std::shared_ptr<CashBoxInfo> GameData::CalculateCashBoxInfo() {
  if (!GameStateData::IsNonOrganic()) return std::make_shared<CashBoxInfo>();
  if (PlayerData::FirstPlay()) {
    PlayerData::FirstPlay(false);
    return firstPlayCashInfo.CalculateCashBoxInfo();
  }
  const int level = GameStateData::curLevelIndex;
  if (auto rolled = ShowCashBoxDic.find(level); rolled != ShowCashBoxDic.end()) return rolled->second;

  const int32_t balance = PlayerData::CashCount();
  // A balance of 600 passes the 500 row and takes the 700 one; above 980 no row fits.
  auto row = std::find_if(cashInfoDict.begin(), cashInfoDict.end(),
                          [balance](const auto& entry) { return entry.first >= balance; });
  if (row == cashInfoDict.end()) return std::make_shared<CashBoxInfo>();

  // One roll covers a block of level indexes: the first gets the box, the rest none.
  const CashInfo& info = row->second;
  ShowCashBoxDic.try_emplace(level, info.CalculateCashBoxInfo());
  // With probability 5 at level 4, indexes 5 to 8 get empty boxes; try_emplace leaves existing
  // entries alone.
  for (int i = 1; i < info.probability; ++i) ShowCashBoxDic.try_emplace(level + i, std::make_shared<CashBoxInfo>());
  return ShowCashBoxDic.at(level);
}

}  // namespace velmo
