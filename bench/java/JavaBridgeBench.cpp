// Main-thread costs of the host bridge over JNI, against the real JVM and the
// Java host activity: posting one host call, and taking host messages from
// their arrival through GameBridge.send to their handler.

#include <benchmark/benchmark.h>
#include <jni.h>

#include <atomic>
#include <thread>

#include "host/CrossAndroidMgr.h"
#include "platform/app/Engine.h"
#include "platform/java/HostMessageReceiver.h"
#include "platform/java/HostMessages.h"
#include "platform/backends/jni/JavaHost.h"
#include "platform/backends/jni/JavaVirtualMachine.h"

namespace velmo {
namespace {

class CountingReceiver : public platform::ComponentOf<CountingReceiver>, public platform::HostMessageReceiver {
 public:
  int64_t handled = 0;
  // The activity's own attribution report may arrive meanwhile; only the sent messages count.
  bool OnHostMessage(std::string_view method, std::string_view) override {
    handled += method == "WatchRewardVideoComplete";
    return true;
  }
};

struct JavaHostProcess {
  platform::Engine engine;
  platform::HostMessages& messages = engine.AddService(std::make_unique<platform::HostMessages>(engine));

  JavaHostProcess() { platform::InstallJavaHost(engine, messages, {}); }

  // Returns once everything posted before has run on the UI thread.
  void WaitForUiThread() {
    std::atomic<bool> done = false;
    engine.service<platform::JavaBridge>()->CallVoid(CrossAndroidMgr::curActivity, "runOnUiThread",
                                                     {platform::JavaRunnable([&done] { done = true; })});
    while (!done) std::this_thread::yield();
  }
};

// ShowInterstitialNext as the game makes it: the trace record, the runnable,
// and runOnUiThread. The UI thread does the host call meanwhile.
void BM_PostHostCall(benchmark::State& state) {
  JavaHostProcess process;
  benchmark::DoNotOptimize(CrossAndroidMgr::CanInvoke());
  int64_t sinceDrain = 0;
  for (auto _ : state) {
    CrossAndroidMgr::ShowInterstitialNext();
    // Untimed: let the UI thread catch up, so the queue stays small and the heap stays still.
    if (++sinceDrain == 4096) {
      state.PauseTiming();
      process.WaitForUiThread();
      sinceDrain = 0;
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PostHostCall);

// A batch of messages sent through the native entry (as a Java host thread
// would), then delivered between frames to the bridge object's handler.
void BM_HostMessageArrivalToHandler(benchmark::State& state) {
  JavaHostProcess process;
  process.engine.RegisterScene(0, [](platform::Scene& scene) {
    scene.CreateObject("CrossAndroidMgr").AddComponent<CountingReceiver>();
  });
  process.engine.LoadScene(0);
  auto& receiver = *process.engine.scene().Find("CrossAndroidMgr")->GetComponent<CountingReceiver>();
  JNIEnv* env = platform::jni::CurrentEnv();
  jclass bridge = env->FindClass("sdks/GameBridge");
  jmethodID send = env->GetStaticMethodID(bridge, "send", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
  jstring object = env->NewStringUTF("CrossAndroidMgr");
  jstring method = env->NewStringUTF("WatchRewardVideoComplete");
  jstring arg = env->NewStringUTF("0");
  const int batch = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < batch; ++i) env->CallStaticVoidMethod(bridge, send, object, method, arg);
    process.messages.OnHostMessages();
  }
  if (receiver.handled != state.iterations() * batch) state.SkipWithError("messages were lost");
  state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_HostMessageArrivalToHandler)->Arg(1)->Arg(32);

}  // namespace
}  // namespace velmo

BENCHMARK_MAIN();
