#pragma once
// Script commands by name: each knows how to read its line and how to do it.
// Modules bring their own commands (tap, set, screenshot, host, autoplay) by
// registering them; until then a line using one fails to parse as
// "<command> is not available yet".

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runner/script/ScriptLine.h"
#include "platform/runner/script/ScriptStep.h"

namespace velmo::platform::runner {

struct CommandSpec {
  std::string name;
  std::string usage;  // "wait S"
  std::string help;
  // Reads the line; throws ScriptSyntaxError saying what is wrong.
  std::function<std::unique_ptr<ScriptStep>(const ScriptLine&)> parse;
};

// The names a game gives scripts, one {KIND, NAME} each: "screen" GameOverMenu,
// "control" GameOverMenu/btnPlay, and whatever else it names.
using NameList = std::vector<std::pair<std::string, std::string>>;

class CommandRegistry {
 public:
  // Commands of the script language whose modules register them.
  static const std::vector<std::string_view>& ArrivingLater();

  // Replaces a command of the same name.
  void Register(CommandSpec entry);
  const CommandSpec* Find(std::string_view name) const;
  const std::vector<CommandSpec>& commands() const { return commands_; }

  // With the game's names known, a line naming a screen or control outside
  // them is a script error; without them any name is read.
  void KnowNames(NameList names) { names_ = std::move(names); }
  // Throw ScriptSyntaxError for a name the game does not have.
  void CheckScreen(std::string_view screen) const;
  void CheckControl(std::string_view query) const;  // "NAME" or "SCREEN/NAME"

 private:
  bool Has(std::string_view kind, std::string_view name) const;
  std::vector<CommandSpec> commands_;
  NameList names_;
};

}  // namespace velmo::platform::runner
