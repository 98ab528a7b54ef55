// A value made ahead on a thread: ready at its first use, made once, its
// maker's failure thrown at every use, and a value never used still waited for.

#include "platform/app/MadeAhead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace velmo::platform {
namespace {

TEST(MadeAheadTest, TheValueIsMadeOnceOnAnotherThread) {
  std::atomic<int> runs{0};
  std::thread::id madeOn;
  MadeAhead<std::string> value([&] {
    ++runs;
    madeOn = std::this_thread::get_id();
    return std::string("atlas");
  });
  EXPECT_EQ(value.get(), "atlas");
  EXPECT_EQ(&value.get(), &value.get()) << "the same value every time";
  EXPECT_EQ(runs, 1);
  EXPECT_NE(madeOn, std::this_thread::get_id());
}

TEST(MadeAheadTest, WhatTheMakerThrowsIsThrownAtEveryUse) {
  MadeAhead<int> value([]() -> int { throw std::runtime_error("no font file"); });
  for (int use = 0; use < 2; ++use) {
    try {
      value.get();
      FAIL() << "use " << use << " found a value";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "no font file");
    }
  }
}

TEST(MadeAheadTest, AValueNeverUsedIsWaitedForBeforeItsOwnerGoes) {
  std::atomic<bool> finished{false};
  {
    MadeAhead<int> value([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      finished = true;
      return 1;
    });
  }
  EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace velmo::platform
