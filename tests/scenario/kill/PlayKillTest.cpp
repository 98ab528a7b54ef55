#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "scenario/storecheck/StoredState.h"
#include "platform/prefs/PrefsStore.h"
#include "scenario/harness/VelmoProcess.h"

namespace velmo::scenario {
namespace {

namespace fs = std::filesystem;

// A player's session: play, steer, pause the app, back out, play again.
constexpr const char* kSession = R"(wait 0.3
press 0.5 0.8
release
drag 0.3 0.7 0.7 0.7 0.5
drag 0.7 0.7 0.2 0.7 0.5
app-pause on
wait 0.1
app-pause off
key back
wait 0.2
key back
wait 8
press 0.5 0.8
release
wait 8
)";

// SIGKILL at a random moment of a bot or scripted session, then the next
// session starts on the same store: the file is sound and holds the values of
// one whole frame no more than PrefsStore::kMaxLagFrames before the last frame
// the trace shows (all of them when the session ended by itself).
TEST(PlayKill, KilledAtRandomTheStoreKeepsWhatItPromisedAndTheGamePlaysOn) {
  const int kills = Bounded() ? 200 : 1000;
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  ScenarioFolder folder("play-kill");
  folder.Write("session.txt", kSession);
  const std::vector<std::vector<std::string>> modes = {
      {"--autoplay", "--runs", "30", "--attribution", "organic"},
      {"--autoplay", "--runs", "30", "--attribution", "non-organic"},
      {"--script", "session.txt"},
  };
  Values before;
  int killed = 0;
  int64_t worstLag = 0;
  for (int k = 0; k < kills; ++k) {
    SCOPED_TRACE("kill " + std::to_string(k));
    std::vector<std::string> args = {"--headless", "--seed", std::to_string(random()), "--prefs", "store.db",
                                     "--trace", "t.jsonl"};
    const auto& mode = modes[static_cast<size_t>(k) % modes.size()];
    args.insert(args.end(), mode.begin(), mode.end());
    const auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(20'000, 700'000)(random));
    const VelmoResult r = folder.RunKilledAfter(args, delay);
    if (r.killed) ++killed;
    else ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.err.find("cannot read settings file"), std::string::npos) << r.err;
    // Killed before it made its store (a slow start on a busy machine): the next session starts afresh.
    if (r.killed && !std::filesystem::exists(folder.Path("store.db"))) continue;

    const TraceWrites trace = ReadTraceWrites(folder.Path("t.jsonl").string());
    std::string error;
    const Values stored = ReadStoreFile(folder.Path("store.db").string(), &error);
    ASSERT_EQ(error, "");
    const auto last = static_cast<int64_t>(trace.lastFrame);
    const int64_t slack = platform::PrefsStore::kMaxLagFrames + 2;
    const int64_t from = !r.killed ? last : std::max<int64_t>(last - slack, -1);
    int64_t matched = 0;
    ASSERT_EQ(MatchesAFrame(before, trace, from, last, stored, &matched), "")
        << (r.killed ? "killed" : "ended") << " after " << delay.count() << " us";
    worstLag = std::max(worstLag, last - matched);
    before = stored;
  }
  for (const auto& e : fs::directory_iterator(folder.Path("")))
    EXPECT_EQ(e.path().filename().string().find(".broken-"), std::string::npos) << e.path();
  std::printf("%d sessions, %d killed mid-run; the store was at most %lld frames behind the trace's last frame\n",
              kills, killed, static_cast<long long>(worstLag));
}

}  // namespace
}  // namespace velmo::scenario
