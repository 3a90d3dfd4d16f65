/*
 * Checks how XC_DataPerson reads and writes one CSV row through CExcelFile, how BattleStateInfo
 * parses and prints its tagged text, and the column map's order. Copying and access to columns by
 * name are covered too. Tables come from PersonFixture, which gives every cell a distinct
 * canonical text, so a row that is read and then written must come back unchanged. The fixture's
 * one CExcelFile is reloaded by each Parse call, and RowText writes a person into it and cuts out
 * the data row.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Code/Data/XC_DataPerson.h"
#include "GameProgram/Common/ExcelFile.h"
#include "tests/Code/Data/PersonFixture.h"
#include "tests/Code/Data/ReportLog.h"

namespace {

class PersonTest : public ReportLogTest {
protected:
  // A one-table file of the given rows, parsed.
  CExcelTable* Parse(const std::string& strText) {
    // The file reads from a BYTE buffer, so the text is copied into a heap array; the array is not
    // freed here.
    BYTE* pBuffer = new BYTE[strText.size()];
    std::copy(strText.begin(), strText.end(), pBuffer);
    EXPECT_EQ(S_OK, m_File.LoadCsvFromMemory(pBuffer, static_cast<DWORD>(strText.size()), 1));
    return m_File.GetTable(0);
  }
  std::string RowText(const XC_DataPerson& Person) {
    // The fixture table supplies the header; its row is dropped so the saved file holds only the
    // person's row.
    CExcelTable* pTable = Parse(PersonFixture::Table("Person", {1}));
    pTable->RemoveAllRows();
    EXPECT_EQ(S_OK, Person.SaveDate(pTable->AddRow()));
    BYTE* pBuffer = nullptr;
    DWORD dwSize = 0;
    EXPECT_EQ(S_OK, m_File.SaveCsvToMemory(&pBuffer, &dwSize));
    const std::string strText(reinterpret_cast<char*>(pBuffer), dwSize);
    delete[] pBuffer;
    // Skips the table-name line and the header line. With a six-character name and a one-character
    // header, the breaks fall at 6 and 9, so the row starts at 11 and ends at the next break.
    const size_t nStart = strText.find("\r\n", strText.find("\r\n") + 2) + 2;
    return strText.substr(nStart, strText.find("\r\n", nStart) - nStart);
  }

  CExcelFile m_File;
};

// Builds an expected state in which -1 marks a counter the text did not set.
BattleStateInfo State(int32_t nID, int32_t nRound, int32_t nAttack, int32_t nDefense, int32_t nWait) {
  BattleStateInfo Info;
  Info.m_nStateID = nID;
  Info.m_nRound = nRound;
  Info.m_nAttack = nAttack;
  Info.m_nDefense = nDefense;
  Info.m_nWait = nWait;
  return Info;
}

std::string Text(const BattleStateInfo& Info) {
  XC_String strText;
  Info.ToString(strText);
  return strText;
}

// Tags R, A, D and W may come in any order and are written back as R, A, D, W.
TEST_F(PersonTest, BattleStateTextsReadAndWriteInTagOrder) {
  const struct {
    const char* szText;
    BattleStateInfo Expected;
    const char* szWritten;
  } Cases[] = {
      {"12R3", State(12, 3, -1, -1, -1), "12R3"},
      {"15A2W1", State(15, -1, 2, -1, 1), "15A2W1"},
      {"7W2R1", State(7, 1, -1, -1, 2), "7R1W2"},
      {"3D4A1R2W9", State(3, 2, 1, 4, 9), "3R2A1D4W9"},
      {"8R1R5", State(8, 5, -1, -1, -1), "8R5"},                // a later tag wins
      {" 6 R 2", State(6, 2, -1, -1, -1), "6R2"},               // blanks before numbers
      {"R3", State(-1, 3, -1, -1, -1), "-1R3"},                 // no ID
      {"5R-2W1", State(5, -2, -1, -1, 1), "5W1"},               // counters below 1 are not written
      {"4RxA2", State(4, -1, 2, -1, -1), "4A2"},                // a tag without number keeps -1
      {"9R99999999999", State(9, 1215752191, -1, -1, -1), "9R1215752191"},  // 32 bits kept
  };
  // The oversized round keeps its low 32 bits: 99999999999 - 23 * 4294967296 = 1215752191.
  for (const auto& Case : Cases) {
    const BattleStateInfo Info(Case.szText);
    EXPECT_EQ(Case.Expected, Info) << Case.szText;
    EXPECT_EQ(Case.szWritten, Text(Info)) << Case.szText;
  }
  EXPECT_EQ(0, ReportCount()) << Log();
}

TEST_F(PersonTest, InvalidBattleStatesAreReportedAndWrittenAsTheirID) {
  // A lower-case r is not a tag, so only the ID 9 is read.
  EXPECT_EQ(State(9, -1, -1, -1, -1), BattleStateInfo("9r3"));  // tags are upper-case
  // A null text leaves every field at -1.
  EXPECT_EQ(State(-1, -1, -1, -1, -1), BattleStateInfo(nullptr));
  const struct {
    const char* szText;
    const char* szWritten;
  } Cases[] = {{"9r3", "9"}, {"9", "9"}, {"", "-1"}, {"abc", "-1"}, {"5R0W0", "5"}};
  // None of these has a counter above 0, so each writes only its ID and adds one report, five in
  // all.
  for (const auto& Case : Cases) EXPECT_EQ(Case.szWritten, Text(BattleStateInfo(Case.szText))) << Case.szText;
  EXPECT_EQ(5, ReportCount()) << Log();
  EXPECT_TRUE(Logged("( m_nRound > 0 || m_nAttack > 0 || m_nDefense > 0 || m_nWait > 0 ) failed")) << Log();
}

TEST_F(PersonTest, ColumnsAreTheFileColumnsInOrder) {
  const std::vector<std::string> Names = PersonFixture::ColumnNames();
  // There are 127 columns, and the spot checks pin the position of each group.
  ASSERT_EQ(127u, Names.size());
  EXPECT_EQ("nTeamNumber", Names[0]);
  EXPECT_EQ("strBattleStateList", Names[23]);
  EXPECT_EQ("EmblemRed.nID", Names[28]);
  EXPECT_EQ("EmblemGreen.nExp", Names[36]);
  EXPECT_EQ("bEnableMove", Names[77]);
  EXPECT_EQ("nElementEnhanceNil", Names[84]);
  EXPECT_EQ("nRaceResistUnknown", Names[109]);
  EXPECT_EQ("nAntibodyPowerDown", Names[122]);
  EXPECT_EQ("nAntibodyMove", Names[125]);
  EXPECT_EQ("strExplain", Names[126]);
  // The sample generator carries its own copy of the list.
  const std::string strSample = TestSupport::ReadFile(TestSupport::FixturePath("../../sample/Data/NewGame00/person.csv"));
  // The sample person file must begin with the Player table under the same header, so the two
  // column lists stay in step.
  EXPECT_EQ(0u, strSample.find("Player\r\n" + PersonFixture::Header() + "\r\n"));
}

TEST_F(PersonTest, RowReadsIntoEveryFieldAndWritesBackTheSameText) {
  // Number 5 is odd, so its battle-state cell holds the three-entry list rather than nil.
  const std::string strRow = PersonFixture::Row(5);
  XC_DataPerson Person;
  CExcelTable* pTable = Parse(PersonFixture::Table("Person", {5}));
  ASSERT_EQ(S_OK, Person.LoadDate(pTable->GetRow(0)));
  EXPECT_EQ(5, Person.GetID());
  const std::vector<std::string> Names = PersonFixture::ColumnNames();
  // Finds a column by name and turns its canonical cell into a number, so the checks need no
  // hard-coded values.
  const auto Number = [&Names](const std::string& strColumn) {
    for (size_t i = 0; i < Names.size(); ++i) {
      if (Names[i] == strColumn) return std::atoi(PersonFixture::Cell(strColumn, static_cast<int>(i), 5).c_str());
    }
    ADD_FAILURE() << strColumn;
    return 0;
  };
  EXPECT_EQ(Number("EmblemBlue.nLv"), Person.EmblemBlue.nLv);
  EXPECT_EQ(Number("nElementResistMoney"), Person.nElementResist[Element_Money]);
  EXPECT_EQ(Number("nRaceEnhanceDarkfog"), Person.nRaceEnhance[Race_Darkfog]);
  // nAntibodyCurse lands at index 11 of nAntibody.
  EXPECT_EQ(Number("nAntibodyCurse"), Person.nAntibody[11]);
  EXPECT_EQ(Number("nAntibodyHurt"), Person.nAntibody[XC_DataPerson::Antibody_Hurt]);
  EXPECT_EQ(Number("nGrowRateAgile"), Person.GrowRate(PA_Agile));
  EXPECT_EQ(Number("nSpirit"), Person.Attribute(PA_Spirit));
  EXPECT_EQ((XC_BattleStateList{State(12, 3, -1, -1, -1), State(15, -1, 2, -1, 1), State(4, -1, -1, 1, -1)}),
            Person.m_BattleStateList);
  // The skill cell for number 5 reads as the pairs (1, 100) and (5, 0).
  EXPECT_EQ((XC_IdArgList{{1, 100}, {5, 0}}), Person.SkillList);
  // Writing the person back must reproduce the row text exactly.
  EXPECT_EQ(strRow, RowText(Person));
  EXPECT_EQ(0, ReportCount()) << Log();
}

TEST_F(PersonTest, BattleStateListIsWrittenFromTheWorkingList) {
  XC_DataPerson Person;
  CExcelTable* pTable = Parse(PersonFixture::Table("Person", {2}));  // "nil"
  ASSERT_EQ(S_OK, Person.LoadDate(pTable->GetRow(0)));
  EXPECT_TRUE(Person.m_BattleStateList.empty());
  // An empty list is written as nil.
  EXPECT_NE(std::string::npos, RowText(Person).find(",nil,1(100);2(0);,"));

  // Counters of 0 are not written, and the last entry has none above 0. The row therefore holds
  // 3W2;8A1;6; and one report is made.
  Person.m_BattleStateList = {State(3, 0, -1, -1, 2), State(8, -1, 1, 0, -1), State(6, 0, 0, 0, 0)};
  const std::string strRow = RowText(Person);
  EXPECT_NE(std::string::npos, strRow.find(",3W2;8A1;6;,")) << strRow;
  EXPECT_EQ(1, ReportCount());  // the last entry has no lifetime

  XC_DataPerson Reloaded;
  CExcelTable* pReloaded = Parse(PersonFixture::Table("Person", {}));
  pReloaded->RemoveAllRows();
  CExcelRow* pRow = pReloaded->AddRow();
  Person.SaveDate(pRow);
  // Reading the written row back turns the dropped zeros into -1, the value of an unset counter.
  ASSERT_EQ(S_OK, Reloaded.LoadDate(pRow));
  EXPECT_EQ((XC_BattleStateList{State(3, -1, -1, -1, 2), State(8, -1, 1, -1, -1), State(6, -1, -1, -1, -1)}),
            Reloaded.m_BattleStateList);
}

TEST_F(PersonTest, BattleStatesStayWhenTheRowCannotBeRead) {
  XC_DataPerson Person;
  Person.m_BattleStateList = {State(3, 2, -1, -1, -1)};
  // A null row fails for both load and save, and the working list is left as it was; hr 80004005
  // is E_FAIL.
  EXPECT_EQ(E_FAIL, Person.LoadDate(nullptr));
  EXPECT_EQ(E_FAIL, Person.SaveDate(nullptr));
  EXPECT_EQ(1u, Person.m_BattleStateList.size());
  EXPECT_TRUE(Logged("( XC_DataBase::LoadDate( pRow ) ) failed , hr = 80004005")) << Log();
  EXPECT_TRUE(Logged("( XC_DataBase::SaveDate( pRow ) ) failed , hr = 80004005")) << Log();
}

TEST_F(PersonTest, CopyCarriesEveryFieldAndThePersonID) {
  XC_DataPerson Source;
  Source.m_nTeamID = Team_Enemy1;
  Source.nTeamNumber = 1005;
  Source.m_BattleStateList = {State(4, 1, -1, -1, -1)};
  Source.nElementEnhance[XC_DataPerson::kElementSlots - 1] = 17;
  // A non-ASCII name checks that the text arrives intact.
  Source.strName = "霧影";
  Source.SkillList = {{2, 50}};
  XC_DataPerson Copy;
  Copy = Source;
  // The copy carries team and number: Enemy1 in the high 16 bits, 1005 in the low.
  EXPECT_EQ(0x30000 | 1005, Copy.GetPersonID());
  EXPECT_EQ(Team_Enemy1, static_cast<int32_t>(static_cast<uint32_t>(Copy.GetPersonID()) & 0xFFFF0000u));
  EXPECT_EQ(1005, Copy.GetPersonID() & 0xFFFF);
  EXPECT_EQ(Source.m_BattleStateList, Copy.m_BattleStateList);
  // kElementSlots - 1 is slot 8, the last element slot.
  EXPECT_EQ(17, Copy.nElementEnhance[8]);
  EXPECT_STREQ("霧影", Copy.strName.GetString());
  EXPECT_EQ(Source.SkillList, Copy.SkillList);
  // Source and copy share one column map.
  EXPECT_EQ(Source.GetAccessData(), Copy.GetAccessData());
}

TEST_F(PersonTest, ScriptsReachColumnsByName) {
  XC_DataPerson Person;
  // Column names reach nested and array fields: bEnableItem sets the PC_Item entry of
  // bEnableCommand.
  EXPECT_EQ(S_OK, Person.SetVariable("EmblemGreen.nExp", "42"));
  EXPECT_EQ(S_OK, Person.SetVariable("bEnableItem", "TRUE"));
  EXPECT_EQ(42, Person.EmblemGreen.nExp);
  EXPECT_EQ(1, Person.bEnableCommand[PC_Item]);
  XC_String strValue;
  // A float reads back in six-decimal form.
  EXPECT_EQ(S_OK, Person.GetVariable("fMaxHP", strValue));
  EXPECT_EQ("0.000000", strValue);
  // An unknown column name fails.
  EXPECT_EQ(E_FAIL, Person.SetVariable("nNoSuchColumn", "1"));
}

}  // namespace
