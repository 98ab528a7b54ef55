// Floating-point to_chars and from_chars for a standard library without them.
#pragma once

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cctype>
#include <string>
#include <type_traits>

// Builds the float and double overloads of to_chars and from_chars from snprintf, strtof and
// strtod, inside the library's own std namespace so that callers use the usual names. Without a
// format, writing goes through Shortest, which gets the fewest digits that read back and picks the
// shorter of two notations; with a format and precision it goes through Formatted. Both finish in
// Copy, which checks the room left. Reading goes through Parse, which screens the text before
// strtod sees it.
_LIBCPP_BEGIN_NAMESPACE_STD

namespace velmo_charconv {

// Writes all of the text or none of it, and adds no terminating zero, so the caller must use the
// returned pointer as the end.
inline to_chars_result Copy(char* first, char* last, const char* text, size_t length) {
  if (static_cast<size_t>(last - first) < length) return {last, errc::value_too_large};
  memcpy(first, text, length);
  return {first + length, errc()};
}

inline to_chars_result NonFinite(char* first, char* last, double value) {
  // A NaN compares false with everything, so its sign has to come from signbit.
  const char* text = std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan") : (value < 0 ? "-inf" : "inf");
  return Copy(first, last, text, strlen(text));
}

// The shortest decimal digits that read back as `value` (as a T), and their
// exponent: value = 0.d1d2d3... x 10^(exponent + 1) in scientific terms.
template <class T>
void ShortestDigits(T value, std::string& digits, int& exponent) {
  char buffer[64];
  for (int precision = 1; precision <= 17; ++precision) {
    snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
    // Reading back in T's own type lets a float stop early: 0.1f already matches at "1e-01",
    // though as a double it differs from 0.1. Seventeen digits are enough for a double, so the
    // loop's last try is a match too.
    T back = std::is_same_v<T, float> ? static_cast<T>(strtof(buffer, nullptr)) : static_cast<T>(strtod(buffer, nullptr));
    if (back == value) break;
  }
  // The value is finite here, so "%e" has written an 'e'. Only digits are kept from the part
  // before it, which drops the decimal point.
  const char* e = strchr(buffer, 'e');
  exponent = atoi(e + 1);
  digits.clear();
  for (const char* p = buffer; p < e; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

template <class T>
to_chars_result Shortest(char* first, char* last, T value) {
  if (!std::isfinite(value)) return NonFinite(first, last, value);
  // signbit rather than value < 0, so that negative zero is written as "-0".
  std::string sign = std::signbit(value) ? "-" : "";
  if (value == 0) return Copy(first, last, (sign + "0").c_str(), sign.size() + 1);
  std::string digits;
  int exponent = 0;
  ShortestDigits(std::fabs(value), digits, exponent);
  const int count = static_cast<int>(digits.size());

  std::string fixed;
  if (exponent < 0) {
    // 0.05 has digits "5" and exponent -2, so one zero goes between the point and the digit.
    fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  } else if (exponent + 1 >= count) {
    // A whole number: its exact digits, as long as any padding with zeros and closer to the value.
    char whole[400];
    // The largest double has 309 digits before the point, which fits with the terminator.
    snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
    fixed = whole;
  } else {
    // The point falls among the digits: 1234.5 has digits "12345" and exponent 3, so four of them
    // stand before it.
    fixed = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
  }
  std::string scientific = digits.substr(0, 1);
  if (count > 1) scientific += "." + digits.substr(1);
  char tail[8];
  snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
  scientific += tail;
  // A tie goes to the fixed form. 100000 becomes "1e+05" (5 characters against 6), while 0.00012
  // stays fixed because "1.2e-04" is also 7 long.
  const std::string& best = scientific.size() < fixed.size() ? scientific : fixed;
  return Copy(first, last, (sign + best).c_str(), sign.size() + best.size());
}

inline to_chars_result Formatted(char* first, char* last, double value, chars_format format, int precision) {
  if (!std::isfinite(value)) return NonFinite(first, last, value);
  const char* pattern = format == chars_format::fixed ? "%.*f" : format == chars_format::scientific ? "%.*e" : "%.*g";
  // The first call only measures. The buffer has one character more for snprintf's terminator,
  // which is not copied out.
  int length = snprintf(nullptr, 0, pattern, precision, value);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  snprintf(text.data(), text.size(), pattern, precision, value);
  return Copy(first, last, text.data(), static_cast<size_t>(length));
}

template <class T>
from_chars_result Parse(const char* first, const char* last, T& value) {
  // No leading space or '+', and no hexadecimal form: a "0x" reads as 0.
  const char* p = first;
  if (p != last && *p == '-') ++p;
  // strtod would skip leading space and accept '+', so the first character is checked here; 'i'
  // and 'n' let "inf" and "nan" through.
  if (p == last || !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'i' || *p == 'I' ||
                     *p == 'n' || *p == 'N'))
    return {first, errc::invalid_argument};
  // strtod needs a terminated string and the caller's range need not be one, so it reads a copy;
  // its stopping offset is then carried back to the caller's range.
  std::string text(first, last);
  if (p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) text.resize(static_cast<size_t>(p + 1 - first));
  errno = 0;
  char* end = nullptr;
  const double parsed = strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  // 1e39 is finite as a double but too large for a float, so errno alone would miss it. A literal
  // "inf" is not an error. On each error return the caller's value is left untouched.
  if (errno == ERANGE || (std::is_same_v<T, float> && std::isfinite(parsed) && !std::isfinite(static_cast<float>(parsed))))
    return {stop, errc::result_out_of_range};
  value = static_cast<T>(parsed);
  return {stop, errc()};
}

}  // namespace velmo_charconv

inline to_chars_result to_chars(char* first, char* last, float value) {
  return velmo_charconv::Shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return velmo_charconv::Shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
  return velmo_charconv::Formatted(first, last, value, format, precision);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
  return velmo_charconv::Formatted(first, last, value, format, precision);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
  return velmo_charconv::Parse(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  return velmo_charconv::Parse(first, last, value);
}

_LIBCPP_END_NAMESPACE_STD
