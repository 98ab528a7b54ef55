#pragma once
// What the game and the services report for automation and the trace: the
// phase, which screens are shown, and records of things that happened (a host
// call, an event, a stored value, a finished run). Scripts wait on the phase
// and screens; the trace writes every record as one JSON line.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmo::platform {

class Telemetry {
 public:
  // kind is the trace record kind ("state", "screen", "prefs", ...); members is
  // the record's own members as JSON text without braces: "name":"X","shown":true
  using Listener = std::function<void(std::string_view kind, std::string_view members)>;

  void AddListener(Listener l) { listeners_.push_back(std::move(l)); }

  // The phase name; a "state" record whenever it changes.
  void SetPhase(std::string_view phase);
  const std::string& phase() const { return phase_; }

  // A "screen" record on a real change of visibility only.
  void SetScreenShown(std::string_view screen, bool shown);
  bool IsScreenShown(std::string_view screen) const;

  // Any other record.
  void Record(std::string_view kind, std::string_view members);

  // Escapes text for use inside a JSON string literal.
  static std::string Quote(std::string_view text);

 private:
  std::vector<Listener> listeners_;
  std::string phase_;
  // A few at a time; a list keeps its storage as screens come and go.
  std::vector<std::string> shown_;
};

}  // namespace velmo::platform
