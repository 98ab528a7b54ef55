#include "setup/HostSetup.h"

#include "setup/PlatformHosts.h"
#include "platform/app/Engine.h"
#include "platform/java/HostMessages.h"
#include "platform/replay/Replayer.h"
#include "replay/ReplayHost.h"
#include "platform/runner/RunOptions.h"
#include "platform/runner/script/CommandRegistry.h"
#include "platform/runner/script/OnceStep.h"
#include "platform/runner/script/ScriptArgs.h"

namespace velmo::host {

using platform::runner::RunOptions;

void InstallHost(platform::Engine& engine, const RunOptions& options) {
  auto& messages = engine.AddService(std::make_unique<platform::HostMessages>(engine));
  if (auto* replayer = engine.service<platform::replay::Replayer>()) {
    InstallReplayHost(engine, *replayer);
    return;
  }
  if (options.host == platform::runner::HostKind::Java) {
    InstallJavaActivity(engine, messages, options);
    return;
  }
  InstallStandIn(engine, messages, options);
}

void RegisterHostCommand(platform::runner::CommandRegistry& commands) {
  using namespace platform::runner;
  commands.Register({"host", "host METHOD [ARG]", "a host-to-game message to the bridge object; ARG may be empty",
                     [](const ScriptLine& line) {
                       ExpectArgs(line, 1, 2, "host METHOD [ARG]");
                       std::string method = line.args[0];
                       std::string arg = line.args.size() > 1 ? line.args[1] : "";
                       // The step runs after this parse has returned, so it keeps copies of method
                       // and arg and looks the service up only then.
                       return std::unique_ptr<ScriptStep>(std::make_unique<OnceStep>([method, arg](ScriptContext& c) {
                         auto* messages = c.engine.service<platform::HostMessages>();
                         // Without HostMessages the script fails at this step, so a message is not
                         // lost in silence.
                         if (!messages) throw ScriptFailure("host: this run has no host");
                         messages->Post(platform::HostMessages::kGameBridgeObject, method, arg);
                       }));
                     }});
}

}  // namespace velmo::host
