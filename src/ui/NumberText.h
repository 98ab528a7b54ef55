#pragma once
// Numbers as the screens print them.

#include <string>

namespace velmo::ui {

// Fixed point with exactly two decimals and always a point, whatever the
// locale: 5 -> "5.00"; a value that rounds to zero prints "0.00", never "-0.00".
std::string FixedTwoDecimals(float value);

}  // namespace velmo::ui
