#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "GameProgram/Common/WrapFile.h"
#include "GameProgram/Common/XC_SeedClock.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

// The seed stands for the clock; a seed that is no number is reported and the clock read, as without one.
TEST(SeedClock, TheSeedStandsForTheClockAndAnythingElseLeavesTheClock) {
  struct Case {
    const char* szSeed;
    time_t tSeed;  // -1: the clock
    bool bReported;
  } cases[] = {{"42", 42, false},  {"0", 0, false},     {"4294967295", 4294967295, false}, {"", -1, false},
               {"4294967296", -1, true}, {"-3", -1, true}, {"12abc", -1, true}};
  for (const Case& c : cases) {
    TestSupport::ReportLog Reports;
    setenv("GAME_RANDOM_SEED", c.szSeed, 1);
    const time_t tBefore = time(nullptr);
    const time_t tNow = XC_SeedClock::Now();
    if (c.tSeed >= 0) {
      EXPECT_EQ(tNow, c.tSeed) << c.szSeed;
    } else {
      EXPECT_GE(tNow, tBefore) << c.szSeed;
      EXPECT_LE(tNow, time(nullptr)) << c.szSeed;
    }
    EXPECT_EQ(Reports.Text().find("GAME_RANDOM_SEED") != std::string::npos, c.bReported) << c.szSeed;
  }
  unsetenv("GAME_RANDOM_SEED");
}

// With a seed, an archive's scrambling key comes from it: the same seed writes the same bytes, another seed
// another key.
TEST(SeedClock, TheSeedKeysAScrambledArchive) {
  TestSupport::TempFolder Folder;
  const auto Written = [&](const char* szSeed) {
    setenv("GAME_RANDOM_SEED", szSeed, 1);
    const std::string strPath = Folder / "record.wrap";
    {
      CWrapFile Wrap;
      EXPECT_EQ(Wrap.CreateWrapFile(strPath.c_str(), TRUE, TRUE), S_OK);
      BYTE* pBuffer = new BYTE[5];
      std::memcpy(pBuffer, "money", 5);
      EXPECT_EQ(Wrap.AddFileMemory("maindata.csv", pBuffer, 5, TRUE), S_OK);
    }
    return TestSupport::ReadFile(strPath);
  };
  const std::string strFirst = Written("7");
  EXPECT_EQ(Written("7"), strFirst);
  EXPECT_NE(Written("8"), strFirst);
  unsetenv("GAME_RANDOM_SEED");
}
