#pragma once
// One row of the cash-box table: how many consecutive runs one roll covers,
// and the ranges the box's amount (cents) and slot ordinal are drawn from
// (lower bounds included, upper bounds excluded; equal bounds give the lower).

#include <cstdint>
#include <memory>

#include "core/CashBoxInfo.h"

namespace velmo {

class CashInfo {
 public:
  constexpr CashInfo(int32_t probabilityValue, int32_t minValue, int32_t maxValue, int32_t minBoxIndexValue,
                     int32_t maxBoxIndexValue)
      : probability(probabilityValue),
        minCash(minValue),
        maxCash(maxValue),
        minBoxIndex(minBoxIndexValue),
        maxBoxIndex(maxBoxIndexValue) {}

  // One roll with the engine's random source. Both bounds of the amount are
  // cut to the headroom under the cash ceiling, so a box is never worth more
  // than the headroom; an amount of 0 or less is no box (and draws no slot).
  std::shared_ptr<CashBoxInfo> CalculateCashBoxInfo() const;

  int32_t probability;

 private:
  int32_t minCash;
  int32_t maxCash;
  int32_t minBoxIndex;
  int32_t maxBoxIndex;
};

}  // namespace velmo
