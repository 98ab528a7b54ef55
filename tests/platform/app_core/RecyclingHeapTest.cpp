// The recycling heap: a freed block serves the next request of its size class,
// and threads allocating and freeing at once never share a block.

#include "platform/app/RecyclingHeap.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace velmo::platform {
namespace {

// A heap of its own for each test, kept for the process as the game's are: its
// blocks never go back to the system, and the leak checker sees them held.
RecyclingHeap& FreshHeap() { return *new RecyclingHeap; }

TEST(RecyclingHeapTest, AFreedBlockServesTheNextRequestOfItsClassAndALargeOneGoesBack) {
  static RecyclingHeap& heap = FreshHeap();
  void* first = heap.Allocate(40);
  heap.Free(first);
  void* again = heap.Allocate(64);
  EXPECT_EQ(again, first) << "40 and 64 bytes are one class";
  EXPECT_EQ(heap.stats().fromSystem, 1u);
  heap.Free(again);

  void* large = heap.Allocate(100000);
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(RecyclingHeap::UsableSize(large), 100000u);
  heap.Free(large);
  EXPECT_EQ(heap.stats().spare, 1u) << "a block above every class is not kept";
}

TEST(RecyclingHeapTest, ThreadsAllocatingAndFreeingAtOnceNeverShareABlock) {
  static RecyclingHeap& heap = FreshHeap();
  constexpr int kThreads = 4;
  constexpr int kRounds = 20000;
  std::array<bool, kThreads> sound{};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&sound, t] {
      const auto mark = static_cast<unsigned char>(t + 1);
      bool ok = true;
      for (int i = 0; i < kRounds && ok; ++i) {
        const size_t size = 16u << (i % 4);
        auto* block = static_cast<unsigned char*>(heap.Allocate(size));
        std::memset(block, mark, size);
        std::this_thread::yield();
        for (size_t b = 0; b < size; ++b) ok = ok && block[b] == mark;
        heap.Free(block);
      }
      sound[static_cast<size_t>(t)] = ok;
    });
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_TRUE(sound[static_cast<size_t>(t)]) << "thread " << t;
  const RecyclingHeap::Stats stats = heap.stats();
  EXPECT_EQ(stats.spare, stats.fromSystem) << "every block came back to a free list";
  EXPECT_LE(stats.fromSystem, static_cast<size_t>(kThreads * 4)) << "blocks were reused";
}

}  // namespace
}  // namespace velmo::platform
