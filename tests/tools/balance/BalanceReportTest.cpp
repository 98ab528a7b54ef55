/*
 * Runs the balance report program as a child process and checks its page and its printed output.
 * The first test has it keep its players' traces, adds up their run records with AddTrace, and
 * compares the sums with the JSON totals embedded in the page. The second gives it arguments it
 * must refuse. Everything is written under a TempDir, and the log is replaced at each call of
 * Balance.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace velmo::test {
namespace {

// Returns the program's exit status, or -1 when it did not exit normally, such as when a signal
// ended it. The arguments are shell text, and both output streams go to log.
int Balance(const std::string& args, const std::string& log) {
  const int status = std::system((std::string(VELMO_BALANCE_BINARY) + " " + args + " >" + log + " 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The "run" records of one trace, summed as the report sums them.
struct Sums {
  int64_t records = 0, distance = 0, gems = 0, cash = 0;
  std::map<std::string, int64_t> ends;
  std::map<std::string, int64_t> pieces;  // "PIECE END"
};

void AddTrace(Sums& sums, const std::string& path) {
  // Depends on the order of the fields in a record; lines that do not match are passed over. The
  // groups are distance, gems, cash, end and piece.
  static const std::regex record(
      R"re("kind":"run","distance":(\d+),"gems":(\d+),"cash":(\d+),"time":[\d.]+,"end":"(\w+)","level":\d+,"piece":"(\w+)")re");
  std::istringstream in(ReadFileBytes(path));
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, record)) continue;
    ++sums.records;
    sums.distance += std::stoll(m[1]);
    sums.gems += std::stoll(m[2]);
    sums.cash += std::stoll(m[3]);
    ++sums.ends[m[4]];
    // The record names the end before the piece, while the key puts the piece first, so groups 5
    // and 4 swap places.
    ++sums.pieces[m[5].str() + " " + m[4].str()];
  }
}

// The bounded form CI makes: every count on the page adds up to the run
// records of the players' own traces, and the page needs nothing from outside.
TEST(BalanceReport, TheReportsTotalsEqualTheRunRecordsOfTheSameSeeds) {
  TempDir dir;
  const std::string page = dir.File("report.html");
  // Seeds 3..4 take in both ends, so each steering leaves two traces, such as
  // players/bot-3/trace.jsonl and players/bot-4/trace.jsonl.
  ASSERT_EQ(Balance("--runs 2 --seeds 3..4 --max-run-seconds 20 --jobs 4 --keep " + dir.File("players") + " --out " + page,
                dir.File("log.txt")),
            0)
      << ReadFileBytes(dir.File("log.txt"));
  const std::string html = ReadFileBytes(page);
  std::smatch m;
  // The dot does not match a line break in this regex syntax, so the totals have to stand on one
  // line of the page.
  ASSERT_TRUE(std::regex_search(html, m, std::regex(R"(<script type="application/json" id="totals">(.*?)</script>)")));
  const nlohmann::json totals = nlohmann::json::parse(m[1].str());

  for (const std::string steering : {"bot", "random", "idle"}) {
    Sums sums;
    for (int seed : {3, 4}) AddTrace(sums, dir.File("players/" + steering + "-" + std::to_string(seed) + "/trace.jsonl"));
    const nlohmann::json& t = totals.at(steering);
    EXPECT_GE(sums.records, 4) << steering << ": two runs for each of two seeds end at least once each";
    EXPECT_EQ(t.at("records"), sums.records) << steering;
    EXPECT_EQ(t.at("distance"), sums.distance) << steering;
    EXPECT_EQ(t.at("gems"), sums.gems) << steering;
    EXPECT_EQ(t.at("cash"), sums.cash) << steering;
    for (const auto& [end, count] : sums.ends) EXPECT_EQ(t.at("ends").at(end), count) << steering << " " << end;
    // Compares the whole map, so a pair missing on either side fails as well as a wrong count.
    EXPECT_EQ(t.at("pieces"), nlohmann::json(sums.pieces)) << steering;
  }
  const std::string log = ReadFileBytes(dir.File("log.txt"));
  // These headings must appear in the page and in the printed log; the parts listed after them are
  // looked for in the page only.
  for (const char* table : {"The bot's first life of each run, by level", "The bot's deaths by piece kind",
                            "where the first life ends: the first dodge", "The bot's speed by time of play"}) {
    EXPECT_NE(html.find(table), std::string::npos) << table;
    EXPECT_NE(log.find(table), std::string::npos) << "printed too: " << table << "\n" << log;
  }
  for (const char* part : {"Runs still going, by distance", "Runs that reached each speed wave",
                           "Deaths per piece kind", "Deaths per speed wave", "Which end", "Gems per run",
                           "Balls spent and refilled", "Cash balance against its ceiling", "random steering"})
    EXPECT_NE(html.find(part), std::string::npos) << part;
  // Searches the entire text, so even an inline data image would fail here.
  EXPECT_EQ(html.find("src="), std::string::npos) << "the page loads nothing";
  EXPECT_EQ(html.find("href="), std::string::npos) << "the page links nothing";
}

TEST(BalanceReport, ABadFlagStopsWithItsNameAndTheUsage) {
  TempDir dir;
  // Players kept from an earlier report would not be new ones: their folder is refused, and left as it is.
  std::filesystem::create_directories(dir.File("kept/bot-1"));
  { std::ofstream(dir.File("kept/bot-1/prefs.db")) << "earlier"; }
  struct Case {
    std::string args, named;
  };
  // Each case must end with status 2, show the usage and name its own fault: 5..2 runs backwards,
  // 0 runs is too few, --colour is no known flag, and the kept folder already holds a player.
  for (const Case& c : {Case{"--seeds 5..2", "--seeds"}, Case{"--runs 0", "--runs"}, Case{"--colour red", "--colour"},
                        Case{"--keep " + dir.File("kept"), "earlier report's players"}}) {
    EXPECT_EQ(Balance(c.args, dir.File("log.txt")), 2) << c.args;
    const std::string log = ReadFileBytes(dir.File("log.txt"));
    EXPECT_NE(log.find("usage: velmo balance"), std::string::npos) << log;
    EXPECT_NE(log.find(c.named), std::string::npos) << log;
  }
  EXPECT_EQ(ReadFileBytes(dir.File("kept/bot-1/prefs.db")), "earlier");
}

}  // namespace
}  // namespace velmo::test
