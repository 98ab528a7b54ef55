/*
 * Looks commands and game names up by linear search, and turns an unknown screen or control into a
 * ScriptSyntaxError once a name list has been given.
 */
#include "platform/runner/script/CommandRegistry.h"

#include <algorithm>


namespace velmo::platform::runner {

const std::vector<std::string_view>& CommandRegistry::ArrivingLater() {
  static const std::vector<std::string_view> names = {"tap", "set", "screenshot", "host", "autoplay"};
  return names;
}

void CommandRegistry::Register(CommandSpec entry) {
  auto it = std::find_if(commands_.begin(), commands_.end(), [&](const CommandSpec& c) { return c.name == entry.name; });
  if (it != commands_.end())
    *it = std::move(entry);
  else
    commands_.push_back(std::move(entry));
}

// The pointer refers into the vector, so a later Register may leave it dangling or change what it
// points at.
const CommandSpec* CommandRegistry::Find(std::string_view name) const {
  auto it = std::find_if(commands_.begin(), commands_.end(), [&](const CommandSpec& c) { return c.name == name; });
  return it == commands_.end() ? nullptr : &*it;
}

bool CommandRegistry::Has(std::string_view kind, std::string_view name) const {
  return std::any_of(names_.begin(), names_.end(), [&](const auto& n) { return n.first == kind && n.second == name; });
}

void CommandRegistry::CheckScreen(std::string_view screen) const {
  if (!names_.empty() && !Has("screen", screen))
    throw ScriptSyntaxError("no screen is named \"" + std::string(screen) + "\" (velmo --list-names lists them)");
}

void CommandRegistry::CheckControl(std::string_view query) const {
  if (names_.empty()) return;
  bool known = false;
  if (query.find('/') != std::string_view::npos) {
    known = Has("control", query);
  } else {
    // A query without a slash matches the part after a control's last slash: btnPlay finds
    // GameOverMenu/btnPlay, whichever screen holds it. A control listed without a slash is not
    // found this way.
    for (const auto& [kind, name] : names_) {
      const size_t slash = name.rfind('/');
      known = known || (kind == "control" && slash != std::string::npos && name.substr(slash + 1) == query);
    }
  }
  if (!known)
    throw ScriptSyntaxError("no control is named \"" + std::string(query) + "\" (velmo --list-names lists them)");
}

}  // namespace velmo::platform::runner
