#pragma once
// What a platform does with an address that passed the opener's checks: the
// desktop starts its opener program, a browser opens a new tab.

#include <cstddef>
#include <memory>
#include <string>

namespace velmo::platform {

class UrlLauncher {
 public:
  virtual ~UrlLauncher() = default;
  // False, with the reason in error, when the address could not be handed on.
  virtual bool Launch(const std::string& url, std::string& error) = 0;
  // Collects launches that have ended; never waits.
  virtual void ReapFinished() {}
  // Waits for every launch still going.
  virtual void WaitAll() {}
  // Launches started and not yet ended.
  virtual size_t running() const { return 0; }
};

// The platform's launcher; `opener` names the desktop's opener program.
std::unique_ptr<UrlLauncher> MakeUrlLauncher(const std::string& opener);

}  // namespace velmo::platform
