#pragma once
// An engine with the JNI bridge on the process's JVM, the host activity
// constructed as the phone would, and a receiver recording host messages.

#include <jni.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/java/HostMessageReceiver.h"
#include "platform/java/HostMessages.h"
#include "platform/backends/jni/JniBridge.h"

namespace velmo::platform::testing {

// The whole process shares one JVM, so every test here starts it the same way.
inline JniOptions TestJvmOptions() {
  return {DefaultJavaClassPath(), {{"velmo.videoSeconds", "0.2"}, {"velmo.attribution", "non-organic"}}};
}

class RecordingReceiver : public ComponentOf<RecordingReceiver>, public HostMessageReceiver {
 public:
  std::vector<std::string>* seen = nullptr;
  bool OnHostMessage(std::string_view method, std::string_view arg) override {
    seen->push_back(std::string(method) + ":" + std::string(arg));
    return true;
  }
};

struct JvmFixture {
  Engine engine;
  HostMessages& messages = engine.AddService(std::make_unique<HostMessages>(engine));
  JniBridge* bridge = nullptr;
  JavaRef activity;
  std::vector<std::string> seen;
  std::vector<std::string> warnings;

  JvmFixture() {
    engine.log().SetConsoleLevel(LogLevel::Error);
    engine.log().AddSink([this](LogLevel level, std::string_view text) {
      if (level >= LogLevel::Warning) warnings.emplace_back(text);
    });
    auto jni = std::make_unique<JniBridge>(messages.inbox(), TestJvmOptions());
    bridge = jni.get();
    engine.AddService<JavaBridge>(std::move(jni));
    engine.RegisterScene(0, [this](Scene& scene) {
      scene.CreateObject("CrossAndroidMgr").AddComponent<RecordingReceiver>().seen = &seen;
    });
    engine.LoadScene(0);
    bridge->Construct("sdks.SdkActivity");
    activity = bridge->GetStaticObjectField(bridge->FindClass("sdks.SdkActivity"), "currentActivity");
  }

  // The activity's call journal, one call a line.
  std::vector<std::string> TakeCalls() {
    std::vector<std::string> lines;
    std::string text = bridge->CallString(activity, "takeCalls").value_or("");
    for (size_t start = 0; start < text.size();) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }

  // Runs frames until done() holds, for at most ten seconds of real time.
  bool RunFramesUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine.RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
};

}  // namespace velmo::platform::testing
