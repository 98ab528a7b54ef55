// Host-to-game messages as the host sends them: any object, method and
// argument, of any size, as UTF-16 from Java (converted the way the JNI entry
// converts it) or as raw bytes, several per frame, delivered to the game's
// bridge between frames. Nothing may crash; the game keeps running.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "FuzzInput.h"
#include "ScratchFile.h"
#include "host/CrossAndroidMgr.h"
#include "platform/app/Engine.h"
#include "platform/java/HostInbox.h"
#include "platform/java/HostMessages.h"
#include "platform/java/Utf.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace {

const char* const kMethods[] = {"WatchRewardVideoComplete", "ShowLoadingRewardVideoWindow",
                                "HideLoadingRewardVideoWindow", "RewardVideoClosed",
                                "OnAppsFlyerReturnStatus", "OnAppsFlyerReturnAdSet"};

// A text as it reaches the inbox: raw bytes, or UTF-16 units converted as the JNI entry does.
std::optional<std::string> Arrive(velmo::fuzz::FuzzInput& in, bool asJava) {
  std::string raw = in.Text(velmo::platform::HostInbox::kMaxTextBytes + 64);
  if (!asJava) return raw;
  std::u16string units(raw.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(static_cast<uint8_t>(raw[2 * i]) | static_cast<uint8_t>(raw[2 * i + 1]) << 8);
  return velmo::platform::Utf16ToUtf8(units);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmo;
  fuzz::FuzzInput in(data, size);
  // Each engine starts the game's process state afresh.
  {
    platform::Engine engine(platform::EngineOptions{});
    engine.log().SetConsoleLevel(platform::LogLevel::Error);
    engine.AddService(std::make_unique<platform::PrefsStore>(fuzz::FreshStorePath(), engine.log()));
    auto& messages = engine.AddService(std::make_unique<platform::HostMessages>(engine));
    engine.RegisterScene(0, [](platform::Scene& s) { s.CreateObject("CrossAndroidMgr").AddComponent<CrossAndroidMgr>(); });
    engine.LoadScene(0);
    engine.RunFrame();
    for (int frame = 0; frame < 16 && !in.empty(); ++frame) {
      for (int n = in.Byte() % 5; n > 0 && !in.empty(); --n) {
        const uint8_t how = in.Byte();
        const bool asJava = how & 1;
        // Mostly the bridge and its own methods, so the fuzzer reaches the handlers.
        const std::string object = how & 2 ? std::string(platform::HostMessages::kGameBridgeObject) : in.Text(64);
        const std::optional<std::string> method =
            how & 4 ? std::optional<std::string>(kMethods[in.Byte() % std::size(kMethods)]) : Arrive(in, asJava);
        const std::optional<std::string> arg = Arrive(in, asJava);
        if (method && arg) messages.Post(object, *method, *arg);
        else messages.inbox()->Reject("not valid Unicode");
      }
      engine.RunFrame();
    }
  }
  return 0;
}
