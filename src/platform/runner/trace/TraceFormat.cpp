/*
 * Builds the JSON text that TraceWriter writes, using std::to_chars for times and floats because
 * its output does not depend on the locale.
 */
#include "platform/runner/trace/TraceFormat.h"

#include <charconv>
#include <cmath>

#include "platform/app/Telemetry.h"

namespace velmo::platform::runner {
namespace {

std::string FloatJson(float value) {
  if (!std::isfinite(value)) return "null";
  char buf[32];
  // Without a precision, to_chars gives the shortest text that reads back as the same float, so
  // 0.1f is "0.1".
  auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  std::string text(buf, end);
  // A whole value such as 3 comes out as "3" and becomes "3.0"; "1e+20" already has its exponent.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

}  // namespace

std::string FormatSeconds(double seconds) {
  char buf[48];
  auto end = std::to_chars(buf, buf + sizeof buf, seconds, std::chars_format::fixed, 6).ptr;
  return std::string(buf, end);
}

std::string TraceLine(uint64_t frame, double seconds, std::string_view kind, std::string_view members) {
  std::string line = "{\"frame\":" + std::to_string(frame) + ",\"t\":" + FormatSeconds(seconds) +
                     ",\"kind\":" + Telemetry::Quote(kind);
  // The members arrive as finished JSON without a leading comma; adding one for empty members
  // would break the object.
  if (!members.empty()) {
    line += ',';
    line += members;
  }
  line += "}\n";
  return line;
}

std::string PrefsValueJson(const PrefsValue& value) {
  if (auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&value)) return FloatJson(*f);
  return Telemetry::Quote(std::get<std::string>(value));
}

}  // namespace velmo::platform::runner
