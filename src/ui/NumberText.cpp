/*
 * Formats numbers for labels through to_chars, which ignores the locale.
 */
#include "ui/NumberText.h"

#include <charconv>
#include <cmath>

namespace velmo::ui {

std::string FixedTwoDecimals(float value) {
  // Rounds halves away from zero before printing: 0.125 becomes 12.5, then 13, then "0.13", where
  // to_chars alone would give "0.12".
  double rounded = std::round(static_cast<double>(value) * 100.0) / 100.0;
  if (rounded == 0) rounded = 0;  // no "-0.00"
  // Room enough for the largest float: 39 digits, a sign, the point and two decimals make 43
  // characters.
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 2);
  if (error != std::errc()) return "0.00";
  return std::string(buffer, end);
}

}  // namespace velmo::ui
