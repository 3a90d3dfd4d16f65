#include <gtest/gtest.h>

#include "Platform/Win32/Windows.h"
#include "ProgramCode/DirectX/D3d/AppTimer.h"

TEST(AppTimerTest, RunningTimerMeasuresApplicationAndElapsedTime) {
  AppTimer(APPTIMER_RESET);
  EXPECT_NEAR(AppTimer(APPTIMER_GETAPPTIME), 0.0f, 0.01f);
  Sleep(100);
  const float fAppTime = AppTimer(APPTIMER_GETAPPTIME);
  EXPECT_GE(fAppTime, 0.099f);
  EXPECT_LT(fAppTime, 0.5f);
  EXPECT_GE(AppTimer(APPTIMER_GETELAPSEDTIME), fAppTime);
  // A second reading right after gives about nothing.
  EXPECT_LT(AppTimer(APPTIMER_GETELAPSEDTIME), 0.005f);
  const float fAbsolute = AppTimer(APPTIMER_GETABSOLUTETIME);
  Sleep(20);
  EXPECT_GT(AppTimer(APPTIMER_GETABSOLUTETIME), fAbsolute);
  EXPECT_EQ(AppTimer(7), -1.0f);
  EXPECT_EQ(AppTimer(0xFFFFFFFF), -1.0f);
}

TEST(AppTimerTest, StoppedTimerStandsStillAndStartKeepsTheApplicationTime) {
  AppTimer(APPTIMER_RESET);
  Sleep(50);
  AppTimer(APPTIMER_STOP);
  const float fAtStop = AppTimer(APPTIMER_GETAPPTIME);
  Sleep(100);
  EXPECT_EQ(AppTimer(APPTIMER_GETELAPSEDTIME), 0.0f);
  EXPECT_EQ(AppTimer(APPTIMER_GETELAPSEDTIME), 0.0f);
  EXPECT_EQ(AppTimer(APPTIMER_GETAPPTIME), fAtStop);
  // A second stop changes nothing; the absolute time goes on.
  AppTimer(APPTIMER_STOP);
  EXPECT_EQ(AppTimer(APPTIMER_GETAPPTIME), fAtStop);
  // Advancing a stopped timer moves it a tenth of a second.
  AppTimer(APPTIMER_ADVANCE);
  EXPECT_NEAR(AppTimer(APPTIMER_GETAPPTIME), fAtStop + 0.1f, 0.0001f);
  AppTimer(APPTIMER_START);
  EXPECT_NEAR(AppTimer(APPTIMER_GETAPPTIME), fAtStop + 0.1f, 0.01f);
  EXPECT_LT(AppTimer(APPTIMER_GETELAPSEDTIME), 0.01f);
  Sleep(50);
  EXPECT_GE(AppTimer(APPTIMER_GETAPPTIME), fAtStop + 0.149f);
  EXPECT_LT(AppTimer(APPTIMER_GETAPPTIME), fAtStop + 0.5f);
}
