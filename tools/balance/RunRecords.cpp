#include "balance/RunRecords.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace velmo::balance {

using nlohmann::json;

void WriteRecords(const std::string& path, const PlayerRecords& r) {
  std::ofstream out(path);
  out << json{{"kind", "player"}, {"seed", r.seed}, {"steering", SteeringName(r.steering)}}.dump() << '\n';
  for (const EndRecord& e : r.ends)
    out << json{{"kind", "end"},   {"run", e.run},   {"distance", e.distance}, {"gems", e.gems}, {"cash", e.cash},
                {"time", e.time},  {"end", e.end},   {"wave", e.wave},         {"piece", e.piece}}
               .dump()
        << '\n';
  for (const RunRecord& x : r.runs)
    out << json{{"kind", "run"},         {"run", x.run},         {"spent", x.ballsSpent},
                {"refilled", x.ballsRefilled}, {"balance", x.balance}, {"ceiling", x.ceiling}}
               .dump()
        << '\n';
  if (!out) throw std::runtime_error(path + " cannot be written");
}

PlayerRecords ReadRecords(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + " cannot be read");
  PlayerRecords r;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    try {
      const json j = json::parse(line);
      const std::string kind = j.at("kind");
      if (kind == "player") {
        r.seed = j.at("seed");
        r.steering = j.at("steering") == "bot" ? Steering::Bot : Steering::Random;
      } else if (kind == "end") {
        r.ends.push_back({j.at("run"), j.at("distance"), j.at("gems"), j.at("cash"), j.at("time"), j.at("end"),
                          j.at("wave"), j.at("piece")});
      } else if (kind == "run") {
        r.runs.push_back({j.at("run"), j.at("spent"), j.at("refilled"), j.at("balance"), j.at("ceiling")});
      }
    } catch (const json::exception& e) {
      throw std::runtime_error(path + ":" + std::to_string(number) + ": " + e.what());
    }
  }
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
  }
  return t;
}

TraceTotals ReadTraceTotals(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + " cannot be read");
  TraceTotals t;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (line.find("\"kind\":\"run\"") == std::string::npos) continue;
    try {
      const json j = json::parse(line);
      if (j.at("kind") != "run") continue;
      ++t.records;
      t.distance += j.at("distance").get<int64_t>();
      t.gems += j.at("gems").get<int64_t>();
      t.cash += j.at("cash").get<int64_t>();
      ++t.ends[j.at("end").get<std::string>()];
    } catch (const json::exception& e) {
      throw std::runtime_error(path + ":" + std::to_string(number) + ": " + e.what());
    }
  }
  return t;
}

}  // namespace velmo::balance
