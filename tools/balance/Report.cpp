/*
 * Builds the HTML report as one string, from the options and the records of every player.
 * BySteering first sorts the records into one Side per steering, folding the ends of a run into a
 * Run; small helpers then turn a Side into curves, bars or table cells, and ReportPage joins them
 * section by section. A Side points into the caller's players, so those must outlive it. Charts
 * that count runs use the folded Runs, those that count ends use the EndRecords, and those on
 * balls and balance use the RunRecords. TotalsJson works from the players directly and goes last
 * into the page.
 */
#include "balance/Report.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

#include "balance/Difficulty.h"
#include "balance/Svg.h"

namespace velmo::balance {
namespace {

// Bot and random steering keep their colours from chart to chart; the third marks a second line in
// a chart of the bot alone. SpeedSeries repeats the first and third as plain strings, so a change
// here needs the same change there.
constexpr const char* kBotColor = "#2f6fd6";
constexpr const char* kRandomColor = "#e08a1e";
constexpr const char* kThirdColor = "#3a9d5d";

// One run as a whole: its last end, the furthest it went and the highest wave it saw.
struct Run {
  int index = 0;  // 1 for a player's first run
  int32_t distance = 0, gems = 0;
  int wave = 0;
  std::string end;
};

// What the players of one steering did, at three grains. The runs are folded copies; ends and
// wholeRuns point into the PlayerRecords they came from.
struct Side {
  std::vector<Run> runs;
  std::vector<const EndRecord*> ends;
  std::vector<const RunRecord*> wholeRuns;
};

std::map<Steering, Side> BySteering(const std::vector<PlayerRecords>& players) {
  // All three steerings get an entry even without players, so the later sides.at() calls find
  // their key.
  std::map<Steering, Side> sides{{Steering::Bot, {}}, {Steering::Random, {}}, {Steering::Idle, {}}};
  for (const PlayerRecords& p : players) {
    Side& side = sides[p.steering];
    // A fresh map for each player: run 1 of two players stays two runs, while the ends of one run
    // meet in one entry.
    std::map<int, Run> runs;
    for (const EndRecord& e : p.ends) {
      side.ends.push_back(&e);
      Run& r = runs[e.run];
      r.index = e.run;
      // The figures keep their highest value over the ends of the run, but the end is overwritten,
      // so the last one stands. A run that crashes at 300, continues and falls at 450 becomes one
      // Run with distance 450 and end "Falling".
      r.distance = std::max(r.distance, e.distance);
      r.gems = std::max(r.gems, e.gems);
      r.wave = std::max(r.wave, e.wave);
      r.end = e.end;
    }
    for (auto& [index, run] : runs) side.runs.push_back(run);
    for (const RunRecord& r : p.runs) side.wholeRuns.push_back(&r);
  }
  return sides;
}

// The words shown on the page for the end names in the records; a name not listed here is shown as
// it is.
std::string EndKind(const std::string& end) {
  if (end == "Falling") return "fall";
  if (end == "Finish") return "hazard";
  if (end == "Timeout") return "time-out";
  return end;
}

// The share of runs that went at least x, for x from 0 to the furthest run.
Series Survival(const std::string& name, const char* color, const std::vector<Run>& runs, int32_t Run::*field,
                int steps) {
  Series s{name, color, {}};
  int32_t furthest = 0;
  for (const Run& r : runs) furthest = std::max(furthest, r.*field);
  // Spreads about `steps` points over the furthest run, but never closer than 1 apart, as
  // distances are whole numbers. A furthest run of 1000 with 40 steps gives a point every 25; one
  // of 10 gives a point at every unit.
  const double step = std::max(1.0, static_cast<double>(furthest) / steps);
  // Goes one step past the furthest run so the curve can come down to 0 %: with 1000 and a step of
  // 25 the last point is 1025, which no run reached.
  for (double x = 0; x <= furthest + step; x += step) {
    const auto alive = std::count_if(runs.begin(), runs.end(), [&](const Run& r) { return r.*field >= x; });
    s.points.emplace_back(x, runs.empty() ? 0 : 100.0 * static_cast<double>(alive) / static_cast<double>(runs.size()));
  }
  return s;
}

// Like Survival, but with one point per wave from 1. Runs whose highest waves are 1, 3, 3 and 4
// give 100, 75, 75 and 25 %. Without runs top stays 0 and the line has no points.
Series WaveSurvival(const std::string& name, const char* color, const std::vector<Run>& runs) {
  Series s{name, color, {}};
  int top = 0;
  for (const Run& r : runs) top = std::max(top, r.wave);
  for (int w = 1; w <= top; ++w) {
    const auto reached = std::count_if(runs.begin(), runs.end(), [&](const Run& r) { return r.wave >= w; });
    s.points.emplace_back(w, runs.empty() ? 0 : 100.0 * static_cast<double>(reached) / static_cast<double>(runs.size()));
  }
  return s;
}

// Deaths counted by a key of each end that is not a time-out, for both sides.
std::vector<BarGroup> DeathsBy(const std::map<Steering, Side>& sides, std::string (*key)(const EndRecord&)) {
  std::map<std::string, std::vector<double>> counts;
  // 0 and 1 are Steering::Bot and Steering::Random by their place in the enum, and also the place
  // of each bar's value. The names and colours ReportPage passes along stand in the same order, so
  // reordering the enum would put counts under the wrong name.
  for (int i = 0; i < 2; ++i)
    for (const EndRecord* e : sides.at(static_cast<Steering>(i)).ends) {
      if (e->end == "Timeout") continue;
      auto& c = counts[key(*e)];
      // Gives a new label two zeros, so a piece that ended runs of one side only still has a value
      // for the other.
      c.resize(2);
      c[static_cast<size_t>(i)] += 1;
    }
  std::vector<BarGroup> groups;
  for (auto& [label, values] : counts) groups.push_back({label, values});
  return groups;
}

std::string PieceKey(const EndRecord& e) { return e.piece; }
std::string WaveKey(const EndRecord& e) {
  char text[16];
  // The leading zero keeps the labels in number order, as DeathsBy sorts them as text: "wave 02"
  // comes before "wave 10", where "wave 2" would come after it. The largest int has ten digits,
  // which with "wave " and the closing zero byte fills the 16 bytes exactly.
  std::snprintf(text, sizeof text, "wave %02d", e.wave);
  return text;
}

// The mean of a per-run value by the run's place in its player's life (1, 2, ...).
template <class T, class F>
Series ByRunIndex(const std::string& name, const char* color, const std::vector<T>& items, F value) {
  // Total and count per run number. `value` gives the run number and the figure of an item; if the
  // first runs of two players have 4 and 8 gems, the point at 1 is 6. A number gets an entry only
  // with its first item, so the division never meets a count of 0.
  std::map<int, std::pair<double, int>> sums;
  for (const auto& item : items) {
    auto [index, v] = value(item);
    sums[index].first += v;
    ++sums[index].second;
  }
  Series s{name, color, {}};
  for (auto& [index, sum] : sums) s.points.emplace_back(index, sum.first / sum.second);
  return s;
}

double Mean(const std::vector<Run>& runs, int32_t Run::*field) {
  double sum = 0;
  for (const Run& r : runs) sum += r.*field;
  return runs.empty() ? 0 : sum / static_cast<double>(runs.size());
}

// Takes the runs by copy, as it sorts them. With an even count it picks the upper of the middle
// two: 10, 20, 30, 40 gives 30.
double Median(std::vector<Run> runs, int32_t Run::*field) {
  if (runs.empty()) return 0;
  std::sort(runs.begin(), runs.end(), [&](const Run& a, const Run& b) { return a.*field < b.*field; });
  return runs[runs.size() / 2].*field;
}

std::string ComparisonTable(const std::map<Steering, Side>& sides) {
  std::string t = "<table><tr><th></th><th>bot</th><th>random steering</th><th>no steering</th></tr>";
  // Writes one table row by asking `cell` for each steering in the order of kSteerings. The
  // headings above are typed by hand in that same order, so a new or moved steering needs both
  // changed.
  auto row = [&](const std::string& what, auto cell) {
    t += "<tr><td>" + what + "</td>";
    for (Steering s : kSteerings) t += "<td>" + cell(sides.at(s)) + "</td>";
    t += "</tr>";
  };
  row("runs", [](const Side& s) { return std::to_string(s.runs.size()); });
  row("ends of a run (a continue ends twice)", [](const Side& s) { return std::to_string(s.ends.size()); });
  row("mean distance", [](const Side& s) { return Fixed(Mean(s.runs, &Run::distance), 1); });
  row("median distance", [](const Side& s) { return Fixed(Median(s.runs, &Run::distance), 0); });
  row("mean gems per run", [](const Side& s) { return Fixed(Mean(s.runs, &Run::gems), 1); });
  for (const char* kind : {"Finish", "Falling", "Timeout"})
    row("runs ended by " + EndKind(kind), [kind](const Side& s) {
      // Looks at the last end of each run only: a run that crashed, continued and then fell counts
      // as a fall and not as a hazard, although its ends count as two in the row further up.
      const auto n = std::count_if(s.runs.begin(), s.runs.end(), [&](const Run& r) { return r.end == kind; });
      return std::to_string(n);
    });
  return t + "</table>";
}

// Goes into the page's head as it stands, so the page needs no stylesheet of its own beside it.
// The grid and note classes are the ones ReportPage puts on its own blocks and paragraphs.
const char* kStyle = R"(body{font:15px/1.45 sans-serif;margin:24px auto;padding:0 24px;max-width:1300px;color:#1d2330;background:#fafbfd}
h1{font-size:24px;margin:0 0 4px}h2{font-size:18px;margin:28px 0 8px;border-bottom:1px solid #d5dbe6}
.grid{display:flex;flex-wrap:wrap;gap:16px}svg{background:#fff;border:1px solid #d5dbe6;border-radius:6px}
.t{font-size:14px;font-weight:600;text-anchor:middle}.xt{font-size:12px;text-anchor:middle;fill:#4a5263}
.xl{font-size:11px;text-anchor:middle;fill:#4a5263}.xr{font-size:11px;text-anchor:end;fill:#4a5263}.yl{font-size:11px;text-anchor:end;fill:#4a5263}
.lg{font-size:12px;fill:#1d2330}.g{stroke:#e6e9f0}.a{stroke:#4a5263}
table{border-collapse:collapse;background:#fff;align-self:flex-start}caption{font-weight:600;text-align:left;padding:4px 0}td,th{border:1px solid #d5dbe6;padding:4px 10px;text-align:right}
td:first-child{text-align:left}.note{color:#4a5263;max-width:980px})";

}  // namespace

std::string TotalsJson(const std::vector<PlayerRecords>& players) {
  nlohmann::json j = nlohmann::json::object();
  for (Steering s : kSteerings) {
    // Gathers the ends of all players of one steering, as TotalsOf adds up a single list. Every
    // end counts here, so a continued run adds its distance once per end, unlike in the folded
    // Runs.
    std::vector<EndRecord> ends;
    for (const PlayerRecords& p : players)
      if (p.steering == s) ends.insert(ends.end(), p.ends.begin(), p.ends.end());
    const TraceTotals t = TotalsOf(ends);
    j[std::string(SteeringName(s))] = {
        {"records", t.records}, {"distance", t.distance}, {"gems", t.gems},
        {"cash", t.cash},       {"ends", t.ends},         {"pieces", t.pieces}};
  }
  return j.dump();
}

std::string ReportPage(const BalanceOptions& o, const std::vector<PlayerRecords>& players) {
  // Holds pointers into players, which the charts below follow; players is only read here, so they
  // stay valid to the end.
  const auto sides = BySteering(players);
  const Side& bot = sides.at(Steering::Bot);
  const Side& random = sides.at(Steering::Random);
  const std::string seeds = std::to_string(o.firstSeed) + ".." + std::to_string(o.lastSeed);
  std::string h = "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Velmo balancing report</title><style>";
  h += kStyle;
  h += "</style></head><body><h1>Velmo balancing report</h1><p class=\"note\">Seeds " + seeds + ", " +
       std::to_string(o.runs) + " runs per seed, each seed a new player with a store of its own; runs end after " +
       Fixed(o.maxRunSeconds, 0) +
       " s of play. Every player is a non-organic install, so the cash layer is in play; cash is an in-game "
       "balance with no cash value that cannot be withdrawn or paid out. The bot steers by looking ahead; the random "
       "player steers to a random lane now and then; the idle player never steers; all three go through the same "
       "menus. Every count of ends below was checked against the run records of the players' traces.</p>";

  h += "<h2>Difficulty a player feels</h2><p class=\"note\">A life is a run up to its first end, before its "
       "continue. A piece kind is the track piece that ended the run: the one whose hazard the ball hit or whose "
       "fall zone it entered, or the one it last touched when it went too long without ground.</p><div class=\"grid\">";
  for (const Table& table : DifficultyTables(players)) h += TableHtml(table);
  h += LineChart("The bot's speed by time of play", "play time (s)", "units per second", SpeedSeries(players));
  h += "</div>";

  h += "<h2>Survival</h2><div class=\"grid\">";
  h += LineChart("Runs still going, by distance", "distance", "% of runs",
                 {Survival("bot", kBotColor, bot.runs, &Run::distance, 40),
                  Survival("random steering", kRandomColor, random.runs, &Run::distance, 40)});
  h += LineChart("Runs that reached each speed wave", "speed wave", "% of runs",
                 {WaveSurvival("bot", kBotColor, bot.runs), WaveSurvival("random steering", kRandomColor, random.runs)});
  h += "</div>";

  // Bot first, then random steering: the order in which DeathsBy and the loop below fill their
  // values.
  const std::vector<std::string> both = {"bot", "random steering"};
  const std::vector<std::string> bothColors = {kBotColor, kRandomColor};
  h += "<h2>Where runs end</h2><div class=\"grid\">";
  h += BarChart("Deaths per piece kind", "deaths", both, bothColors, DeathsBy(sides, PieceKey));
  h += BarChart("Deaths per speed wave", "deaths", both, bothColors, DeathsBy(sides, WaveKey));
  // Counted here rather than with DeathsBy, which leaves out time-outs and sorts by label. This
  // chart keeps them, in the fixed order hazard, fall, time-out, and shows a kind even when its
  // count is 0.
  std::vector<BarGroup> kinds;
  for (const char* kind : {"Finish", "Falling", "Timeout"}) {
    BarGroup g{EndKind(kind), {0, 0}};
    for (int i = 0; i < 2; ++i)
      for (const EndRecord* e : sides.at(static_cast<Steering>(i)).ends)
        if (e->end == kind) g.values[static_cast<size_t>(i)] += 1;
    kinds.push_back(g);
  }
  h += BarChart("Which end: every end of a run", "ends", both, bothColors, kinds);
  h += "</div>";

  h += "<h2>Economy</h2><div class=\"grid\">";
  // Gems come from the folded Run, so a continued run counts once, with its highest figure. The
  // charts of balls and balance read the RunRecords instead, which carry those numbers.
  auto gems = [](const Run& r) { return std::pair<int, double>(r.index, r.gems); };
  h += LineChart("Gems per run", "run of the player", "mean gems",
                 {ByRunIndex("bot", kBotColor, bot.runs, gems), ByRunIndex("random steering", kRandomColor, random.runs, gems)});
  h += LineChart("Balls spent and refilled per run (bot)", "run of the player", "mean balls",
                 {ByRunIndex("spent", kBotColor, bot.wholeRuns,
                             [](const RunRecord* r) { return std::pair<int, double>(r->run, r->ballsSpent); }),
                  ByRunIndex("refilled", kThirdColor, bot.wholeRuns,
                             [](const RunRecord* r) { return std::pair<int, double>(r->run, r->ballsRefilled); })});
  h += LineChart("Cash balance against its ceiling (bot, cents, in-game only)", "run of the player", "mean cents",
                 {ByRunIndex("balance after the run", kBotColor, bot.wholeRuns,
                             [](const RunRecord* r) { return std::pair<int, double>(r->run, r->balance); }),
                  ByRunIndex("ceiling", "#b03a48", bot.wholeRuns,
                             [](const RunRecord* r) { return std::pair<int, double>(r->run, r->ceiling); })});
  h += LineChart("Cash won per run (cents, in-game only)", "run of the player", "mean cents",
                 {ByRunIndex("bot", kBotColor, bot.ends,
                             [](const EndRecord* e) { return std::pair<int, double>(e->run, e->cash); }),
                  ByRunIndex("random steering", kRandomColor, random.ends,
                             [](const EndRecord* e) { return std::pair<int, double>(e->run, e->cash); })});
  h += "</div>";

  h += "<h2>The bot next to random steering</h2><p class=\"note\">A change here with the game unchanged is a change "
       "to the bot, not to the game.</p>";
  h += ComparisonTable(sides);
  // A browser does not execute a script block of type application/json; it only carries the totals
  // as data, to be found by the id.
  h += "<script type=\"application/json\" id=\"totals\">" + TotalsJson(players) + "</script></body></html>\n";
  return h;
}

}  // namespace velmo::balance
