/*
 * Keeps the current phase and the set of shown screens, and turns each real change of either into
 * a record. The JSON members are built with Quote and go out through Record, which calls the
 * listeners one after another before it returns. The state is updated before the record is sent,
 * so a listener that asks back sees the new value.
 */
#include "platform/app/Telemetry.h"

#include <algorithm>
#include <cstdio>

#include "platform/log/Utf8.h"

namespace velmo::platform {

void Telemetry::SetPhase(std::string_view phase) {
  if (phase == phase_) return;
  phase_ = phase;
  Record("state", "\"state\":" + Quote(phase));
}

bool Telemetry::IsScreenShown(std::string_view screen) const {
  return std::find(shown_.begin(), shown_.end(), screen) != shown_.end();
}

void Telemetry::SetScreenShown(std::string_view screen, bool shown) {
  auto it = std::find(shown_.begin(), shown_.end(), screen);
  // Past this check the iterator is valid exactly when the screen is being hidden.
  if ((it != shown_.end()) == shown) return;
  if (shown) {
    shown_.emplace_back(screen);
  } else {
    // Order carries no meaning here, so the last entry fills the gap and nothing is shifted.
    std::swap(*it, shown_.back());
    shown_.pop_back();
  }
  if (listeners_.empty()) return;
  Record("screen", "\"name\":" + Quote(screen) + ",\"shown\":" + (shown ? "true" : "false"));
}

void Telemetry::Record(std::string_view kind, std::string_view members) {
  for (auto& l : listeners_) l(kind, members);
}

std::string Telemetry::Quote(std::string_view text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      // Trace lines stay valid JSON whatever bytes a file name or a script word brought in.
      const size_t start = i;
      // On success i has moved past the whole sequence, which is copied unchanged.
      if (DecodeUtf8(text, i)) {
        out.append(text.substr(start, i - start));
      } else {
        out += "\\ufffd";
        ++i;
      }
      continue;
    }
    ++i;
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
