#pragma once
// Where a piece shows the run's cash box: the first direct child holding a
// "CashBox", directly or under its "Boost CashBox". Null when the piece has none.

#include "platform/scene/Object.h"

namespace velmo {

platform::Object* FindCashBoxSlot(const platform::Object& piece);

}  // namespace velmo
