#pragma once
// What `velmo run` was asked to do: the command line, parsed and checked.
// One struct that the backends, the script, the trace and the services read.

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "platform/time/Clock.h"

namespace velmo::platform::runner {

// The largest window side a desktop's display server is asked for.
inline constexpr int kMaxWindowSide = 8192;

struct WindowSize {
  int width = 0, height = 0;
};

enum class HostKind { Desktop, Java };
enum class Attribution { Organic, NonOrganic, Error };

struct RunOptions {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool fixedDt = false;
  std::optional<uint64_t> seed;  // none: drawn at start and shown in the summary
  std::optional<LocalDateTime> date;
  std::optional<uint64_t> frames;
  std::optional<double> seconds;
  std::string prefsPath;  // empty: the default under the user's data folder
  std::string scriptPath;
  std::string tracePath;
  std::string recordPath;
  std::string replayPath;
  bool summary = false;
  bool probeWindow = false;
  bool listNames = false;

  std::optional<WindowSize> size;
  bool offscreen = false;
  bool autoplay = false;
  std::optional<int> runs;
  double maxRunSeconds = 600;
  HostKind host = HostKind::Desktop;
  std::string javaClasspath;
  Attribution attribution = Attribution::Organic;
  double videoSeconds = 3;

  // The flags present on the command line, by name ("--seed").
  std::set<std::string, std::less<>> given;

  // Every frame advances by exactly 1/60 s.
  bool fixedStep() const { return headless || fixedDt; }
};

}  // namespace velmo::platform::runner
