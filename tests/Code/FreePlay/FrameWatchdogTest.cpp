#include "tests/Code/FreePlay/FrameWatchdog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

namespace {

// A frame that never ends, and says so while it runs.
[[noreturn]] void SpinForever() {
  for (;;) {
    std::fputs("the game still runs\n", stderr);
    usleep(20000);
  }
}

}  // namespace

// The game's thread is held where it hung before the stacks are read: nothing it does after the
// hang reaches the report.
TEST(FrameWatchdogDeathTest, AFrameThatNeverEndsIsReportedWithTheGameHeldWhereItHung) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        FreePlay::FrameWatchdog Watchdog(7, 0.3);
        Watchdog.Beat(41);
        SpinForever();
      },
      testing::AllOf(testing::ContainsRegex("FREE PLAY HANG: seed 7, frame 42 has not ended.*the game's thread is held"),
                     testing::Not(testing::ContainsRegex("every thread's stack:(.|\n)*the game still runs")),
                     testing::ContainsRegex("\nFREE PLAY HANG: seed 7, frame 42\n")));
}
