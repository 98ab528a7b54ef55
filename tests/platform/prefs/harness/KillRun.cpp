/*
 * Kills a writer process at a chosen moment and judges the settings file it leaves behind.
 * RunAndKill starts the child with a pipe, counts its reports through ReadReports, kills it and
 * drains the pipe for the highest frame reported. KillAndCheck picks the moment at random, then
 * runs IntegrityCheck, reopens the file as a store and passes that highest frame to
 * CheckWholeFrame as the least the file must hold.
 */
#include "platform/prefs/harness/KillRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/prefs/harness/FrameModel.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

extern char** environ;

namespace velmo::prefs_test {
namespace {

// Reads whole reports until `wanted` have come, the pipe closes or the wait
// runs out; keeps the highest frame seen.
int ReadReports(int fd, int wanted, int timeoutMs, uint64_t* highest) {
  int got = 0;
  uint64_t report = 0;
  size_t have = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (got < wanted) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{fd, POLLIN, 0};
    // A timeout or an interrupted poll goes round again, and the deadline test above ends the loop
    // once no time is left.
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    // A report can arrive in pieces, so each read continues at offset `have` and asks only for the
    // missing bytes. After 3 of 8 bytes, the next read asks for 5.
    const ssize_t n = read(fd, reinterpret_cast<char*>(&report) + have, sizeof report - have);
    if (n <= 0) break;
    have += static_cast<size_t>(n);
    if (have == sizeof report) {
      if (report > *highest) *highest = report;
      have = 0;
      ++got;
    }
  }
  return got;
}

}  // namespace

KillResult RunAndKill(const std::string& settingsFile, int reports, int extraMicros) {
  KillResult result;
  int fds[2];
  if (pipe(fds) != 0) return {0, std::string("pipe: ") + std::strerror(errno)};
  // Only the child's copy of the write end may stay open, so that the parent
  // sees end-of-file once the child is dead.
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  const std::string fdText = std::to_string(fds[1]);
  std::string exe = VELMO_PREFS_FRAME_WRITER;
  std::string file = settingsFile;
  char* argv[] = {exe.data(), file.data(), const_cast<char*>(fdText.c_str()), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ);
  // While the parent held its own copy of the write end, the pipe would never reach end-of-file,
  // and the drain after the kill would wait out its whole timeout.
  close(fds[1]);
  // posix_spawn returns its error number, so the message uses rc and not errno.
  if (rc != 0) {
    close(fds[0]);
    return {0, "cannot start " + exe + ": " + std::strerror(rc)};
  }
  const int got = ReadReports(fds[0], reports, 30000, &result.lastReported);
  std::this_thread::sleep_for(std::chrono::microseconds(extraMicros));
  kill(pid, SIGKILL);
  // Reports sent before the kill may still sit in the pipe. The count is set out of reach so that
  // reading goes on to end-of-file; stopping sooner could miss the highest frame and weaken the
  // later check.
  ReadReports(fds[0], INT32_MAX, 30000, &result.lastReported);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child that had already exited is unaffected by the kill, so its wait status shows its own
  // exit and not SIGKILL.
  if (got < reports) result.error = "the writer sent only " + std::to_string(got) + " reports";
  else if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
    result.error = "the writer ended by itself (status " + std::to_string(status) + ") before it was killed";
  return result;
}

std::string IntegrityCheck(const std::string& settingsFile) {
  sqlite3* db = nullptr;
  // Without the CREATE flag a missing file is an error, not a new empty database. A failed open
  // can still return a handle, so the message is copied first and the handle then closed.
  if (sqlite3_open_v2(settingsFile.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    std::string e = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    return "cannot open: " + e;
  }
  std::string verdict;
  sqlite3_exec(
      db, "PRAGMA integrity_check",
      [](void* out, int, char** values, char**) {
        // Each problem comes as its own row, and the rows are joined with "; ". Only a single "ok"
        // row passes in KillAndCheck.
        auto& v = *static_cast<std::string*>(out);
        v += (v.empty() ? "" : "; ") + std::string(values[0] ? values[0] : "");
        return 0;
      },
      &verdict, nullptr);
  sqlite3_close(db);
  return verdict;
}

std::string KillAndCheck(const std::string& settingsFile, std::mt19937& random) {
  const int reports = std::uniform_int_distribution<int>(1, 300)(random);
  const int extra = std::uniform_int_distribution<int>(0, 2000)(random);
  const std::string moment = " (killed after " + std::to_string(reports) + " reports + " + std::to_string(extra) + " us)";
  const KillResult run = RunAndKill(settingsFile, reports, extra);
  if (!run.error.empty()) return run.error + moment;
  if (const std::string verdict = IntegrityCheck(settingsFile); verdict != "ok")
    return "integrity check: " + verdict + moment;
  platform::Log log;
  platform::PrefsStore store(settingsFile, log);
  if (!store.setAsidePath().empty()) return "the killed writer's file was set aside" + moment;
  // The reported frame is a lower bound, since the child can die after a commit but before
  // reporting it.
  if (const std::string e = CheckWholeFrame(store, run.lastReported); !e.empty()) return e + moment;
  return "";
}

}  // namespace velmo::prefs_test
