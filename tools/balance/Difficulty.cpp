/*
 * Boils the players' records down to tables of text and chart points. The ends are first picked by
 * steering, either all of them or the first of each run, then counted by level or piece or spread
 * into median, least and most. These picks are pointers into the caller's players, which must stay
 * unchanged while a table is built. Speed records take their own path through SpeedByTime, which
 * feeds both the table and the chart, so the two show the same stretches. The finished tables hold
 * only strings, which TableHtml and TableText lay out.
 */
#include "balance/Difficulty.h"

#include <algorithm>
#include <map>

namespace velmo::balance {
namespace {

// A stretch of play time is shown once at least this many runs, and a tenth
// of the runs that began, reached its end.
constexpr int kFewestSpeedSamples = 3;

// Other ends, such as "Timeout", are no death: the tables that test this leave them out of both
// the counts and the shares.
bool IsDeath(const EndRecord& e) { return e.end == "Finish" || e.end == "Falling"; }

std::vector<const EndRecord*> Ends(const std::vector<PlayerRecords>& players, Steering steering) {
  std::vector<const EndRecord*> ends;
  // The loops go by reference because the addresses of the ends are kept; a copy of p would leave
  // them dangling.
  for (const PlayerRecords& p : players)
    if (p.steering == steering)
      for (const EndRecord& e : p.ends) ends.push_back(&e);
  return ends;
}

// The first end of every run: how far a run goes before its continue.
std::vector<const EndRecord*> FirstLives(const std::vector<PlayerRecords>& players, Steering steering) {
  std::vector<const EndRecord*> lives;
  for (const PlayerRecords& p : players) {
    if (p.steering != steering) continue;
    // Starts over for each player, so run 1 of the next player counts again. The ends of one run
    // must lie next to each other and runs must be numbered from 1: for runs 1, 1, 2, 3, 3 the
    // first, third and fourth ends are kept.
    int last = 0;
    for (const EndRecord& e : p.ends)
      if (e.run != last) {
        lives.push_back(&e);
        last = e.run;
      }
  }
  return lives;
}

std::string Percent(double part, double whole) { return whole > 0 ? Fixed(100 * part / whole, 0) + " %" : "-"; }

// A life counts as in each level up to the one it ended in. With a crash in level 1, a crash in
// level 2 and a fall in level 3, level 1 has 3 lives, 1 crashed and 2 of 3 got through; level 2
// has 2 lives and 1 of 2 got through.
Table ByLevel(const std::vector<const EndRecord*>& lives) {
  Table t{"The bot's first life of each run, by level", {"level", "lives in it", "crashed", "fell", "got through"}, {}};
  // Starting at 1 keeps one row even with no lives; its share is then "-".
  int top = 1;
  for (const EndRecord* e : lives) top = std::max(top, e->level);
  for (int level = 1; level <= top; ++level) {
    int reached = 0, crashed = 0, fell = 0;
    for (const EndRecord* e : lives) {
      reached += e->level >= level;
      crashed += e->level == level && e->end == "Finish";
      fell += e->level == level && e->end == "Falling";
    }
    t.rows.push_back({std::to_string(level), std::to_string(reached), std::to_string(crashed), std::to_string(fell),
                      Percent(reached - crashed - fell, reached)});
  }
  return t;
}

Table ByPiece(std::string title, const std::vector<const EndRecord*>& ends) {
  struct Count {
    int crash = 0, fall = 0;
  };
  std::map<std::string, Count> counts;
  int deaths = 0;
  for (const EndRecord* e : ends) {
    if (!IsDeath(*e)) continue;
    ++deaths;
    Count& c = counts[e->piece];
    (e->end == "Finish" ? c.crash : c.fall) += 1;
  }
  // The map hands the pieces over in alphabetical order and the stable sort keeps that order among
  // equal counts, so the same records give the same table.
  std::vector<std::pair<std::string, Count>> sorted(counts.begin(), counts.end());
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    return a.second.crash + a.second.fall > b.second.crash + b.second.fall;
  });
  Table t{std::move(title), {"piece", "crash", "fall", "all", "share"}, {}};
  for (const auto& [piece, c] : sorted)
    t.rows.push_back({piece, std::to_string(c.crash), std::to_string(c.fall), std::to_string(c.crash + c.fall),
                      Percent(c.crash + c.fall, deaths)});
  return t;
}

// Takes the values by copy, as it sorts them. With an even count the median is the upper of the
// middle two: 1, 2, 3, 4 gives 3. The empty case must return first, since front() and back() need
// a value.
std::vector<std::string> Spread(const std::string& what, std::vector<double> values, int places) {
  if (values.empty()) return {what, "-", "-", "-"};
  std::sort(values.begin(), values.end());
  return {what, Fixed(values[values.size() / 2], places), Fixed(values.front(), places), Fixed(values.back(), places)};
}

