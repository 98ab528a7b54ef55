// The window tests need an X display. Without one, the test program starts
// itself again under xvfb-run (a virtual display), so a plain `ctest` works on
// a machine with no screen; when xvfb-run cannot start, the run fails.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
  bool listing = false;
  for (int i = 1; i < argc; ++i) listing |= std::string_view(argv[i]).starts_with("--gtest_list_tests");
  if (!listing && !std::getenv("DISPLAY") && !std::getenv("VELMO_UNDER_XVFB")) {
    setenv("VELMO_UNDER_XVFB", "1", 1);
    std::vector<char*> args = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a")};
    for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    execvp("xvfb-run", args.data());
    std::perror("cannot start xvfb-run for the window tests");
    return 1;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
