/*
 * Tests the file-name table, which loads "id = name" text and answers names by id. Ids are given
 * by an entry's place among the root leaves, unknown ids give "FileNameError" with a report, and
 * SetFileName replaces an existing entry.
 */
#include <gtest/gtest.h>

#include <string>

#include "Code/XC_GameFileName.h"
#include "tests/Code/Data/ReportLog.h"
#include "tests/Code/Data/SampleTables.h"

namespace {

class GameFileNameTest : public ReportLogTest {
protected:
  // Passes the text's bytes and length, so no terminating zero is relied on.
  HRESULT Load(const std::string& strText) { return m_Names.Load(strText.data(), static_cast<DWORD>(strText.size())); }

  XC_GameFileName m_Names;
};

}  // namespace

TEST_F(GameFileNameTest, EntriesAreNumberedByTheirPlaceAmongTheRootLeavesNotByName) {
  // In both texts b.txt is the second root leaf, so it is id 1 whatever number is written before
  // it.
  for (const char* szText : {"0 = a.txt\r\n1 = b.txt\r\n", "1 = a.txt\r\n0 = b.txt\r\n"}) {
    ASSERT_EQ(Load(szText), S_OK);
    EXPECT_STREQ(m_Names.GetFileName(1), "b.txt") << szText;
  }
  // A bracketed section's leaves take no part in the numbering.
  ASSERT_EQ(Load("0 = a.txt\r\n[Skip]\r\n{\r\n\tx = inside.txt\r\n}\r\n1 = b.txt\r\n"), S_OK);
  // The leaf inside [Skip] is not counted, so b.txt is still the second root leaf.
  EXPECT_STREQ(m_Names.GetFileName(1), "b.txt");
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(GameFileNameTest, AnIdWithoutEntryIsReportedAndGivesTheErrorName) {
  ASSERT_EQ(Load("0 = a.txt\r\n1 = b.txt\r\n"), S_OK);
  for (LONG nID : {2, 100, -1}) {
    EXPECT_STREQ(m_Names.GetFileName(nID), "FileNameError") << nID;
  }
  // Three failed lookups each give one report, and the failed SetFileName makes the total four.
  EXPECT_EQ(Count(Log(), "XC_GameFileName::GetFileName ERROR"), 3) << Log();
  EXPECT_EQ(m_Names.SetFileName(2, "c.txt"), E_FAIL);
  EXPECT_EQ(ReportCount(), 4) << Log();
}

TEST_F(GameFileNameTest, AReplacedEntryIsAnsweredFromThenOn) {
  const std::string strSample = SampleTables::ReadSample("GameData/GameFileName.txt");
  ASSERT_EQ(Load(strSample), S_OK);
  EXPECT_STREQ(m_Names.GetFileName(50), "GameParameter.txt");
  EXPECT_STREQ(m_Names.GetFileName(224), "Script\\FloatExp.txt");
  ASSERT_EQ(m_Names.SetFileName(209, "Script\\BattleVictoryScript_Good.txt"), S_OK);
  EXPECT_STREQ(m_Names.GetFileName(209), "Script\\BattleVictoryScript_Good.txt");
  EXPECT_STREQ(m_Names.GetFileName(210), "Script\\BattleDefeatScript.txt");
  EXPECT_EQ(ReportCount(), 0) << Log();
}
