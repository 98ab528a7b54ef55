#include "platform/app/Telemetry.h"

#include <cstdio>

namespace velmo::platform {

void Telemetry::SetPhase(std::string_view phase) {
  if (phase == phase_) return;
  phase_ = phase;
  Record("state", "\"state\":" + Quote(phase));
}

void Telemetry::SetScreenShown(std::string_view screen, bool shown) {
  auto it = shown_.find(screen);
  if ((it != shown_.end()) == shown) return;
  if (shown)
    shown_.emplace(screen);
  else
    shown_.erase(it);
  Record("screen", "\"name\":" + Quote(screen) + ",\"shown\":" + (shown ? "true" : "false"));
}

void Telemetry::Record(std::string_view kind, std::string_view members) {
  for (auto& l : listeners_) l(kind, members);
}

std::string Telemetry::Quote(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

}  // namespace velmo::platform
