#include "setup/HostSetup.h"

#include "desktop/DesktopHost.h"
#include "platform/app/Engine.h"
#include "platform/java/HostMessages.h"
#include "platform/java/jni/JavaHost.h"
#include "platform/replay/Replayer.h"
#include "replay/ReplayHost.h"
#include "platform/runner/RunOptions.h"
#include "platform/runner/script/CommandRegistry.h"
#include "platform/runner/script/OnceStep.h"
#include "platform/runner/script/ScriptArgs.h"

namespace velmo::host {

using platform::runner::RunOptions;

namespace {

Attribution DesktopAttribution(platform::runner::Attribution a) {
  switch (a) {
    case platform::runner::Attribution::NonOrganic: return Attribution::NonOrganic;
    case platform::runner::Attribution::Error: return Attribution::Error;
    case platform::runner::Attribution::Organic: break;
  }
  return Attribution::Organic;
}

const char* JavaAttribution(platform::runner::Attribution a) {
  switch (a) {
    case platform::runner::Attribution::NonOrganic: return "non-organic";
    case platform::runner::Attribution::Error: return "error";
    case platform::runner::Attribution::Organic: break;
  }
  return "organic";
}

}  // namespace

void InstallHost(platform::Engine& engine, const RunOptions& options) {
  auto& messages = engine.AddService(std::make_unique<platform::HostMessages>(engine));
  if (auto* replayer = engine.service<platform::replay::Replayer>()) {
    InstallReplayHost(engine, *replayer);
    return;
  }
  if (options.host == platform::runner::HostKind::Java) {
    platform::JavaHostOptions java;
    java.classPathFirst = options.javaClasspath;
    java.attribution = JavaAttribution(options.attribution);
    java.videoSeconds = options.videoSeconds;
    platform::InstallJavaHost(engine, messages, java);
    return;
  }
  DesktopHostOptions desktop;
  desktop.attribution = DesktopAttribution(options.attribution);
  desktop.videoSeconds = options.videoSeconds;
  InstallDesktopHost(engine, messages, desktop);
}

void RegisterHostCommand(platform::runner::CommandRegistry& commands) {
  using namespace platform::runner;
  commands.Register({"host", "host METHOD [ARG]", "a host-to-game message to the bridge object; ARG may be empty",
                     [](const ScriptLine& line) {
                       ExpectArgs(line, 1, 2, "host METHOD [ARG]");
                       std::string method = line.args[0];
                       std::string arg = line.args.size() > 1 ? line.args[1] : "";
                       return std::unique_ptr<ScriptStep>(std::make_unique<OnceStep>([method, arg](ScriptContext& c) {
                         auto* messages = c.engine.service<platform::HostMessages>();
                         if (!messages) throw ScriptFailure("host: this run has no host");
                         messages->Post(platform::HostMessages::kGameBridgeObject, method, arg);
                       }));
                     }});
}

}  // namespace velmo::host
