#include "platform/math/LastResult.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/math/Quat.h"

namespace velmo::platform {
namespace {

// Asked again for the input it answered last, it answers without working;
// any other bits, a sign of zero included, are worked out afresh.
TEST(LastResultTest, WorksOutOnlyAnInputOtherThanTheLast) {
  LastResult<Vec3, Quat> turn;
  int worked = 0;
  auto euler = [&worked](Vec3 e) {
    ++worked;
    return Quat::Euler(e);
  };
  const struct {
    Vec3 in;
    int workedAfter;
  } asks[] = {
      {{10, 20, 30}, 1}, {{10, 20, 30}, 1}, {{10, 20, 31}, 2}, {{10, 20, 30}, 3},
      {{0, 0, 0}, 4},    {{-0.0f, 0, 0}, 5}, {{-0.0f, 0, 0}, 5},
  };
  for (const auto& ask : asks) {
    const Quat got = turn.Get(ask.in, euler);
    const Quat want = Quat::Euler(ask.in);
    EXPECT_EQ(worked, ask.workedAfter);
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0);
  }
}

}  // namespace
}  // namespace velmo::platform
