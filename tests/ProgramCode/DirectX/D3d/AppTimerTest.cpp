/*
 * Tests AppTimer, one function taking a command: reset, start, stop, advance, or a reading of
 * application, elapsed or absolute time in seconds, with -1 for any other command. Readings are
 * bounded by TestSupport::CounterSeconds taken just before the command, and WaitUntil polls until
 * a reading reaches a value.
 */
#include <gtest/gtest.h>

#include "Platform/Win32/Windows.h"
#include "ProgramCode/DirectX/D3d/AppTimer.h"
#include "tests/TestSupport.h"

namespace {

// Seconds since a moment, as an upper bound of any reading taken after it.
float SecondsSince(double dMoment) { return static_cast<float>(TestSupport::CounterSeconds() - dMoment) + 0.001f; }

bool WaitForReading(DWORD dwCommand, float fAtLeast) {
  return TestSupport::WaitUntil([=] { return AppTimer(dwCommand) >= fAtLeast; });
}

}  // namespace

TEST(AppTimerTest, RunningTimerMeasuresApplicationAndElapsedTime) {
  const double dReset = TestSupport::CounterSeconds();
  AppTimer(APPTIMER_RESET);
  EXPECT_LE(AppTimer(APPTIMER_GETAPPTIME), SecondsSince(dReset));
  ASSERT_TRUE(WaitForReading(APPTIMER_GETAPPTIME, 0.1f));
  const float fAppTime = AppTimer(APPTIMER_GETAPPTIME);
  EXPECT_LE(fAppTime, SecondsSince(dReset));
  const double dFirstElapsed = TestSupport::CounterSeconds();
  // The first elapsed reading after the reset covers at least the application time read just
  // before it.
  EXPECT_GE(AppTimer(APPTIMER_GETELAPSEDTIME), fAppTime);
  // A second reading gives only the time since the first.
  EXPECT_LE(AppTimer(APPTIMER_GETELAPSEDTIME), SecondsSince(dFirstElapsed));
  const float fAbsolute = AppTimer(APPTIMER_GETABSOLUTETIME);
  EXPECT_TRUE(TestSupport::WaitUntil([=] { return AppTimer(APPTIMER_GETABSOLUTETIME) > fAbsolute; }));
  // 7 and 0xFFFFFFFF are not commands, and both give -1.
  EXPECT_EQ(AppTimer(7), -1.0f);
  EXPECT_EQ(AppTimer(0xFFFFFFFF), -1.0f);
}

TEST(AppTimerTest, StoppedTimerStandsStillAndStartKeepsTheApplicationTime) {
  AppTimer(APPTIMER_RESET);
  ASSERT_TRUE(WaitForReading(APPTIMER_GETAPPTIME, 0.05f));
  AppTimer(APPTIMER_STOP);
  const float fAtStop = AppTimer(APPTIMER_GETAPPTIME);
  // A tenth of a second goes by on the absolute clock while the timer stands.
  ASSERT_TRUE(WaitForReading(APPTIMER_GETABSOLUTETIME, AppTimer(APPTIMER_GETABSOLUTETIME) + 0.1f));
  // While stopped no time passes between readings, so elapsed is 0 each time.
  EXPECT_EQ(AppTimer(APPTIMER_GETELAPSEDTIME), 0.0f);
  EXPECT_EQ(AppTimer(APPTIMER_GETELAPSEDTIME), 0.0f);
  EXPECT_EQ(AppTimer(APPTIMER_GETAPPTIME), fAtStop);
  // A second stop changes nothing.
  AppTimer(APPTIMER_STOP);
  EXPECT_EQ(AppTimer(APPTIMER_GETAPPTIME), fAtStop);
  // Advancing a stopped timer moves it a tenth of a second.
  AppTimer(APPTIMER_ADVANCE);
  EXPECT_NEAR(AppTimer(APPTIMER_GETAPPTIME), fAtStop + 0.1f, 0.0001f);
  const double dStarted = TestSupport::CounterSeconds();
  AppTimer(APPTIMER_START);
  // START resumes from the stopped time plus the advance; the tenth of a second spent stopped is
  // not counted.
  EXPECT_GE(AppTimer(APPTIMER_GETAPPTIME), fAtStop + 0.0999f);
  EXPECT_LE(AppTimer(APPTIMER_GETAPPTIME), fAtStop + 0.1f + SecondsSince(dStarted));
  EXPECT_LE(AppTimer(APPTIMER_GETELAPSEDTIME), SecondsSince(dStarted));
  // Running again, application time goes on past the stop value plus the advance, still within the
  // bound.
  ASSERT_TRUE(WaitForReading(APPTIMER_GETAPPTIME, fAtStop + 0.149f));
  EXPECT_LE(AppTimer(APPTIMER_GETAPPTIME), fAtStop + 0.1f + SecondsSince(dStarted));
}

TEST(AppTimerTest, AResetWhileStoppedCountsFromTheResetAndRuns) {
  AppTimer(APPTIMER_RESET);
  AppTimer(APPTIMER_STOP);
  ASSERT_TRUE(WaitForReading(APPTIMER_GETABSOLUTETIME, AppTimer(APPTIMER_GETABSOLUTETIME) + 0.1f));
  const double dReset = TestSupport::CounterSeconds();
  AppTimer(APPTIMER_RESET);
  EXPECT_LE(AppTimer(APPTIMER_GETAPPTIME), SecondsSince(dReset)) << "the time since the old stop";
  EXPECT_LE(AppTimer(APPTIMER_GETELAPSEDTIME), SecondsSince(dReset));
  ASSERT_TRUE(WaitForReading(APPTIMER_GETAPPTIME, 0.05f)) << "a reset timer runs";
}
