#pragma once
// The table `velmo run --runs N` prints: one line per end of a run.

#include <string>
#include <vector>

#include "bot/RunEnd.h"

namespace velmo::bot {

std::string RunTable(const std::vector<RunEnd>& ends);

}  // namespace velmo::bot
