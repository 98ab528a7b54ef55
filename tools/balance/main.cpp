// `velmo balance`: plays the bot's runs (and random steering's and no
// steering's, to compare) for every seed, one process per seed and steering on every core, checks
// every player's records against its trace, and writes the report.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "balance/BalanceOptions.h"
#include "balance/Difficulty.h"
#include "balance/Report.h"
#include "balance/RunRecords.h"
#include "balance/Worker.h"
#include "balance/WorkerPool.h"

namespace velmo::balance {
namespace {

// The folder the workers write into: kept where asked, else made and removed here.
class WorkFolder {
 public:
  explicit WorkFolder(const std::string& keep) {
    if (!keep.empty()) {
      path_ = keep;
      // Every player is a new one: a store left by an earlier report would make it an old one.
      std::error_code ec;
      if (std::filesystem::exists(path_, ec) && !std::filesystem::is_empty(path_, ec))
        throw std::invalid_argument("--keep " + keep + ": the folder holds an earlier report's players; name an empty or new one");
      std::filesystem::create_directories(path_);
      return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "velmo-balance-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder can be made for the players");
    path_ = pattern;
    owned_ = true;
  }
  ~WorkFolder() {
    std::error_code ec;
    if (owned_) std::filesystem::remove_all(path_, ec);
  }
  std::string Player(uint64_t seed, Steering s) const {
    return (path_ / (std::string(SteeringName(s)) + "-" + std::to_string(seed))).string();
  }

 private:
  std::filesystem::path path_;
  bool owned_ = false;
};

int Orchestrate(const BalanceOptions& o) {
  WorkFolder work(o.keep);
  std::vector<WorkerJob> jobs;
  for (uint64_t seed = o.firstSeed; seed <= o.lastSeed; ++seed)
    for (Steering s : kSteerings)
      jobs.push_back({WorkerArgs(o, seed, s, work.Player(seed, s)), work.Player(seed, s)});
  const int parallel = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::fprintf(stderr, "velmo balance: %zu players (seeds %llu..%llu: the bot, random steering, no steering), %d runs each, "
               "%d at once\n",
               jobs.size(), static_cast<unsigned long long>(o.firstSeed), static_cast<unsigned long long>(o.lastSeed),
               o.runs, parallel);
  RunJobs(jobs, parallel);

  std::vector<PlayerRecords> players;
  for (const WorkerJob& job : jobs) {
    if (job.status != 0) {
      std::ifstream err(job.folder + "/err.txt");
      std::string why((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
      std::fprintf(stderr, "velmo balance: the player in %s failed (status %d)\n%s", job.folder.c_str(), job.status,
                   why.c_str());
      return 1;
    }
    PlayerRecords p = ReadRecords(job.folder + "/runs.jsonl");
    // The report counts what the trace says happened, no more and no less.
    const TraceTotals fromTrace = ReadTraceTotals(job.folder + "/trace.jsonl");
    if (!(TotalsOf(p.ends) == fromTrace)) {
      std::fprintf(stderr, "velmo balance: the records of %s do not add up to its trace's %d run records\n",
                   job.folder.c_str(), fromTrace.records);
      return 1;
    }
    players.push_back(std::move(p));
  }
  const std::filesystem::path out(o.out);
  if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path());
  std::ofstream page(out);
  page << ReportPage(o, players);
  if (!page) throw std::runtime_error(o.out + " cannot be written");
  for (const Table& table : DifficultyTables(players)) std::printf("%s\n", TableText(table).c_str());
  std::printf("velmo balance: %s\n", o.out.c_str());
  return 0;
}

}  // namespace
}  // namespace velmo::balance

int main(int argc, char** argv) {
  using namespace velmo::balance;
  try {
    const BalanceOptions o = ParseBalanceOptions(std::vector<std::string_view>(argv + 1, argv + argc));
    return o.worker ? RunWorker(o) : Orchestrate(o);
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "velmo balance: %s\n%s", e.what(), BalanceUsage().c_str());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velmo balance: %s\n", e.what());
    return 1;
  }
}
