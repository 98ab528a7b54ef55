// scripts/bench on a build folder of stand-in benchmark binaries: which
// binaries it starts and how, its exit statuses, and the closing table it
// makes from their reports.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace velmo::test {
namespace {

// A stand-in for one Google Benchmark binary: it lists its benchmarks, and
// runs the ones its filter selects by writing their report (each "NAME=US",
// its time per iteration in microseconds) and ending with `status`. `error`
// names a benchmark that reports an error, as SkipWithError does; one that
// `crashes` ends at once, whatever it is asked.
struct Stand {
  std::string name;
  std::vector<std::string> benchmarks;
  int status = 0;
  std::string error;
  bool crashes = false;
};

constexpr const char* kStandScript = R"sh(
[ -z "$CRASH" ] || { echo "Segmentation fault" >&2; exit 139; }
filter=. out= list=0
for arg; do
  case $arg in
    --benchmark_list_tests) list=1 ;;
    --benchmark_filter=*) filter=${arg#*=} ;;
    --benchmark_out=*) out=${arg#*=} ;;
  esac
done
chosen=()
for b in $BENCHMARKS; do [[ ${b%=*} =~ $filter ]] && chosen+=("$b"); done
if [ $list = 1 ]; then for b in "${chosen[@]}"; do echo "${b%=*}"; done; exit 0; fi
echo "bounded=${VELMO_BOUNDED:-} $*" >"$(dirname "$0")/../calls/$(basename "$0")"
{
  echo '{"benchmarks": ['
  sep=
  for b in "${chosen[@]}"; do
    extra=
    [ "${b%=*}" = "$ERROR" ] && extra=', "error_occurred": true, "error_message": "messages were lost"'
    echo "$sep{\"name\": \"${b%=*}\", \"run_type\": \"iteration\", \"iterations\": 10, \"real_time\": ${b#*=}, \"time_unit\": \"us\"$extra}"
    sep=,
  done
  echo ']}'
} >"$out"
exit $STATUS
)sh";

// A build folder as scripts/bench reads it: bench/ with the stand-ins and
// tools/ with the real closing table.
class StandBuild {
 public:
  explicit StandBuild(const std::vector<Stand>& stands) {
    namespace fs = std::filesystem;
    for (const char* d : {"bench", "tools", "calls"}) fs::create_directories(dir_.File(d));
    fs::create_symlink(VELMO_BENCH_TABLE, dir_.File("tools/velmo_bench_table"));
    for (const Stand& s : stands) {
      std::string benchmarks;
      for (const std::string& b : s.benchmarks) benchmarks += b + " ";
      const std::string file = dir_.File("bench/" + s.name);
      WriteFileBytes(file, "#!/usr/bin/env bash\nBENCHMARKS='" + benchmarks + "'\nSTATUS=" + std::to_string(s.status) +
                               "\nERROR='" + s.error + "'\nCRASH=" + (s.crashes ? "1" : "") + kStandScript);
      fs::permissions(file, fs::perms::owner_all);
    }
  }

