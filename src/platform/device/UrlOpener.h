#pragma once
// Opening an address in the browser or store. Every request that is opened is
// an "open-url" record in the trace. In a window run the address also goes to
// the platform's launcher (on the desktop the opener program, xdg-open, started
// from an argument vector and never through a shell, so nothing in the address
// is read as a command; in a browser a new tab). Headless runs only record it.

#include <string>
#include <string_view>

#include "platform/app/EngineService.h"
#include "platform/device/UrlLauncher.h"

namespace velmo::platform {

class Log;
class Telemetry;

struct UrlOpenerOptions {
  // False headless: the address is recorded, nothing is started.
  bool launch = true;
  // The program given the address as its one argument.
  std::string opener = "xdg-open";
};

class UrlOpener final : public EngineService {
 public:
  UrlOpener(UrlOpenerOptions options, Telemetry& telemetry, Log& log);

  // False, with an error in the log, for an address that cannot be opened: an
  // empty one, one with control characters, one beginning with '-' (the opener
  // would take it for an option), or when the opener cannot be started.
  bool OpenURL(std::string_view url);

  // The launches started and not yet ended.
  UrlLauncher& launcher() { return *launcher_; }

  void OnFrameEnd() override { launcher_->ReapFinished(); }

 private:
  UrlOpenerOptions options_;
  Telemetry& telemetry_;
  Log& log_;
  std::unique_ptr<UrlLauncher> launcher_;
};

}  // namespace velmo::platform