Table FirstDodge(const std::vector<const EndRecord*>& lives) {
  std::vector<double> distance, time, level;
  for (const EndRecord* e : lives) {
    if (!IsDeath(*e)) continue;
    distance.push_back(e->distance);
    time.push_back(e->time);
    level.push_back(e->level);
  }
  return {"With no steering, where the first life ends: the first dodge the track asks for",
          {"", "median", "least", "most"},
          {Spread("distance", distance, 0), Spread("play time (s)", time, 1), Spread("level", level, 0)}};
}

// Holds sums while SpeedByTime gathers records, and means once it has divided them by runs.
struct SpeedMean {
  int runs = 0;
  double speed = 0, pace = 0;
};

std::map<int, SpeedMean> SpeedByTime(const std::vector<PlayerRecords>& players) {
  std::map<int, SpeedMean> byTime;
  for (const PlayerRecords& p : players) {
    if (p.steering != Steering::Bot) continue;
    for (const SpeedRecord& s : p.speeds) {
      SpeedMean& m = byTime[s.until];
      ++m.runs;
      m.speed += s.speed;
      m.pace += s.pace;
    }
  }
  // The earliest stretch has the smallest key, and its count stands for the runs that began. It is
  // read before the loop below, which may erase entries.
  const int began = byTime.empty() ? 0 : byTime.begin()->second.runs;
  // With 50 runs begun a stretch needs 5 of them; with 20 the tenth is only 2, so the floor of 3
  // holds. That floor also keeps the division below away from zero.
  const int fewest = std::max(kFewestSpeedSamples, began / 10);
  for (auto it = byTime.begin(); it != byTime.end();) {
    if (it->second.runs < fewest) {
      // erase returns the entry after the erased one, so ++it is skipped here; the old iterator is
      // no longer valid.
      it = byTime.erase(it);
      continue;
    }
    it->second.speed /= it->second.runs;
    it->second.pace /= it->second.runs;
    ++it;
  }
  return byTime;
}

Table Speed(const std::vector<PlayerRecords>& players) {
  Table t{"The bot's speed by time of play (means over the runs still going)",
          {"play time (s)", "runs", "ball speed (m/s)", "distance per second"},
          {}};
  int from = 0;
  for (const auto& [until, m] : SpeedByTime(players)) {
    t.rows.push_back({std::to_string(from) + "-" + std::to_string(until), std::to_string(m.runs), Fixed(m.speed, 1),
                      Fixed(m.pace, 1)});
    from = until;
  }
  return t;
}

}  // namespace

std::vector<Table> DifficultyTables(const std::vector<PlayerRecords>& players) {
  // The bot's pieces are counted over every end, continues included, but the idle player's over
  // first lives only. The order here is the order the tables are shown in.
  return {ByLevel(FirstLives(players, Steering::Bot)),
          ByPiece("The bot's deaths by piece kind (every end)", Ends(players, Steering::Bot)),
          FirstDodge(FirstLives(players, Steering::Idle)),
          ByPiece("With no steering, the piece kind that ends the first life", FirstLives(players, Steering::Idle)),
          Speed(players)};
}

std::vector<Series> SpeedSeries(const std::vector<PlayerRecords>& players) {
  Series speed{"ball speed", "#2f6fd6", {}}, pace{"distance per second", "#3a9d5d", {}};
  for (const auto& [until, m] : SpeedByTime(players)) {
    // Each point sits at the end of its stretch, not its middle.
    speed.points.emplace_back(until, m.speed);
    pace.points.emplace_back(until, m.pace);
  }
  return {speed, pace};
}

std::string TableHtml(const Table& table) {
  std::string h = "<table><caption>" + Escape(table.title) + "</caption><tr>";
  for (const std::string& head : table.header) h += "<th>" + Escape(head) + "</th>";
  h += "</tr>";
  for (const auto& row : table.rows) {
    h += "<tr>";
    for (const std::string& cell : row) h += "<td>" + Escape(cell) + "</td>";
    h += "</tr>";
  }
  return h + "</table>";
}

std::string TableText(const Table& table) {
  std::vector<size_t> width(table.header.size(), 0);
  auto measure = [&](const std::vector<std::string>& row) {
    // Cells beyond the header's columns are neither measured nor printed.
    for (size_t i = 0; i < row.size() && i < width.size(); ++i) width[i] = std::max(width[i], row[i].size());
  };
  measure(table.header);
  for (const auto& row : table.rows) measure(row);
  // Needs the widths of the header and all rows measured first: the padding is an unsigned
  // subtraction that would wrap on a cell wider than its column. Under "lives in it", 11 wide, a
  // "3" gets ten spaces before it.
  auto line = [&](const std::vector<std::string>& row) {
    std::string text;
    for (size_t i = 0; i < row.size() && i < width.size(); ++i) {
      // The first column reads left to right, the figures line up on the right.
      const std::string pad(width[i] - row[i].size(), ' ');
      text += (i ? "  " + pad + row[i] : row[i] + pad);
    }
    return text + "\n";
  };
  std::string text = table.title + "\n" + line(table.header);
  for (const auto& row : table.rows) text += line(row);
  return text;
}

}  // namespace velmo::balance
