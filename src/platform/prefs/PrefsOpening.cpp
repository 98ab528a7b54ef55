/*
 * Turns a settings path into an opened store, or throws when the path must be refused. Run makes
 * the folder, checks the kinds of the file and its companions, takes the lock, then looks at the
 * header; the first trouble found picks the branch. Only the branches that run with the lock held
 * may open the file for writing or move it aside. They all fill the same out_, which Run moves to
 * the caller with the lock inside it.
 */
#include "platform/prefs/PrefsOpening.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/prefs/BrokenFileAside.h"
#include "platform/prefs/PrefsFileKind.h"
#include "platform/prefs/PrefsStore.h"

namespace velmo::platform {
namespace {

// How long another process may hold the file before the game gives up on it.
constexpr auto kLockPatience = std::chrono::seconds(5);
// The deadline is checked only after an attempt returns, so the whole wait can run somewhat past
// kLockPatience.
constexpr int kBusyStepMs = 1000;
// The writer's wait on a lock during play; a failed commit is retried later.
constexpr int kWriterBusyMs = 2000;

// Good for a single Run, which moves out_ away. It borrows path and log, so it must not outlive
// them.
class Opening {
 public:
  Opening(const std::string& path, Log& log) : path_(path), log_(log) {}
  OpenedPrefs Run();

 private:
  void OpenForWriting();
  void StartFresh(const std::string& why);
  void StartReadOnly(const std::string& why);
  [[noreturn]] void RefuseLocked(const std::string& why) const;

  const std::string& path_;
  Log& log_;
  OpenedPrefs out_;
};

OpenedPrefs Opening::Run() {
  const std::filesystem::path parent = std::filesystem::path(path_).parent_path();
  if (!parent.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    if (ec) throw std::runtime_error("prefs: cannot create folder " + parent.string() + ": " + ec.message());
  }
  // Tested before the lock is taken, so a refused path gets no .lock file beside it.
  if (const std::string what = NotARegularFile(path_); !what.empty())
    throw PrefsRefused(PrefsRefused::Reason::NotAFile, path_ + " is " + what + ", not a settings file");
  // SQLite opens its write-ahead log and shared memory under these names by itself, so they are
  // checked before it is given the path.
  for (const char* companion : {"-wal", "-shm"}) {
    if (const std::string what = NotARegularFile(path_ + companion); !what.empty()) {
      StartReadOnly(path_ + companion + " is " + what + ", not SQLite's own file");
      // out_ is a member, so a plain return would try to copy it, and its unique_ptr and lock
      // cannot be copied.
      return std::move(out_);
    }
  }
  std::string why;
  // Taken straight into out_, so the lock travels with the result and lasts as long as the store
  // that keeps it.
  switch (out_.lock.Take(path_ + ".lock", &why)) {
    case PrefsLock::Outcome::HeldElsewhere:
      throw PrefsRefused(PrefsRefused::Reason::InUse, "another copy of the game is using the settings store " + path_ +
                                                          " (it holds " + path_ + ".lock)");
    case PrefsLock::Outcome::Unavailable:
      // Without the lock a second copy could write over this one's values.
      StartReadOnly(why);
      return std::move(out_);
    case PrefsLock::Outcome::Taken: break;
  }
  if (const std::string problem = HeaderProblem(path_); !problem.empty())
    StartFresh(problem);
  else
    OpenForWriting();
  return std::move(out_);
}

void Opening::OpenForWriting() {
  const auto deadline = std::chrono::steady_clock::now() + kLockPatience;
  PrefsOpenResult result;
  for (;;) {
    // Cleared for each attempt, so nothing read by one that ended Busy carries over into the next.
    out_.loaded = {};
    out_.db = PrefsDatabase::Open(path_, kBusyStepMs, &out_.loaded, &result);
    if (result.fault != PrefsFault::Busy || std::chrono::steady_clock::now() >= deadline) break;
  }
  switch (result.fault) {
    case PrefsFault::None: out_.db->SetBusyTimeout(kWriterBusyMs); return;
    // RefuseLocked never returns. If it did, control would fall into the Broken case and a file
    // that is merely locked would be set aside.
    case PrefsFault::Busy: RefuseLocked(result.why);
    case PrefsFault::Broken: StartFresh(result.why); return;
    case PrefsFault::Foreign:
      out_.readOnlyWhy = result.why + ", which the game never puts there";
      log_.Error("prefs: settings file " + path_ + " is left as it is: " + out_.readOnlyWhy +
                 "; playing on its stored values, read-only: changes will not be saved");
      return;
    case PrefsFault::Unwritable: StartReadOnly(result.why); return;
  }
}

void Opening::StartFresh(const std::string& why) {
  try {
    // If the move fails, the broken file is still at path_, so the handler returns before a new
    // database could be opened over it.
    out_.setAside = SetBrokenFileAside(path_);
  } catch (const std::exception& e) {
    out_.loaded = {};
    out_.readOnlyWhy = e.what();
    log_.Error("prefs: cannot read settings file " + path_ + " (" + why + ") and " + e.what() +
               "; starting with empty settings, read-only: changes will not be saved");
    return;
  }
  log_.Error("prefs: cannot read settings file " + path_ + " (" + why + "); moved it to " + out_.setAside +
             " and starting with empty settings");
  PrefsOpenResult result;
  out_.loaded = {};
  // Opened with the writer's wait at once, since no SetBusyTimeout follows on this path.
  out_.db = PrefsDatabase::Open(path_, kWriterBusyMs, &out_.loaded, &result);
  if (result.fault == PrefsFault::Busy) RefuseLocked(result.why);
  if (!out_.db) {
    out_.loaded = {};
    out_.readOnlyWhy = "cannot create settings file " + path_ + ": " + result.why;
    log_.Warning("prefs: " + out_.readOnlyWhy + "; changes will not be saved");
  }
}

void Opening::StartReadOnly(const std::string& why) {
  // A null db is what keeps PrefsStore from making a writer.
  out_.db.reset();
  out_.readOnlyWhy = why;
  const PrefsOpenResult result = PrefsDatabase::ReadOnly(path_, &out_.loaded);
  switch (result.fault) {
    case PrefsFault::None:
    case PrefsFault::Foreign:
      log_.Warning("prefs: cannot write settings file " + path_ + " (" + why +
                   "); playing on its stored values, read-only: changes will not be saved");
      if (result.fault == PrefsFault::Foreign)
        log_.Error("prefs: settings file " + path_ + " is left as it is: " + result.why +
                   ", which the game never puts there");
      return;
    case PrefsFault::Busy: RefuseLocked(result.why);
    // Unlike in OpenForWriting, a broken file stays where it is: this path can run without the
    // lock, when another copy may be using the file.
    case PrefsFault::Broken:
    case PrefsFault::Unwritable:
      out_.loaded = {};
      log_.Warning("prefs: cannot write settings file " + path_ + " (" + why + ") nor read it (" + result.why +
                   "); starting with empty settings, read-only: changes will not be saved");
      return;
  }
}

void Opening::RefuseLocked(const std::string& why) const {
  throw PrefsRefused(PrefsRefused::Reason::InUse,
                     "the settings store " + path_ + " is locked by another process and stayed locked for " +
                         std::to_string(std::chrono::seconds(kLockPatience).count()) + " s (" + why + ")");
}

}  // namespace

OpenedPrefs OpenPrefs(const std::string& path, Log& log) { return Opening(path, log).Run(); }

}  // namespace velmo::platform
