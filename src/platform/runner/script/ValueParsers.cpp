/*
 * Reads numbers with std::from_chars, which ignores the locale, so "0.5" means the same on every
 * machine. An empty optional stands for any failure.
 */
#include "platform/runner/script/ValueParsers.h"

#include <charconv>
#include <cmath>

namespace velmo::platform::runner {
namespace {

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
  if (text.empty() || text.front() == '+') return {};
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed: "0x10" parses as 0 without an error but stops at the 'x', and a value
  // out of range sets ec.
  if (ec != std::errc() || end != text.data() + text.size()) return {};
  return value;
}

}  // namespace

std::optional<uint64_t> ParseUnsigned(std::string_view text) {
  if (!text.empty() && text.front() == '-') return {};
  return ParseWhole<uint64_t>(text);
}

std::optional<int> ParseInt(std::string_view text) { return ParseWhole<int>(text); }

std::optional<double> ParseNumber(std::string_view text) {
  auto value = ParseWhole<double>(text);
  // from_chars also accepts "inf" and "nan" as doubles.
  if (!value || !std::isfinite(*value)) return {};
  return value;
}

}  // namespace velmo::platform::runner
