#include <gtest/gtest.h>

#include "bot/RunTable.h"

namespace velmo::bot {
namespace {

// A continued run ends twice and so has two rows under one number: the table
// says so, and counts its rows as ends, as the summary does.
TEST(RunTable, AContinuedRunsTwoRowsAreExplained) {
  const std::vector<RunEnd> once = {{1, 412, 9, 0, 57.3, "Falling"}, {2, 80, 2, 0, 9.0, "Finish"}};
  const std::vector<RunEnd> continued = {{1, 412, 9, 0, 57.3, "Falling"}, {1, 530, 12, 0, 70.1, "Finish"}};
  EXPECT_EQ(RunTable(once),
            "run  distance   gems    time  end\n"
            "  1       412      9    57.3  Falling\n"
            "  2        80      2     9.0  Finish\n");
  EXPECT_EQ(RunTable(continued),
            "run  distance   gems    time  end\n"
            "  1       412      9    57.3  Falling\n"
            "  1       530     12    70.1  Finish\n"
            "(a run continued after a video has a row for each end: 2 ends in all)\n");
}

}  // namespace
}  // namespace velmo::bot
