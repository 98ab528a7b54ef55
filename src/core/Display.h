#pragma once
// Gem counts as text.

#include <string>

namespace velmo {

class Display {
 public:
  static std::string Diamond();        // the stored gem balance
  static std::string RewardDiamond();  // "FREE 200"
};

}  // namespace velmo
