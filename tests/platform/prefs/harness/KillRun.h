#pragma once
// Runs the frame writer as a child process on a settings file and SIGKILLs it
// mid-write, then checks what the file holds.

#include <cstdint>
#include <random>
#include <string>

namespace velmo::prefs_test {

struct KillResult {
  uint64_t lastReported = 0;  // the highest frame the child reported committed
  std::string error;          // "" unless starting, killing or reaping the child failed
};

// Starts the child, waits for `reports` of its frame reports and a further
// `extraMicros`, kills it with SIGKILL and collects every report it sent.
KillResult RunAndKill(const std::string& settingsFile, int reports, int extraMicros);

// SQLite's own verdict on the file: "ok" or the problems it found.
std::string IntegrityCheck(const std::string& settingsFile);

// One kill round with a random moment, then the checks of the reopened file:
// "" when the file is sound and holds every reported frame, whole.
std::string KillAndCheck(const std::string& settingsFile, std::mt19937& random);

}  // namespace velmo::prefs_test
