// A phone's browser: addresses open in a new tab, vibration through the
// browser's vibration call where it has one.

#include <emscripten/emscripten.h>

#include "platform/device/DeviceMotor.h"
#include "platform/device/UrlLauncher.h"

namespace velmo::platform {
namespace {

// noopener: the page opened gets no handle back to the game's page.
EM_JS(void, OpenTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

EM_JS(void, VibrateBriefly, (), {
  if (navigator.vibrate) navigator.vibrate(100);
});

class TabUrlLauncher final : public UrlLauncher {
 public:
  // With noopener the browser answers null whether or not the tab opened, so
  // there is nothing to check: a blocked pop-up is the browser's to show.
  bool Launch(const std::string& url, std::string&) override {
    OpenTab(url.c_str());
    return true;
  }
};

}  // namespace

std::unique_ptr<UrlLauncher> MakeUrlLauncher(const std::string&) { return std::make_unique<TabUrlLauncher>(); }

void PulseDeviceMotor() { VibrateBriefly(); }

}  // namespace velmo::platform
