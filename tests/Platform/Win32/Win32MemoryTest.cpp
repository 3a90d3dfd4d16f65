/*
 * Checks GlobalMemoryStatus against the machine's own figures once the override in
 * Win32MemoryTestHooks is cleared with nullptr, and against figures handed to that override, which
 * are reported until it is cleared again.
 */
#include <gtest/gtest.h>

#include "Platform/Win32/Win32Memory.h"
#include "tests/TestSupport.h"

TEST(GlobalMemoryStatus, ReportsTheMachinesMemory) {
  // The test programs' own figure set aside.
  Win32MemoryTestHooks::OverrideMemoryStatus(nullptr);
  MEMORYSTATUS Status = {};
  GlobalMemoryStatus(&Status);
  EXPECT_EQ(Status.dwLength, sizeof(MEMORYSTATUS));
  // SIZE_T(64) << 20 is 67,108,864 bytes, a floor any real machine passes.
  EXPECT_GT(Status.dwTotalPhys, SIZE_T(64) << 20);
  EXPECT_GT(Status.dwAvailPhys, 0u);
  EXPECT_LE(Status.dwAvailPhys, Status.dwTotalPhys);
  EXPECT_LE(Status.dwMemoryLoad, 100u);
  EXPECT_GE(Status.dwTotalPageFile, Status.dwTotalPhys);
  EXPECT_GT(Status.dwTotalVirtual, Status.dwAvailVirtual);
  EXPECT_GT(Status.dwAvailVirtual, 0u);
}

TEST(GlobalMemoryStatus, OverrideStandsInUntilCleared) {
  MEMORYSTATUS Short = {};
  Short.dwTotalPhys = 1000;
  Short.dwAvailPhys = 10;
  Win32MemoryTestHooks::OverrideMemoryStatus(&Short);
  MEMORYSTATUS Status = {};
  GlobalMemoryStatus(&Status);
  // Only the overridden figures change; dwLength is still set to the structure size though Short
  // left it zero.
  EXPECT_EQ(Status.dwAvailPhys, 10u);
  EXPECT_EQ(Status.dwLength, sizeof(MEMORYSTATUS));
  Win32MemoryTestHooks::OverrideMemoryStatus(nullptr);
  GlobalMemoryStatus(&Status);
  EXPECT_GT(Status.dwTotalPhys, 1000u);
}

// Whatever the machine has, a test program reads one figure.
TEST(GlobalMemoryStatus, TestProgramsReadAFixedFigure) {
  MEMORYSTATUS Status = {};
  GlobalMemoryStatus(&Status);
  EXPECT_EQ(Status.dwTotalPhys, TestSupport::kFixedTotalMemory);
  EXPECT_EQ(Status.dwAvailPhys, TestSupport::kFixedAvailableMemory);
}
