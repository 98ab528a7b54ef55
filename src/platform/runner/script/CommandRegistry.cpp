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

const CommandSpec* CommandRegistry::Find(std::string_view name) const {
  auto it = std::find_if(commands_.begin(), commands_.end(), [&](const CommandSpec& c) { return c.name == name; });
  return it == commands_.end() ? nullptr : &*it;
}

}  // namespace velmo::platform::runner
