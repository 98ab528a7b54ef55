#pragma once
// One run's cash box: its amount in cents and the ordinal of the slot that
// shows it. Shared by reference: GameManager::cashBox and GameData's table of
// rolled boxes hold the same record.

#include <cstdint>

namespace velmo {

struct CashBoxInfo {
  int32_t cash = -1;
  int32_t boxIndex = -1;

  // The record for "no box".
  CashBoxInfo() = default;
  CashBoxInfo(int32_t cashValue, int32_t boxIndexValue) : cash(cashValue), boxIndex(boxIndexValue) {}
};

}  // namespace velmo
