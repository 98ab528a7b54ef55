// Writes settings frame by frame, continuing from the frame the file holds,
// and after each frame writes to the given pipe descriptor the last frame whose
// batch is committed (8 bytes, native order). Runs until killed.
//   prefs_frame_writer <settings file> <pipe fd>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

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
  for (uint64_t frame = base + 1;; ++frame) {
    velmo::prefs_test::WriteFrame(store, frame);
    store.EndFrame();
    // Frame n of this process is its batch n: every frame changes "frame".
    const uint64_t committed = base + store.committedBatches();
    if (write(fd, &committed, sizeof committed) != sizeof committed) return 3;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
}
