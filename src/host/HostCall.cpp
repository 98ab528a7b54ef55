/*
 * Makes calls on the host activity by wrapping each one in a runnable and handing that to
 * runOnUiThread, so the calling thread never waits. PostVoid and PostString build the runnable,
 * and Post looks up the bridge, writes the trace record and hands the runnable over. With no
 * engine or no bridge nothing is recorded or posted. The runnables own copies of the name and
 * arguments, since they may run after the caller has returned.
 */
#include "host/HostCall.h"

#include <string>

#include "platform/app/Engine.h"

namespace velmo::hostcall {
namespace {

using platform::JavaArg;
using platform::JavaBridge;
using platform::JavaRef;

void Post(const JavaRef& activity, std::string_view method, const std::vector<JavaArg>& args,
          platform::JavaRunnable onUiThread) {
  JavaBridge* bridge = Bridge();
  if (!bridge) return;
  // Recorded before the hand-over, so a call that fails to post still has its trace record.
  Record(method, args);
  try {
    bridge->CallVoid(activity, "runOnUiThread", {JavaArg(std::move(onUiThread))});
  } catch (const platform::JavaError& e) {
    platform::Engine::Current()->log().Warning("host call " + std::string(method) + " not posted: " + e.what());
  }
}

}  // namespace

JavaBridge* Bridge() {
  platform::Engine* engine = platform::Engine::Current();
  return engine ? engine->service<JavaBridge>() : nullptr;
}

void Record(std::string_view method, const std::vector<JavaArg>& args) {
  using platform::Telemetry;
  // The members go without outer braces: a method M with arguments 1 and 2 gives
  // "method":"M","args":[1,2].
  std::string members = "\"method\":" + Telemetry::Quote(method) + ",\"args\":[";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i > 0) members += ',';
    if (auto* n = std::get_if<int32_t>(&args[i]))
      members += std::to_string(*n);
    else if (auto* s = std::get_if<std::string>(&args[i]))
      members += Telemetry::Quote(*s);
  }
  members += ']';
  platform::Engine::Current()->telemetry().Record("host", members);
}

void PostVoid(const JavaRef& activity, std::string_view method, std::vector<JavaArg> args) {
  JavaBridge* bridge = Bridge();
  // A copy is needed because the capture below moves args away before Post's body reads its list.
  // A null bridge may be captured too: Post then returns without handing the runnable on.
  std::vector<JavaArg> recorded = args;
  Post(activity, method, recorded, [bridge, activity, name = std::string(method), args = std::move(args)] {
    try {
      bridge->CallVoid(activity, name, JavaBridge::Args(args));
    } catch (...) {
      // The host's failure stays on the UI thread; the game goes on as it was.
    }
  });
}

void PostString(const JavaRef& activity, std::string_view method, std::function<void(const std::string&)> onAnswer) {
  JavaBridge* bridge = Bridge();
  Post(activity, method, {}, [bridge, activity, name = std::string(method), onAnswer = std::move(onAnswer)] {
    try {
      if (auto answer = bridge->CallString(activity, name)) onAnswer(*answer);
    } catch (...) {
      // As above: a failed query changes nothing.
    }
  });
}

}  // namespace velmo::hostcall
