#pragma once
// The balancing report: one self-contained HTML page (inline SVG, no
// scripts, nothing fetched) from the records of every player, with the
// totals it was checked against the traces with, as JSON in the page.

#include <string>
#include <vector>

#include "balance/BalanceOptions.h"
#include "balance/RunRecords.h"

namespace velmo::balance {

// The report's totals per steering: {"bot":{"records":...,"distance":...,...},"random":{...}}.
std::string TotalsJson(const std::vector<PlayerRecords>& players);

std::string ReportPage(const BalanceOptions& options, const std::vector<PlayerRecords>& players);

}  // namespace velmo::balance
