// The settings store as a player meets it: files, folders and disks in every
// state a phone or desktop can leave them, and what `velmo` does with each.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "scenario/harness/VelmoProcess.h"

namespace velmo::scenario {
namespace {

namespace fs = std::filesystem;

// Starts a run and taps Play: the run takes one ball from the stored count.
constexpr const char* kPlayOnce = "wait 0.5\npress 0.5 0.8\nrelease\nwait 0.5\nquit\n";
// 13 is the 14 balls WriteGoodStore puts in the store less the one that the script's tap spends,
// so finding it shows that the run started from the stored count. It is matched as raw trace text,
// so key and value must stand side by side in this order.
constexpr const char* kTookABall = R"("key":"BallCount","value":13)";

// A store after one run of the game.
void WriteGoodStore(const fs::path& path, const char* journalMode = "WAL") {
  {
    platform::Log log;
    // The inner scope destroys this store before the file is opened again below through plain
    // SQLite.
    platform::PrefsStore store(path.string(), log);
    store.SetInt("Diamond", 193);
    store.SetInt("BallCount", 14);
    store.SetInt("BestDistance", 392);
  }
  // Removing the lock file lets a case start without one and make its own; a missing file is no
  // error here.
  fs::remove(path.string() + ".lock");
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  // WAL mode is recorded in the database file itself, so it outlives this connection. Closing the
  // last connection also folds the log back into the main file, which is why tests can compare the
  // bytes of that one file.
  sqlite3_exec(db, (std::string("PRAGMA journal_mode=") + journalMode).c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// The file names are relative to the scenario folder, so the test must have written play.txt there
// before a run uses these arguments.
std::vector<std::string> Args(const std::string& prefs, std::vector<std::string> more = {}) {
  std::vector<std::string> args = {"--headless", "--seed", "3", "--script", "play.txt", "--trace", "t.jsonl", "--prefs", prefs};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// One row of the table below. The args must hold --prefs followed by a path, because the loop
// takes the element after that flag as the file to watch.
struct Case {
  const char* name;
  std::function<bool(ScenarioFolder&)> make;  // false: this machine does not allow it
  std::vector<std::string> args;
  // In this table 2 goes with a path that is refused as a settings store, and 1 with a real store
  // that is in use or cannot be written.
  int status;
  const char* said;                 // in stderr
  std::vector<std::string> intact;  // files that must keep their bytes
  bool plays = false;               // the run plays on the stored values
};

TEST(VelmoStoreFiles, EachKindOfFileGetsItsStatusAndANamedReasonAndKeepsItsBytes) {
  ScenarioFolder folder("store-files");
  folder.Write("play.txt", kPlayOnce);
  // Declared outside the table because the lock has to outlast the case that takes it: flock holds
  // until the descriptor is closed, after the loop.
  int heldLock = -1;
  const std::vector<Case> cases = {
      {"directory", [](ScenarioFolder& f) { return fs::create_directory(f.Path("dir.db")); }, Args("dir.db"), 2,
       "velmo: --prefs: dir.db is a directory, not a settings file", {}},
      {"FIFO", [](ScenarioFolder& f) { return mkfifo(f.Path("fifo.db").c_str(), 0644) == 0; }, Args("fifo.db"), 2,
       "fifo.db is a FIFO, not a settings file", {}},
      {"device",
       [](ScenarioFolder& f) { return mknod(f.Path("null.db").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
       Args("null.db"), 2, "null.db is a character device, not a settings file", {}},
      {"script as store",
       [](ScenarioFolder& f) { return f.Write("s.txt", kPlayOnce), true; },
       {"--headless", "--prefs", "s.txt", "--script", "s.txt"}, 2,
       "velmo: --script s.txt names the settings store (--prefs)", {"s.txt"}},
      {"trace as store", [](ScenarioFolder& f) { return WriteGoodStore(f.Path("t.db")), true; },
       {"--headless", "--frames", "5", "--prefs", "t.db", "--trace", "./t.db"}, 2,
       "velmo: --trace ./t.db names the settings store (--prefs)", {"t.db"}},
      {"recording as store", [](ScenarioFolder& f) { return WriteGoodStore(f.Path("r.db")), true; },
       {"--headless", "--frames", "5", "--prefs", "r.db", "--record", "r.db"}, 2,
       "velmo: --record r.db names the settings store (--prefs)", {"r.db"}},
      {"trace as the store's log", [](ScenarioFolder& f) { return WriteGoodStore(f.Path("w.db")), true; },
       {"--headless", "--frames", "5", "--prefs", "w.db", "--trace", "w.db-wal"}, 2,
       "--trace w.db-wal names a file of the settings store w.db", {"w.db"}},
      {"second copy of the game",
       [&](ScenarioFolder& f) {
         WriteGoodStore(f.Path("busy.db"));
         // O_CLOEXEC keeps the descriptor out of the programs this test starts, so the test
         // process alone holds the lock while velmo tries for it.
         heldLock = open(f.Path("busy.db.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
         return flock(heldLock, LOCK_EX) == 0;
       },
       Args("busy.db"), 1, "another copy of the game is using the settings store busy.db", {"busy.db"}},
      {"trigger in the store",
       [](ScenarioFolder& f) {
         WriteGoodStore(f.Path("trig.db"));
         sqlite3* db = nullptr;
         sqlite3_open(f.Path("trig.db").c_str(), &db);
         // An UPDATE of any row in prefs would fire this and delete every row. The file must
         // therefore keep its bytes, while the run still plays on the values it read.
         sqlite3_exec(db, "CREATE TRIGGER wipe AFTER UPDATE ON prefs BEGIN DELETE FROM prefs; END;", nullptr, nullptr,
                      nullptr);
         sqlite3_close(db);
         return true;
       },
       Args("trig.db"), 1, "trig.db was read-only in this run (it holds trigger wipe", {"trig.db"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.make(folder)) {
      std::printf("skipped the %s case: this machine does not allow making it (needs root)\n", c.name);
      continue;
    }
    // Read after make has built the files and before velmo runs; bytes[i] belongs to c.intact[i].
    std::vector<std::string> bytes;
    for (const auto& f : c.intact) bytes.push_back(folder.Read(f));
    const std::string prefs = *(std::find(c.args.begin(), c.args.end(), "--prefs") + 1);
    struct stat before {};
    // lstat looks at the path itself and does not follow a link, so a file swapped for a link to
    // it would show up too.
    lstat(folder.Path(prefs).c_str(), &before);

    const VelmoResult r = folder.Run(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_TRUE(Contains(r.err, c.said)) << r.err;
    for (size_t i = 0; i < c.intact.size(); ++i) EXPECT_TRUE(folder.Read(c.intact[i]) == bytes[i]) << c.intact[i];
    struct stat after {};
    ASSERT_EQ(lstat(folder.Path(prefs).c_str(), &after), 0) << prefs << " is gone";
    EXPECT_EQ(after.st_ino, before.st_ino) << prefs << " was replaced";
    // Only the file type is compared, not the permission bits. It backs up the inode check, since
    // a file system may give a deleted file's inode number to a new one.
    EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
    if (c.plays) {
      EXPECT_TRUE(Contains(folder.Read("t.jsonl"), kTookABall)) << "the run did not play on its values";
    }
    // Without this, a later case that plays could find the expected text in the trace of an
    // earlier one.
    fs::remove(folder.Path("t.jsonl"));
  }
  if (heldLock >= 0) close(heldLock);
  for (const auto& e : fs::directory_iterator(folder.Path("")))
    EXPECT_FALSE(Contains(e.path().filename().string(), ".broken-")) << e.path() << ": a file was set aside";
}

// Root is needed to mount; CI runs as root. The mounts live in a private mount
// namespace that ends with the run, so nothing outside it ever changes.
bool CanMountPrivately() { return system("unshare -m true >/dev/null 2>&1") == 0; }

// The text of setUp also steers the test: where it mentions tmpfs, velmo runs on disk/good.db and
// the copy after.db is checked; otherwise the file named by store serves for both.
struct Place {
  const char* name;
  const char* journalMode;
  const char* store;  // where the good store sits, under the folder
  std::string setUp;  // shell lines run in the namespace before velmo, in the folder
};

// The shell that makes the place, runs velmo ("$0" "$@"), then copies the store
// out where the place is a throwaway disk.
std::vector<std::string> InNamespace(const std::string& setUp) {
  // The words after the script become $0 and $@, here velmo and its arguments. With set -e a
  // failed mount stops before velmo starts; set +e then lets a failing velmo reach the copy, and
  // exit $rc hands its status on. The folder disk exists for every place, so where nothing is
  // mounted on it the cp just fails, without effect on the status.
  return {"unshare", "-m", "--propagation", "private", "sh", "-c",
          "set -e\n" + setUp + "\nset +e\n\"$0\" \"$@\"\nrc=$?\n[ -d disk ] && cp disk/good.db after.db\nexit $rc"};
}

TEST(VelmoStoreFiles, UnwritablePlacesPlayOnTheStoredValuesAndEndWithStatusOne) {
  if (!CanMountPrivately()) GTEST_SKIP() << "needs root to mount a read-only folder or a full disk in a private namespace";
  // Read-only mounts are used because root ignores permission bits; a bind mount gets its
  // read-only flag in a second, remounting step. For the full disk the store is copied in first,
  // then yes writes until no room is left; it ends with an error, which || true hides from set -e.
  const std::vector<Place> places = {
      {"read-only folder", "WAL", "ro/good.db", "mount --bind ro ro\nmount -o remount,bind,ro ro"},
      {"read-only file, rollback journal", "DELETE", "rw/good.db",
       "mount --bind rw/good.db rw/good.db\nmount -o remount,bind,ro rw/good.db"},
      {"full disk", "WAL", "full/good.db",
       "mount -t tmpfs -o size=256k tmpfs disk\ncp full/good.db disk/good.db\nyes > disk/fill 2>fill.err || true"},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    ScenarioFolder folder("store-unwritable");
    folder.Write("play.txt", kPlayOnce);
    fs::create_directories(folder.Path(p.store).parent_path());
    fs::create_directories(folder.Path("disk"));
    WriteGoodStore(folder.Path(p.store), p.journalMode);
    // The bytes to hold the store to, taken before any place is mounted over it.
    const std::string bytes = folder.Read(p.store);
    const bool disk = Contains(p.setUp, "tmpfs");
    const std::string prefs = disk ? "disk/good.db" : p.store;

    const VelmoResult r = folder.RunVia(InNamespace(p.setUp), Args(prefs));
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(Contains(r.err, "cannot write settings file " + prefs)) << r.err;
    EXPECT_TRUE(Contains(r.err, "the changes made in it were not saved")) << r.err;
    EXPECT_TRUE(Contains(folder.Read("t.jsonl"), kTookABall)) << "the run did not play on the stored values";
    // The tmpfs vanishes with its namespace, so only the copy made by the shell can be examined
    // afterwards.
    const std::string kept = disk ? "after.db" : p.store;
    EXPECT_TRUE(folder.Read(kept) == bytes) << "the store changed";

    // With room again, the next run starts from the same values and saves.
    const VelmoResult again = folder.Run(Args(kept));
    EXPECT_EQ(again.status, 0) << again.err;
    // The count goes from 14 to 13 once more, not from 13 to 12, because the ball taken in the
    // first run never reached the file.
    EXPECT_TRUE(Contains(folder.Read("t.jsonl"), kTookABall));
    for (const auto& e : fs::recursive_directory_iterator(folder.Path("")))
      EXPECT_FALSE(Contains(e.path().filename().string(), ".broken-")) << e.path() << ": a file was set aside";
  }
}

}  // namespace
}  // namespace velmo::scenario
