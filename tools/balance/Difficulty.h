#pragma once
// The difficulty a player feels, as tables shown on the page and printed by
// `velmo balance`: the bot's first life of each run by level, deaths by piece
// kind (crash or fall), where the track first asks for a dodge (the player
// that never steers) and the ball's speed by time of play.

#include <string>
#include <vector>

#include "balance/RunRecords.h"
#include "balance/Svg.h"

namespace velmo::balance {

struct Table {
  std::string title;
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
};

std::vector<Table> DifficultyTables(const std::vector<PlayerRecords>& players);

// The bot's mean speed and distance per second by time of play, for a chart.
std::vector<Series> SpeedSeries(const std::vector<PlayerRecords>& players);

std::string TableHtml(const Table& table);
// Columns padded to line up, the title above them.
std::string TableText(const Table& table);

}  // namespace velmo::balance
