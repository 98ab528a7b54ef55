#pragma once
// Opening an address in the browser or store. Every request that is opened is
// an "open-url" record in the trace. In a window run the address also goes to
// the desktop's opener (xdg-open), started from an argument vector and never
// through a shell, so nothing in the address is read as a command. Headless
// runs only record it.

#include <string>
#include <string_view>

#include "platform/app/EngineService.h"
#include "platform/device/ChildProcesses.h"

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

  // The openers started and not yet ended.
  ChildProcesses& children() { return children_; }

  void OnFrameEnd() override { children_.ReapFinished(); }

 private:
  UrlOpenerOptions options_;
  Telemetry& telemetry_;
  Log& log_;
  ChildProcesses children_;
};

}  // namespace velmo::platform
