// velmo_bench_table: the closing table of `velmo bench`.
//   velmo_bench_table --counted       the benchmarks --instructions runs under callgrind
//   velmo_bench_table DIR             the table from DIR/*.json (Google Benchmark's output)
//                                     and DIR/instructions (lines "benchmark Ir"), if any;
//                                     status 1 when a benchmark there reported an error

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "table/FigureTable.h"

namespace {

using velmo::bench::Results;

std::string BaseName(std::string name) {
  if (auto at = name.find("/iterations:"); at != std::string::npos) name.erase(at);
  if (auto at = name.find("/manual_time"); at != std::string::npos) name.erase(at);
  return name;
}

double ToNanoseconds(double value, const std::string& unit) {
  if (unit == "us") return value * 1e3;
  if (unit == "ms") return value * 1e6;
  if (unit == "s") return value * 1e9;
  return value;
}

// Reads one binary's report into `results`; false when a benchmark in it
// reported an error (Google Benchmark still ends such a binary with status 0),
// which is named on stderr and left out of the table.
bool ReadJson(const std::filesystem::path& file, Results& results) {
  std::ifstream in(file);
  const auto doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.contains("benchmarks")) {
    std::fprintf(stderr, "velmo bench: %s is not a benchmark report; left out\n", file.c_str());
    return true;
  }
  bool ok = true;
  for (const auto& b : doc["benchmarks"]) {
    if (b.value("run_type", "iteration") != "iteration") continue;
    if (b.value("error_occurred", false)) {
      std::fprintf(stderr, "velmo bench: %s failed: %s\n", b.value("name", "?").c_str(),
                   b.value("error_message", "no message").c_str());
      ok = false;
      continue;
    }
    auto& r = results[BaseName(b.value("name", ""))];
    r.realTimeNs = ToNanoseconds(b.value("real_time", 0.0), b.value("time_unit", "ns"));
    r.iterations = b.value("iterations", 0.0);
    for (const auto& [key, value] : b.items())
      if (value.is_number() && key != "real_time" && key != "cpu_time" && key != "iterations" &&
          key != "repetitions" && key != "repetition_index" && key != "threads" && key != "family_index" &&
          key != "per_family_instance_index")
        r.counters[key] = value.get<double>();
  }
  return ok;
}

void ReadInstructions(const std::filesystem::path& file, Results& results) {
  std::ifstream in(file);
  std::string name;
  double total = 0;
  while (in >> name >> total) {
    auto it = results.find(name);
    if (it != results.end() && it->second.iterations > 0) it->second.instructions = total / it->second.iterations;
  }
}

// A '|' inside a cell would end it, even inside backticks.
std::string Cell(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '|') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--counted") == 0) {
    for (const auto& line : velmo::bench::CountedBenchmarks()) std::printf("%s\n", line.c_str());
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: velmo_bench_table --counted | DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  Results results;
  bool ok = true;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().extension() == ".json") ok = ReadJson(entry.path(), results) && ok;
  if (std::filesystem::exists(dir / "instructions")) ReadInstructions(dir / "instructions", results);

  std::printf("\n| figure | value | aim | command |\n|---|---|---|---|\n");
  for (const auto& f : velmo::bench::Figures())
    if (auto value = f.value(results))
      std::printf("| %s | %s | %s | `%s` |\n", Cell(f.name).c_str(), Cell(*value).c_str(), Cell(f.aim).c_str(),
                  Cell(f.command).c_str());
  return ok ? 0 : 1;
}
