#pragma once
// Every flag of `velmo run` in one table: its name, its argument, its help
// line, and how it reads its value into RunOptions. --help prints the table;
// the parser walks it. A new flag is one row here (and its field in RunOptions).

#include <string_view>
#include <vector>

#include "platform/runner/RunOptions.h"

namespace velmo::platform::runner {

struct FlagSpec {
  std::string_view name;      // "--seed"
  std::string_view argument;  // "N"; empty for a switch
  std::string_view help;
  // Reads the value (empty for a switch) into the options; throws
  // std::invalid_argument saying what was expected.
  void (*read)(RunOptions&, std::string_view value);
};

const std::vector<FlagSpec>& FlagTable();

}  // namespace velmo::platform::runner