  // scripts/bench ARGS on this folder: its status, and its output (both streams).
  int Bench(const std::string& args, std::string& output) const {
    const std::string log = dir_.File("log.txt");
    const std::string command = "env -u VELMO_BOUNDED VELMO_BENCH_BUILD=" + dir_.path() + " " + VELMO_BENCH_SCRIPT +
                                " " + args + " >" + log + " 2>&1";
    const int status = std::system(command.c_str());
    output = ReadFileBytes(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // How the stand-in was last started ("bounded=... ARGS"), empty when it was not.
  std::string Call(const std::string& stand) const { return ReadFileBytes(dir_.File("calls/" + stand)); }

 private:
  TempDir dir_;
};

struct Case {
  const char* what;
  std::vector<Stand> stands;
  std::string args;
  int status;
  std::vector<std::string> said;        // in the output
  std::vector<std::string> started;     // stand-ins that ran their benchmarks
  std::vector<std::string> notStarted;  // stand-ins that did not
};

TEST(BenchScript, StartsWhatItsFilterSelectsAndEndsWithTheStatusOfWhatRan) {
  const Stand a{"a_bench", {"BM_Alpha=2", "BM_Beta=3"}};
  const Stand b{"b_bench", {"BM_Gamma=1"}};
  Stand failing = b;
  failing.status = 1;
  Stand erring = a;
  erring.error = "BM_Beta";
  Stand crashing = a;
  crashing.crashes = true;
  const std::vector<Case> cases = {
      {"every binary runs", {a, b}, "", 0, {"== a_bench", "== b_bench", "| figure | value | aim | command |"},
       {"a_bench", "b_bench"}, {}},
      {"a binary that fails", {a, failing}, "", 1, {"b_bench ended with status 1", "| figure |"}, {"a_bench", "b_bench"},
       {}},
      {"a benchmark that reports an error", {erring, b}, "", 1, {"BM_Beta failed: messages were lost", "| figure |"},
       {"a_bench", "b_bench"}, {}},
      {"a binary that does not start", {crashing, b}, "", 1, {"a_bench does not start", "Segmentation fault"},
       {"b_bench"}, {}},
      {"a filter one binary matches", {a, b}, "Gamma", 0, {"== b_bench"}, {"b_bench"}, {"a_bench"}},
      {"a filter nothing matches", {a, b}, "Delta", 2, {"no benchmark matches 'Delta'"}, {}, {"a_bench", "b_bench"}},
      {"one binary", {a, b}, "--binary a_bench", 0, {"== a_bench"}, {"a_bench"}, {"b_bench"}},
      {"a binary not built", {a}, "--binary c_bench", 2, {"bench/c_bench is not built"}, {}, {"a_bench"}},
      {"--binary without a name", {a}, "--binary", 2, {"--binary needs a name"}, {}, {"a_bench"}},
      {"two filters", {a}, "Alpha Beta", 2, {"one FILTER only"}, {}, {"a_bench"}},
      {"an unknown flag", {a}, "--fast", 2, {"unknown flag '--fast'"}, {}, {"a_bench"}},
      {"both forms at once", {a}, "--brief --instructions", 2, {"do not go together"}, {}, {"a_bench"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const StandBuild build(c.stands);
    std::string output;
    EXPECT_EQ(build.Bench(c.args, output), c.status) << output;
    for (const std::string& s : c.said) EXPECT_NE(output.find(s), std::string::npos) << s << "\n" << output;
    for (const std::string& s : c.started) EXPECT_NE(build.Call(s), "") << s;
    for (const std::string& s : c.notStarted) EXPECT_EQ(build.Call(s), "") << s;
  }
}

TEST(BenchScript, TheBriefFormBoundsEveryBenchmarkAndTheTimedFormDoesNot) {
  const StandBuild build({Stand{"a_bench", {"BM_Alpha=2"}}});
  std::string output;
  ASSERT_EQ(build.Bench("--brief --binary a_bench", output), 0) << output;
  EXPECT_EQ(build.Call("a_bench").rfind("bounded=1 ", 0), 0u) << build.Call("a_bench");
  EXPECT_NE(build.Call("a_bench").find("--benchmark_min_time=0"), std::string::npos) << build.Call("a_bench");
  ASSERT_EQ(build.Bench("", output), 0) << output;
  EXPECT_EQ(build.Call("a_bench").rfind("bounded= ", 0), 0u) << build.Call("a_bench");
  EXPECT_EQ(build.Call("a_bench").find("--benchmark_min_time"), std::string::npos) << build.Call("a_bench");
}

// The brief form checks what --instructions needs without valgrind: every
// counted benchmark in its binary, and a function named *Counted* there.
TEST(BenchScript, TheBriefFormFailsWhereACountedBenchmarkOrItsMarkerIsMissing) {
  const TempDir scratch;
  const std::string list = scratch.File("counted.txt");
  ASSERT_EQ(std::system((std::string(VELMO_BENCH_TABLE) + " --counted >" + list).c_str()), 0);
  std::istringstream lines(ReadFileBytes(list));
  std::string binary, benchmark;
  Stand all{"", {}};
  while (lines >> binary >> benchmark) {
    all.name = binary;
    all.benchmarks.push_back(benchmark + "=1");
  }
  ASSERT_GE(all.benchmarks.size(), 2u);
  Stand short1 = all;
  const std::string dropped = short1.benchmarks.back().substr(0, short1.benchmarks.back().find('='));
  short1.benchmarks.pop_back();

  std::string output;
  // A stand-in is a script: every benchmark is there, but no function at all.
  EXPECT_EQ(StandBuild({all}).Bench("--brief --binary " + all.name, output), 1) << output;
  EXPECT_NE(output.find(all.name + " has no function named *Counted*"), std::string::npos) << output;
  EXPECT_EQ(StandBuild({short1}).Bench("--brief --binary " + all.name, output), 1) << output;
  EXPECT_NE(output.find(all.name + " has no benchmark " + dropped), std::string::npos) << output;
}

TEST(BenchScript, TheTableGivesEachFigureFromItsBenchmarksAndLeavesOutOnesThatFailed) {
  const Stand track{"track_bench", {"BM_TrackFrameAtPieceLimit=12", "BM_TrackBareBulletStep=4"}};
  std::string output;
  ASSERT_EQ(StandBuild({track}).Bench("", output), 0) << output;
  EXPECT_NE(output.find("| game frame at the 12-piece limit / bare Bullet step, time | 3.00x (12.0 / 4.0 us) |"),
            std::string::npos)
      << output;

  Stand erring = track;
  erring.error = "BM_TrackBareBulletStep";
  ASSERT_EQ(StandBuild({erring}).Bench("", output), 1) << output;
  EXPECT_NE(output.find("BM_TrackBareBulletStep failed"), std::string::npos) << output;
  EXPECT_EQ(output.find("bare Bullet step, time |"), std::string::npos) << "a ratio over a failed benchmark\n" << output;
}

}  // namespace
}  // namespace velmo::test
