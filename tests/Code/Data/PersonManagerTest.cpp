/*
 * Exercises XC_DataPersonManager and its teams: loading the five-table player file and the
 * one-table static file, saving back, and lookups by team and number or by person ID. It also
 * covers creating, copying and deleting persons, stepping through a team, and team levels. A
 * person ID is the team ID in the high 16 bits joined with the team number in the low 16, as
 * 0x10005 for Player number 5 or 0x30002 for Enemy1 number 2. Each test owns a fresh manager, and
 * ReportLogTest counts the reports each failure adds.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Code/Data/XC_DataPersonManager.h"
#include "tests/Code/Data/PersonFixture.h"
#include "tests/Code/Data/ReportLog.h"
#include "tests/Code/Data/SampleTables.h"

namespace {

using SampleTables::NewBuffer;

// The five tables come in the order the player file holds them. Enemy3 lists 9 before 8 so the
// tests can see that row order, not number order, is kept. 1003 lies above the 1000 from which new
// numbers start.
std::string PlayerFile() {
  using PersonFixture::Table;
  return Table("Player", {1, 2, 1003}) + Table("Ally", {}) + Table("Enemy1", {4}) + Table("Enemy2", {}) +
         Table("Enemy3", {9, 8});
}

class PersonManagerTest : public ReportLogTest {
protected:
  HRESULT LoadPlayer(const std::string& strText) {
    // The load is sized by the text length; NewBuffer supplies the byte buffer made from the text.
    return m_Manager.LoadDatePlayer(NewBuffer(strText), static_cast<DWORD>(strText.size()));
  }
  HRESULT LoadStatic(const std::string& strText) {
    return m_Manager.LoadDateStatic(NewBuffer(strText), static_cast<DWORD>(strText.size()));
  }
  // Returns the saved bytes as text; the buffer SaveDatePlayer hands back is released here with
  // delete[].
  std::string SavePlayer() {
    BYTE* pBuffer = nullptr;
    DWORD dwSize = 0;
    EXPECT_EQ(S_OK, m_Manager.SaveDatePlayer(&pBuffer, &dwSize));
    const std::string strText(reinterpret_cast<char*>(pBuffer), dwSize);
    delete[] pBuffer;
    return strText;
  }
  // The team numbers in row order.
  std::vector<int32_t> Numbers(int32_t nTeamID) {
    std::vector<int32_t> List;
    XC_DataPersonTeam* pTeam = m_Manager.GetTeam(nTeamID);
    for (int32_t i = 0; i < pTeam->GetPersonCount(); ++i) List.push_back(pTeam->GetPerson(i)->nTeamNumber);
    return List;
  }
  XC_DataPersonTeam& Player() { return *m_Manager.GetTeam(Team_Player); }
  // A person of the player team with a level and a work state.
  void SetMember(int32_t nTeamNumber, int32_t nLevel, int32_t nWorkState) {
    XC_DataPerson* pPerson = m_Manager.GetDataPerson(Team_Player, nTeamNumber);
    pPerson->nLevel = nLevel;
    pPerson->nWorkState = nWorkState;
  }

  XC_DataPersonManager m_Manager;
};

TEST_F(PersonManagerTest, PlayerFileRoundTripsByteForByte) {
  const std::string strFile = PlayerFile();
  ASSERT_EQ(S_OK, LoadPlayer(strFile));
  EXPECT_EQ((std::vector<int32_t>{1, 2, 1003}), Numbers(Team_Player));
  EXPECT_EQ((std::vector<int32_t>{9, 8}), Numbers(Team_Enemy3));
  // A person ID is the team ID ORed with the team number.
  EXPECT_EQ(Team_Enemy3 | 8, m_Manager.GetDataPerson(Team_Enemy3, 8)->GetPersonID());
  // Saving must reproduce the loaded text exactly, byte for byte.
  EXPECT_EQ(strFile, SavePlayer());
  EXPECT_EQ(0, ReportCount()) << Log();
}

TEST_F(PersonManagerTest, SampleTablesLoadCleanAndRoundTrip) {
  // Levels 00 to 03 load one after another into the same manager, player file then static file,
  // and each save must equal the player file just read.
  for (int nLevel = 0; nLevel < 4; ++nLevel) {
    char szFolder[64];
    std::snprintf(szFolder, sizeof(szFolder), "../../sample/Data/NewGame%02d/", nLevel);
    const std::string strPlayer = TestSupport::ReadFile(TestSupport::FixturePath(szFolder + std::string("person.csv")));
    std::snprintf(szFolder, sizeof(szFolder), "../../sample/Data/StaticData%02d/", nLevel);
    const std::string strStatic =
        TestSupport::ReadFile(TestSupport::FixturePath(szFolder + std::string("staticperson.csv")));
    ASSERT_EQ(S_OK, LoadPlayer(strPlayer));
    ASSERT_EQ(S_OK, LoadStatic(strStatic));
    EXPECT_EQ(strPlayer, SavePlayer());
    ASSERT_NE(nullptr, m_Manager.GetDataPerson(Team_Player, 1));
    // Number 44 must exist in every static sample because the compose table answers 44 for pairs
    // it has no cell for.
    ASSERT_NE(nullptr, m_Manager.GetDataPerson(Team_Static, 44));  // what a fusion gives by default
    EXPECT_EQ(Team_Static, m_Manager.GetDataPerson(Team_Static, 7)->m_nTeamID);
  }
  EXPECT_EQ(0, ReportCount()) << Log();
}

TEST_F(PersonManagerTest, FilesOfTheWrongShapeAreRefused) {
  ASSERT_EQ(S_OK, LoadPlayer(PlayerFile()));
  // A lone Player table where five are expected is refused, and the table-count check is logged.
  EXPECT_EQ(E_FAIL, LoadPlayer(PersonFixture::Table("Player", {5})));  // one table of five
  EXPECT_TRUE(Logged("m_ExcelFileObj.GetTableCount() == m_TableList.size()")) << Log();
  // The five-table player file is likewise refused as a static file.
  EXPECT_EQ(E_FAIL, LoadStatic(PlayerFile()));
  // A number that cannot form a person ID is reported; the row stays.
  const std::string strBad = PersonFixture::Table("Static", {70000});
  // 70000 is above 0xFFFF, the largest number the low 16 bits of a person ID hold; the load still
  // succeeds and keeps the row.
  EXPECT_EQ(S_OK, LoadStatic(strBad));
  EXPECT_TRUE(Logged("XC_DataPersonTeam::LoadTable \"Static\" , nTeamNumber = 70000")) << Log();
  EXPECT_EQ(1, m_Manager.GetTeam(Team_Static)->GetPersonCount());
}

TEST_F(PersonManagerTest, TeamsByIDAndUnknownTeams) {
  // Each team ID is paired with its enemy index: 1 to 3 for the enemy teams, 0 for the rest.
  const std::pair<int32_t, int32_t> Teams[] = {{Team_Static, 0}, {Team_Player, 0}, {Team_Ally, 0},
                                               {Team_Enemy1, 1}, {Team_Enemy2, 2}, {Team_Enemy3, 3}};
  for (const auto& [nTeamID, nEnemyIndex] : Teams) {
    ASSERT_NE(nullptr, m_Manager.GetTeam(nTeamID));
    EXPECT_EQ(nTeamID, m_Manager.GetTeam(nTeamID)->GetTeamID());
    EXPECT_EQ(nEnemyIndex, m_Manager.GetTeam(nTeamID)->GetEnemyIndex());
  }
  EXPECT_EQ(0, ReportCount());
  // Team_Confuse and 0x10001 (team bits plus a low bit) name no team: each lookup returns null and
  // adds one report.
  EXPECT_EQ(nullptr, m_Manager.GetTeam(Team_Confuse));
  EXPECT_EQ(nullptr, m_Manager.GetTeam(0x10001));
  EXPECT_EQ(2, ReportCount());
  // Through GetDataPerson an unknown team adds two reports, taking the count from 2 to 4.
  EXPECT_EQ(nullptr, m_Manager.GetDataPerson(Team_Confuse, 1));
  EXPECT_EQ(4, ReportCount());
  EXPECT_EQ(E_FAIL, m_Manager.DelPerson(Team_Confuse, 1));
  EXPECT_EQ(E_FAIL, m_Manager.CopyDataPerson(Team_Confuse, 1, Team_Player, 1));
  // -1 as an ID has 0xFFFF0000 in its team bits, which names no team.
  EXPECT_EQ(nullptr, m_Manager.GetDataPersonUseID(-1));  // team 0xFFFF0000
}

TEST_F(PersonManagerTest, LookUpAndDeleteByPersonID) {
  ASSERT_EQ(S_OK, LoadPlayer(PersonFixture::Table("Player", {1, 5, 6}) + PersonFixture::Table("Ally", {}) +
                             PersonFixture::Table("Enemy1", {}) + PersonFixture::Table("Enemy2", {}) +
                             PersonFixture::Table("Enemy3", {})));
  // 0x10005 splits into Team_Player and number 5.
  XC_DataPerson* pPerson = m_Manager.GetDataPersonUseID(0x10005);
  ASSERT_NE(nullptr, pPerson);
  EXPECT_EQ(5, pPerson->nTeamNumber);
  EXPECT_EQ(Team_Player, pPerson->m_nTeamID);
  EXPECT_EQ(S_OK, m_Manager.DelPerson(0x10005));
  // Deleting keeps the remaining rows in their order.
  EXPECT_EQ((std::vector<int32_t>{1, 6}), Numbers(Team_Player));
  EXPECT_EQ(0, ReportCount());
  // A second delete of the same ID and the lookup after it add two reports between them.
  EXPECT_EQ(E_FAIL, m_Manager.DelPerson(0x10005));
  EXPECT_EQ(nullptr, m_Manager.GetDataPersonUseID(0x10005));
  EXPECT_EQ(2, ReportCount());
  EXPECT_EQ(S_OK, m_Manager.DelPerson(Team_Player, 6));
  EXPECT_EQ((std::vector<int32_t>{1}), Numbers(Team_Player));
}

TEST_F(PersonManagerTest, NewTeamNumbers) {
  XC_DataPersonTeam& Team = Player();
  // An empty team offers 1000. Numbers below 1000 (1 and 2) do not move it, while 1003 makes it
  // 1004, one past the largest.
  EXPECT_EQ(1000, Team.GetNewTeamNumber());
  XC_DataPerson Source;
  ASSERT_EQ(S_OK, Team.CreatePerson(&Source, 1, nullptr));
  ASSERT_EQ(S_OK, Team.CreatePerson(&Source, 2, nullptr));
  EXPECT_EQ(1000, Team.GetNewTeamNumber());
  ASSERT_EQ(S_OK, Team.CreatePerson(&Source, 1003, nullptr));
  EXPECT_EQ(1004, Team.GetNewTeamNumber());
  // The last number the low 16 bits hold, then none.
  ASSERT_EQ(S_OK, Team.CreatePerson(&Source, 0xFFFE, nullptr));
  XC_DataPerson* pNew = nullptr;
  // -1 asks for a new number; after 0xFFFE the team gives 0xFFFF, the last one the low 16 bits
  // hold.
  ASSERT_EQ(S_OK, Team.CreatePerson(&Source, -1, &pNew));
  EXPECT_EQ(0xFFFF, pNew->nTeamNumber);
  EXPECT_EQ(0, ReportCount());
  // No number is left, so GetNewTeamNumber gives -1, and a create with -1 fails and sets the
  // output pointer to null.
  EXPECT_EQ(-1, Team.GetNewTeamNumber());
  EXPECT_EQ(E_FAIL, Team.CreatePerson(&Source, -1, &pNew));
  EXPECT_EQ(nullptr, pNew);
  // 0x10000 does not fit in 16 bits and a null source has nothing to copy. Both fail without
  // adding persons, leaving the five made above, and the failures add four reports between them.
  EXPECT_EQ(E_FAIL, Team.CreatePerson(&Source, 0x10000, nullptr));
  EXPECT_EQ(E_FAIL, Team.CreatePerson(nullptr, 3, nullptr));
  EXPECT_EQ(5, Team.GetPersonCount());
  EXPECT_EQ(4, ReportCount()) << Log();
}

TEST_F(PersonManagerTest, CreatePersonStampsTheTeamAndReplacesANumberInUse) {
  ASSERT_EQ(S_OK, LoadPlayer(PlayerFile()));
  XC_DataPerson* pStatic = nullptr;
  // Copies Enemy3 number 9 into the static team as number 7, then sets its level to 33 so copies
  // of it can be told apart.
  ASSERT_EQ(S_OK, m_Manager.GetTeam(Team_Static)->CreatePerson(m_Manager.GetDataPerson(Team_Enemy3, 9), 7, &pStatic));
  pStatic->nLevel = 33;
  XC_DataPerson* pNew = nullptr;
  // With -1 the player team picks 1004, after the loaded 1003, and stamps its own team ID on the
  // copy.
  ASSERT_EQ(S_OK, Player().CreatePerson(pStatic, -1, &pNew));
  EXPECT_EQ(1004, pNew->nTeamNumber);
  EXPECT_EQ(0x10000 | 1004, pNew->GetPersonID());
  EXPECT_EQ(33, pNew->nLevel);
  EXPECT_EQ(pNew, Player().FindPersonUseID(1004));
  EXPECT_EQ(Team_Static | 7, pStatic->GetPersonID());  // the source is untouched

  // Number 2 is in use, so the existing person is overwritten where it stands: the list neither
  // grows nor reorders.
  ASSERT_EQ(S_OK, Player().CreatePerson(pStatic, 2, &pNew));
  EXPECT_EQ((std::vector<int32_t>{1, 2, 1003, 1004}), Numbers(Team_Player));
  EXPECT_EQ(33, m_Manager.GetDataPerson(Team_Player, 2)->nLevel);
  // A person made from itself stays itself.
  ASSERT_EQ(S_OK, Player().CreatePerson(pNew, 2, nullptr));
  EXPECT_EQ(33, pNew->nLevel);
  EXPECT_EQ(0, ReportCount()) << Log();
}

TEST_F(PersonManagerTest, NextAndPreviousWrapAround) {
  XC_DataPersonTeam& Team = Player();
  XC_DataPerson Sentinel;
  XC_DataPerson* pFound = &Sentinel;
  // An empty team has no next or previous: the call gives false and sets the output to null,
  // though it held the sentinel.
  EXPECT_FALSE(Team.GetNextPerson(nullptr, &pFound));
  EXPECT_EQ(nullptr, pFound);
  EXPECT_FALSE(Team.GetPrevPerson(nullptr, &pFound));

  XC_DataPerson Source;
  // The people are created out of order; the steps below follow team numbers and wrap from the
  // last to the first.
  for (int32_t nNumber : {1003, 1, 2}) Team.CreatePerson(&Source, nNumber, nullptr);
  const auto Next = [&Team](int32_t nFrom) {
    XC_DataPerson* pNext = nullptr;
    EXPECT_TRUE(Team.GetNextPerson(nFrom < 0 ? nullptr : Team.FindPersonUseID(nFrom), &pNext));
    return pNext->nTeamNumber;
  };
  const auto Prev = [&Team](int32_t nFrom) {
    XC_DataPerson* pPrev = nullptr;
    EXPECT_TRUE(Team.GetPrevPerson(nFrom < 0 ? nullptr : Team.FindPersonUseID(nFrom), &pPrev));
    return pPrev->nTeamNumber;
  };
  EXPECT_EQ(2, Next(1));
  EXPECT_EQ(1003, Next(2));
  EXPECT_EQ(1, Next(1003));
  // Starting from null gives the lowest number going forward and the highest going back.
  EXPECT_EQ(1, Next(-1));
  EXPECT_EQ(2, Prev(1003));
  EXPECT_EQ(1003, Prev(1));
  EXPECT_EQ(1003, Prev(-1));
  // A person of another team steps by its number alone.
  XC_DataPerson Outsider;
  Outsider.nTeamNumber = 500;
  XC_DataPerson* pStep = nullptr;
  // 500 is not in the team, so the next is the first number above it, 1003, and the previous the
  // last below it, 2.
  ASSERT_TRUE(Team.GetNextPerson(&Outsider, &pStep));
  EXPECT_EQ(1003, pStep->nTeamNumber);
  ASSERT_TRUE(Team.GetPrevPerson(&Outsider, &pStep));
  EXPECT_EQ(2, pStep->nTeamNumber);
  // One member is its own next and previous.
  Team.ClearData();
  Team.CreatePerson(&Source, 4, nullptr);
  EXPECT_EQ(4, Next(4));
  EXPECT_EQ(4, Prev(4));
  EXPECT_EQ(0, ReportCount());
}

TEST_F(PersonManagerTest, TeamLevels) {
  XC_DataPerson Source;
  for (int32_t nNumber : {1, 2, 1003}) Player().CreatePerson(&Source, nNumber, nullptr);
  // Work states are 1, 1 and 2. The average counts only the two people at state 1, (10 + 13) / 2 =
  // 11 by integer division, while the top level also takes in the state-2 member at 50.
  SetMember(1, 10, 1);
  SetMember(2, 13, 1);
  SetMember(1003, 50, 2);
  EXPECT_EQ(11, Player().GetAverageLevel());  // 23 / 2, the monster left out
  EXPECT_EQ(50, Player().GetTopLevel());
  SetMember(1, 10, 0);
  SetMember(2, 13, 0);
  // With no one at state 1 the average is 1, and the top level still sees 1003 at state 2.
  EXPECT_EQ(1, Player().GetAverageLevel());
  EXPECT_EQ(50, Player().GetTopLevel());
  SetMember(1003, 50, 0);
  // With everyone at state 0 the top level is 1.
  EXPECT_EQ(1, Player().GetTopLevel());
  // A level of -4 is averaged as it is, but the top level stays at 1. An empty team gives 1 for
  // both.
  SetMember(1, -4, 1);
  EXPECT_EQ(1, Player().GetTopLevel());
  EXPECT_EQ(-4, Player().GetAverageLevel());
  EXPECT_EQ(1, m_Manager.GetTeam(Team_Ally)->GetTopLevel());
  EXPECT_EQ(1, m_Manager.GetTeam(Team_Ally)->GetAverageLevel());
}

TEST_F(PersonManagerTest, CopyDataPersonMakesOrReplacesTheDestination) {
  ASSERT_EQ(S_OK, LoadStatic(PersonFixture::Table("Static", {3, 7})));
  XC_DataPerson* pStatic = m_Manager.GetDataPerson(Team_Static, 7);
  // A battle state set on the source must reach the copy.
  pStatic->m_BattleStateList = {BattleStateInfo("5R2")};
  // Enemy1 has no number 2 yet, so the copy is made there with ID 0x30002 and team Enemy1.
  ASSERT_EQ(S_OK, m_Manager.CopyDataPerson(Team_Static, 7, Team_Enemy1, 2));
  XC_DataPerson* pCopy = m_Manager.GetDataPersonUseID(0x30002);
  ASSERT_NE(nullptr, pCopy);
  EXPECT_EQ(Team_Enemy1, pCopy->m_nTeamID);
  EXPECT_EQ(pStatic->strName.GetString(), std::string(pCopy->strName.GetString()));
  EXPECT_EQ(pStatic->m_BattleStateList, pCopy->m_BattleStateList);
  EXPECT_EQ(pStatic->nLevel, pCopy->nLevel);
  // Again onto the same number: replaced in place.
  ASSERT_EQ(S_OK, m_Manager.CopyDataPerson(Team_Static, 3, Team_Enemy1, 2));
  EXPECT_EQ(pCopy, m_Manager.GetDataPersonUseID(0x30002));
  EXPECT_EQ(m_Manager.GetDataPerson(Team_Static, 3)->nLevel, pCopy->nLevel);
  EXPECT_EQ(1, m_Manager.GetTeam(Team_Enemy1)->GetPersonCount());
  EXPECT_EQ(0, ReportCount()) << Log();

  // The failing copies are a missing source number, a number past 16 bits, -1 (which does not ask
  // for a new number here) and team 0x70000. None adds a person, and the four calls add five
  // reports.
  EXPECT_EQ(E_FAIL, m_Manager.CopyDataPerson(Team_Static, 8, Team_Enemy1, 3));  // no source
  EXPECT_EQ(E_FAIL, m_Manager.CopyDataPerson(Team_Static, 7, Team_Enemy1, 0x10000));
  EXPECT_EQ(E_FAIL, m_Manager.CopyDataPerson(Team_Static, 7, Team_Enemy1, -1));
  EXPECT_EQ(E_FAIL, m_Manager.CopyDataPerson(Team_Static, 7, 0x70000, 1));
  EXPECT_EQ(1, m_Manager.GetTeam(Team_Enemy1)->GetPersonCount());
  EXPECT_EQ(5, ReportCount()) << Log();
}

TEST_F(PersonManagerTest, CopyDataPersonEXRaisesAndPlaces) {
  ASSERT_EQ(S_OK, LoadStatic(PersonFixture::Table("Static", {7, 8})));
  XC_DataPerson* pLow = m_Manager.GetDataPerson(Team_Static, 7);
  pLow->nLevel = 5;
  pLow->nPointPerLV = 2;
  pLow->nPowerPoint = 0;
  // Every attribute and grow rate is 10, so the six attributes sum to 60 before the copy.
  for (int32_t i = 0; i < PA_Count; ++i) pLow->Attribute(i) = pLow->GrowRate(i) = 10;
  m_Manager.GetDataPerson(Team_Static, 8)->nLevel = 20;

  // Copies number 7 to Enemy1 number 2 at level 12, floor 37 and direction 3. 12 - 5 = 7 levels at
  // 2 points each gives 14 points, all spent, so the attributes sum to 74.
  ASSERT_EQ(S_OK, m_Manager.CopyDataPersonEX(Team_Static, 7, Team_Enemy1, 2, 12, 1, 37, 3));
  XC_DataPerson* pCopy = m_Manager.GetDataPersonUseID(0x30002);
  ASSERT_NE(nullptr, pCopy);
  EXPECT_EQ(12, pCopy->nLevel);
  EXPECT_EQ(0, pCopy->nPowerPoint);
  int32_t nSum = 0;
  for (int32_t i = 0; i < PA_Count; ++i) nSum += pCopy->Attribute(i);
  EXPECT_EQ(60 + 14, nSum);
  EXPECT_EQ(37, pCopy->nFloorID);
  EXPECT_EQ(3, pCopy->nDirection);
  EXPECT_EQ(5, pLow->nLevel);  // the template stays

  // The template is at level 20, above the requested 12, and the copy keeps 20.
  ASSERT_EQ(S_OK, m_Manager.CopyDataPersonEX(Team_Static, 8, Team_Enemy2, 1, 12, 0, 4, 1));
  EXPECT_EQ(20, m_Manager.GetDataPersonUseID(0x40001)->nLevel);
  EXPECT_EQ(0, ReportCount()) << Log();

  // A missing source number or an unknown team fails, and Enemy1 still holds its one person.
  EXPECT_EQ(E_FAIL, m_Manager.CopyDataPersonEX(Team_Static, 9, Team_Enemy1, 3, 12, 1, 0, 0));
  EXPECT_EQ(E_FAIL, m_Manager.CopyDataPersonEX(Team_Static, 7, Team_Confuse, 3, 12, 1, 0, 0));
  EXPECT_EQ(1, m_Manager.GetTeam(Team_Enemy1)->GetPersonCount());
}

TEST_F(PersonManagerTest, CopyFromKeepsEachPersonsTeamAndNumber) {
  ASSERT_EQ(S_OK, LoadPlayer(PlayerFile()));
  // The scratch team has the player team's ID, yet the copies keep the Enemy3 IDs they came with.
  XC_DataPersonTeam Scratch(Team_Player, 0);
  ASSERT_EQ(S_OK, Scratch.CopyFrom(m_Manager.GetTeam(Team_Enemy3)));
  ASSERT_EQ(2, Scratch.GetPersonCount());
  EXPECT_EQ(Team_Enemy3 | 9, Scratch.GetPerson(0)->GetPersonID());
  EXPECT_EQ(Team_Enemy3 | 8, Scratch.GetPerson(1)->GetPersonID());
  // The copies are separate objects from the manager's persons.
  EXPECT_NE(m_Manager.GetDataPerson(Team_Enemy3, 9), Scratch.GetPerson(0));
  // Copying a team into itself appends its two people again, giving four.
  ASSERT_EQ(S_OK, Scratch.CopyFrom(&Scratch));
  EXPECT_EQ(4, Scratch.GetPersonCount());
  // A null source fails with one report.
  EXPECT_EQ(E_FAIL, Scratch.CopyFrom(nullptr));
  EXPECT_EQ(1, ReportCount());
}

TEST_F(PersonManagerTest, SavedTeamsCarryChangesMadeInPlay) {
  ASSERT_EQ(S_OK, LoadPlayer(PlayerFile()));
  ASSERT_EQ(S_OK, LoadStatic(PersonFixture::Table("Static", {7})));
  // Changes made after loading, a copy into Ally and a deletion from Player, must both survive a
  // save and a reload into a second manager.
  ASSERT_EQ(S_OK, m_Manager.CopyDataPerson(Team_Static, 7, Team_Ally, 3));
  ASSERT_EQ(S_OK, m_Manager.DelPerson(Team_Player | 2));
  XC_DataPersonManager Reloaded;
  const std::string strSaved = SavePlayer();
  ASSERT_EQ(S_OK, Reloaded.LoadDatePlayer(NewBuffer(strSaved), static_cast<DWORD>(strSaved.size())));
  EXPECT_NE(nullptr, Reloaded.GetDataPersonUseID(Team_Ally | 3));
  EXPECT_EQ(1, Reloaded.GetTeam(Team_Ally)->GetPersonCount());
  EXPECT_EQ(2, Reloaded.GetTeam(Team_Player)->GetPersonCount());
  EXPECT_EQ(0, ReportCount()) << Log();
}

// Changed bytes and cut files: reported or refused, and whatever loads can be walked and saved.
TEST_F(PersonManagerTest, DamagedFilesNeverCrash) {
  const std::string strFile = PlayerFile();
  std::mt19937 Random(11);
  // The replacement bytes are the file's own separators and tags plus a NUL and a byte above 0x7F.
  const char Junk[] = {',', '\r', '\n', ';', '(', ')', 'R', 'W', '~', '-', '9', '\0', '\xA4', 'x'};
  for (int nCase = 0; nCase < 150; ++nCase) {
    // Cuts the file at a random length from 0 to its full size, then overwrites up to seven random
    // bytes. Seed 11 makes every run the same.
    std::string strDamaged = strFile.substr(0, Random() % (strFile.size() + 1));
    for (int nChange = Random() % 8; nChange > 0 && !strDamaged.empty(); --nChange)
      strDamaged[Random() % strDamaged.size()] = Junk[Random() % sizeof(Junk)];
    // Only damaged files that still load are walked and saved.
    if (LoadPlayer(strDamaged) != S_OK) continue;
    for (int32_t nTeamID : {Team_Player, Team_Ally, Team_Enemy1, Team_Enemy2, Team_Enemy3}) {
      XC_DataPersonTeam* pTeam = m_Manager.GetTeam(nTeamID);
      XC_DataPerson* pPerson = nullptr;
      // The count is taken before the walk because CreatePerson adds people as it goes and
      // GetNextPerson wraps around, so without the bound the walk would never end.
      const int32_t nCount = pTeam->GetPersonCount();
      for (int32_t i = 0; i < nCount && pTeam->GetNextPerson(pPerson, &pPerson); ++i) {
        pTeam->CreatePerson(pPerson, -1, nullptr);
        pPerson->LevelUp(pPerson->nLevel + 3, 1);
      }
      pTeam->GetAverageLevel();
    }
    BYTE* pBuffer = nullptr;
    DWORD dwSize = 0;
    // The buffer is freed only when the save succeeded and made one.
    if (m_Manager.SaveDatePlayer(&pBuffer, &dwSize) == S_OK) delete[] pBuffer;
  }
}

}  // namespace
