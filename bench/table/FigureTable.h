#pragma once
// The figures `velmo bench` closes with: each one computed from the results of
// one run (Google Benchmark's JSON, callgrind's instruction counts), with the
// aim it is held to and the command that makes it.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmo::bench {

// One benchmark's result, by its name without the "/iterations:N" suffix.
struct BenchResult {
  double realTimeNs = 0;
  double iterations = 0;
  std::map<std::string, double> counters;
  std::optional<double> instructions;  // per iteration, when counted under callgrind
};
using Results = std::map<std::string, BenchResult>;

struct Figure {
  std::string name;
  std::string aim;
  std::string command;
  std::function<std::optional<std::string>(const Results&)> value;
};

const std::vector<Figure>& Figures();

// The benchmarks whose counted stretch `--instructions` measures, as "binary benchmark".
const std::vector<std::string>& CountedBenchmarks();

}  // namespace velmo::bench
