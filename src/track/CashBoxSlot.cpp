#include "track/CashBoxSlot.h"

namespace velmo {

// Children are tried in order, and within one child a directly held "CashBox" wins over the one
// under "Boost CashBox".
platform::Object* FindCashBoxSlot(const platform::Object& piece) {
  for (platform::Object* child : piece.children()) {
    if (platform::Object* box = child->FindChild("CashBox")) return box;
    if (platform::Object* boost = child->FindChild("Boost CashBox"))
      if (platform::Object* box = boost->FindChild("CashBox")) return box;
  }
  return nullptr;
}

}  // namespace velmo
