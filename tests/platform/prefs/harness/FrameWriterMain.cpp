// Writes settings frame by frame, continuing from the frame the file holds,
// and writes to the given pipe descriptor each new last frame whose batch is
// committed (8 bytes, native order). Runs until killed.
//   prefs_frame_writer <settings file> <pipe fd>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/prefs/harness/FrameModel.h"
#include "platform/log/Log.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <settings file> <pipe fd>\n", argv[0]);
    return 2;
  }
  const int fd = std::atoi(argv[2]);
  velmo::platform::Log log;
  velmo::platform::PrefsStore store(argv[1], log);
  const uint64_t base = velmo::prefs_test::StoredFrame(store);
  uint64_t reported = base;
  // Reports as soon as a commit is seen, between frames too, so that a kill
  // landing just after a report tests that report's claim hard.
  const auto report = [&] {
    const uint64_t committed = base + store.committedBatches();
    if (committed == reported) return true;
    reported = committed;
    return write(fd, &committed, sizeof committed) == sizeof committed;
  };
  for (uint64_t frame = base + 1;; ++frame) {
    velmo::prefs_test::WriteFrame(store, frame);
    store.EndFrame();
    // Frame n of this process is its batch n: every frame changes "frame".
    const auto next = std::chrono::steady_clock::now() + std::chrono::microseconds(150);
    do {
      if (!report()) return 3;
    } while (std::chrono::steady_clock::now() < next);
  }
}
