#pragma once
// The table `velmo run --runs N` prints: one line per end of a run, and a
// note under it when a continued run gave a run number two lines.

#include <string>
#include <vector>

#include "bot/RunEnd.h"

namespace velmo::bot {

std::string RunTable(const std::vector<RunEnd>& ends);

}  // namespace velmo::bot
