/*
 * Stores a player's records as lines of JSON, reads them back, and adds up ends into totals.
 * WriteRecords and ReadRecords are a pair: the "kind" of a line says which record it holds, and
 * keys must match on both sides. TotalsOf adds up records in memory and ReadTraceTotals a trace
 * file, both with the same keys, so that their results can be compared.
 */
#include "balance/RunRecords.h"

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace velmo::balance {

using nlohmann::json;

void WriteRecords(const std::string& path, const PlayerRecords& r) {
  std::ofstream out(path);
  out << json{{"kind", "player"}, {"seed", r.seed}, {"steering", SteeringName(r.steering)}}.dump() << '\n';
  for (const EndRecord& e : r.ends)
    out << json{{"kind", "end"},   {"run", e.run},   {"distance", e.distance}, {"gems", e.gems}, {"cash", e.cash},
                {"time", e.time},  {"end", e.end},   {"wave", e.wave},         {"level", e.level},
                {"piece", e.piece}}
               .dump()
        << '\n';
  for (const SpeedRecord& x : r.speeds)
    out << json{{"kind", "speed"}, {"run", x.run}, {"until", x.until}, {"speed", x.speed}, {"pace", x.pace}}.dump()
        << '\n';
  for (const RunRecord& x : r.runs)
    out << json{{"kind", "run"},         {"run", x.run},         {"spent", x.ballsSpent},
                {"refilled", x.ballsRefilled}, {"balance", x.balance}, {"ceiling", x.ceiling}}
               .dump()
        << '\n';
  // A stream that failed stays failed, so one check after the last line covers the opening as
  // well.
  if (!out) throw std::runtime_error(path + " cannot be written");
}

namespace {

// Calls fn with each line of the file that holds `part`, parsed; a line that
// does not parse, or that fn cannot read, names the file and line.
void ForEachJsonLine(const std::string& path, const std::string& part, const std::function<void(const json&)>& fn) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + " cannot be read");
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Counts skipped lines too, so the number in an error is the line's place in the file.
    ++number;
    // A plain text search, so lines of no interest are not parsed.
    if (line.find(part) == std::string::npos) continue;
    try {
      fn(json::parse(line));
    } catch (const json::exception& e) {
      throw std::runtime_error(path + ":" + std::to_string(number) + ": " + e.what());
    }
  }
}

}  // namespace

PlayerRecords ReadRecords(const std::string& path) {
  PlayerRecords r;
  ForEachJsonLine(path, "\"kind\"", [&](const json& j) {
    const std::string kind = j.at("kind");
    if (kind == "player") {
      r.seed = j.at("seed");
      for (Steering s : kSteerings)
        if (j.at("steering") == SteeringName(s)) r.steering = s;
    } else if (kind == "end") {
      // Values go in by position, so this order must follow the fields of EndRecord; the same
      // holds for the two records below.
      r.ends.push_back({j.at("run"), j.at("distance"), j.at("gems"), j.at("cash"), j.at("time"), j.at("end"),
                        j.at("wave"), j.at("level"), j.at("piece")});
    } else if (kind == "run") {
      r.runs.push_back({j.at("run"), j.at("spent"), j.at("refilled"), j.at("balance"), j.at("ceiling")});
    } else if (kind == "speed") {
      r.speeds.push_back({j.at("run"), j.at("until"), j.at("speed"), j.at("pace")});
    }
  });
  return r;
}

TraceTotals TotalsOf(const std::vector<EndRecord>& ends) {
  TraceTotals t;
  for (const EndRecord& e : ends) {
    ++t.records;
    t.distance += e.distance;
    t.gems += e.gems;
    t.cash += e.cash;
    ++t.ends[e.end];
    // Piece and end share one key: piece "x" ended by "Falling" counts under "x Falling".
    ++t.pieces[e.piece + " " + e.end];
  }
  return t;
}

TraceTotals ReadTraceTotals(const std::string& path) {
  TraceTotals t;
  // The filter matches only JSON written without spaces around the colon. In a trace, a "run" line
  // carries the figures of one end, not the balls and balance of a "run" line from WriteRecords.
  ForEachJsonLine(path, "\"kind\":\"run\"", [&](const json& j) {
    // The text searched for may also sit deeper inside another kind of line, so the parsed kind
    // decides.
    if (j.at("kind") != "run") return;
    ++t.records;
    t.distance += j.at("distance").get<int64_t>();
    t.gems += j.at("gems").get<int64_t>();
    t.cash += j.at("cash").get<int64_t>();
    const std::string end = j.at("end");
    ++t.ends[end];
    ++t.pieces[j.at("piece").get<std::string>() + " " + end];
  });
  return t;
}

}  // namespace velmo::balance
