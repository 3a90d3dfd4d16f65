/*
 * Tests the battle-side script functions against two doubles, one for the running battle's unit
 * registry and one for its scene controller. SetUp installs them as g_pPersonManager and
 * g_pBattleSceneController, and TearDown clears them. Each test runs Lua chunks through the
 * fixture's Run and Eval. It then checks the person records in g_pDataPersonManager, the
 * registered units, each unit's recompute count and the skill shows recorded. A unit's id is its
 * team id or'd with its team number, and both the registry and the tests use that key. The last
 * fixture loads the sample's first battle script and drives its OnPersonDie handler.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/GamePerson/XC_GamePersonManager.h"
#include "Code/Battle/XC_BattleSceneController.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataSkillManager.h"
#include "GameProgram/Common/Com_Function.h"
#include "tests/Code/LuaScript/ScriptFunctionFixture.h"

namespace {

// A unit that counts the refreshes of its figure.
class UnitDouble : public XC_GamePerson {
public:
  // Registers the record with the control person so the unit stands for that record; the base does
  // no other set-up here.
  explicit UnitDouble(XC_DataPerson* pDataPerson) { GetControlPerson()->Initiate(pDataPerson); }
  // Counts the call instead of recomputing, so a test can tell that states added by one script
  // call cause exactly one recompute.
  HRESULT UpdatePersonStateFromData() override {
    ++nStateUpdates;
    return S_OK;
  }
  // Answers whatever the test stored, so a unit can be made dead (1) without the base's life
  // logic; 0 reads as alive.
  DWORD GetLifeState() override { return dwLifeState; }

  int nStateUpdates = 0;
  DWORD dwLifeState = 0;
};

// The running battle's registry: a unit for every record brought onto the field.
class RegistryDouble : public XC_GamePersonManager {
public:
  // Sets work state 2, the value the team counts treat as on the field, then stores the unit under
  // the record's id. A second add under the same id replaces and destroys the earlier unit.
  HRESULT AddPersonFromPersonData(XC_DataPerson* pPersonData) override {
    pPersonData->nWorkState = 2;
    Units[pPersonData->GetPersonID()] = std::make_unique<UnitDouble>(pPersonData);
    return S_OK;
  }
  // Null for an id never added or erased by TakeOff, which is how the script functions see a unit
  // that has left the field.
  XC_GamePerson* GetPerson(int32_t nPersonID) override {
    const auto it = Units.find(nPersonID);
    return it == Units.end() ? nullptr : it->second.get();
  }
  // The static_cast holds because Units stores only UnitDouble objects.
  UnitDouble* Unit(int32_t nPersonID) { return static_cast<UnitDouble*>(GetPerson(nPersonID)); }

  // Owns the units, so erasing an entry destroys that unit.
  std::map<int32_t, std::unique_ptr<UnitDouble>> Units;
};

class ShowsDouble : public XC_BattleSceneController {
public:
  // Records the unit and skill name instead of playing the show; tests compare the name with the
  // skill manager's strName for the skill's id.
  HRESULT ExecutePersonGetSkillScript(XC_GamePerson* pPersonObj, const char* szSkillName) override {
    Shows.emplace_back(pPersonObj, szSkillName);
    return S_OK;
  }
  std::vector<std::pair<XC_GamePerson*, std::string>> Shows;
};

// A battle under way with the party's first member on the field.
class ScriptBattleTest : public ScriptFunctionTest {
protected:
  // The globals must point at the doubles before the appear call, because that call adds the hero
  // through g_pPersonManager: team player, number 1, cell 9, direction 0.
  void SetUp() override {
    ScriptFunctionTest::SetUp();
    g_pPersonManager = &m_Registry;
    g_pBattleSceneController = &m_Shows;
    ASSERT_EQ(Run("Battle_PersomAppear(define.Team_Player, 1, 9, 0)"), S_OK);
    // With Team_Player at 65536 (the value the report at the end of the state test prints), the
    // hero's id is 0x10001.
    m_pHero = m_Registry.Unit(Team_Player | 1);
    ASSERT_NE(m_pHero, nullptr);
  }
  // The globals are cleared before the base tear-down, because the doubles are members and die
  // with the fixture.
  void TearDown() override {
    g_pPersonManager = nullptr;
    g_pBattleSceneController = nullptr;
    ScriptFunctionTest::TearDown();
  }
  // Reports since set-up but those of the figures' shadows, which need the device and mesh manager
  // this fixture does not start.
  int NewFunctionReports() const {
    // Each occurrence of the shadow file's name in the log is counted as one report and taken off
    // the total.
    int nShadowReports = 0;
    for (size_t nAt = Log().find("XC_RenderShadow.cpp"); nAt != std::string::npos;
         nAt = Log().find("XC_RenderShadow.cpp", nAt + 1))
      ++nShadowReports;
    return NewReportCount() - nShadowReports;
  }
  // Null when no record exists; callers that may meet that case assert before dereferencing.
  static XC_DataPerson* Person(int32_t nTeamID, int32_t nTeamNumber) {
    return g_pDataPersonManager->GetDataPerson(nTeamID, nTeamNumber);
  }

  RegistryDouble m_Registry;
  ShowsDouble m_Shows;
  // Points into m_Registry.Units, so it dangles once that unit is erased or replaced.
  UnitDouble* m_pHero = nullptr;
};

}  // namespace

TEST_F(ScriptBattleTest, UnitsTakeTheFieldAtTheirCellFacingTheirWay) {
  const XC_DataPerson* pHero = Person(Team_Player, 1);
  EXPECT_EQ(pHero->nWorkState, 2);
  EXPECT_EQ(pHero->nFloorID, 9);
  EXPECT_EQ(pHero->nDirection, 0);
  // Copies the static template 40 onto enemy team 1 as number 1 with level 0, cell 53 and
  // direction 2; the level stays the template's.
  ASSERT_EQ(Run("Battle_CopyPersomAppear(define.Team_Static, 40, define.Team_Enemy1, 1, 0, false, 53, 2)"), S_OK);
  const XC_DataPerson* pFox = Person(Team_Enemy1, 1);
  ASSERT_NE(pFox, nullptr);
  EXPECT_STREQ(pFox->strName.GetString(), Person(Team_Static, 40)->strName.GetString());
  EXPECT_EQ(pFox->nLevel, Person(Team_Static, 40)->nLevel) << "a level below the template's stays the template's";
  EXPECT_EQ(pFox->nFloorID, 53);
  EXPECT_EQ(pFox->nDirection, 2);
  EXPECT_NE(m_Registry.Unit(Team_Enemy1 | 1), nullptr);
  EXPECT_EQ(NewFunctionReports(), 0) << Log();

  // Number 77 has no record, so the call is reported; the template 999 is missing too, so no enemy
  // number 9 is made.
  ASSERT_EQ(Run("Battle_PersomAppear(define.Team_Player, 77, 9, 0)"), S_OK);
  EXPECT_TRUE(Logged("Battle_PersomAppear error")) << Log();
  ASSERT_EQ(Run("Battle_CopyPersomAppear(define.Team_Static, 999, define.Team_Enemy1, 9, 4, false, 54, 2)"), S_OK);
  EXPECT_TRUE(Logged("Battle_CopyPersomAppear error")) << Log();
  EXPECT_EQ(Person(Team_Enemy1, 9), nullptr);
}

TEST_F(ScriptBattleTest, OnlyMembersOnTheFieldCountAndTheLiveCountSkipsTheDead) {
  XC_DataPerson* pSecond = Person(Team_Player, 2);
  // Work state 1 is not counted; after switching to 2, life state 1 still counts for the total (2)
  // but not the live count (1).
  pSecond->nWorkState = 1;
  EXPECT_EQ(Eval("Battle_GetTeamPersonCount(define.Team_Player)"), "1");
  pSecond->nWorkState = 2;
  pSecond->nLifeState = 1;
  EXPECT_EQ(Eval("Battle_GetTeamPersonCount(define.Team_Player)"), "2");
  EXPECT_EQ(Eval("Battle_GetTeamLivePersonCount(define.Team_Player)"), "1");
  EXPECT_EQ(Eval("Battle_GetTeamLivePersonCount(define.Team_Enemy2)"), "0");
  EXPECT_EQ(NewFunctionReports(), 0) << Log();
  // Team 7 is not a team id: reported, answering 0.
  EXPECT_EQ(Eval("Battle_GetTeamPersonCount(7)"), "0");
  EXPECT_TRUE(Logged("Battle_GetTeamPersonCount error")) << Log();
}

TEST_F(ScriptBattleTest, StatesAreAppendedInOrderWithOneRecomputeAndTheDeadAreLeftAlone) {
  XC_DataPerson* pHero = Person(Team_Player, 1);
  // The existing state stays first; '1R3;5A2' is split at ';' and appended in that order.
  pHero->m_BattleStateList = {BattleStateInfo("2W1")};
  ASSERT_EQ(Run("Battle_AddPersonState(define.Team_Player, 1, '1R3;5A2')"), S_OK);
  EXPECT_EQ(pHero->m_BattleStateList,
            (XC_BattleStateList{BattleStateInfo("2W1"), BattleStateInfo("1R3"), BattleStateInfo("5A2")}));
  EXPECT_EQ(m_pHero->nStateUpdates, 1);
  EXPECT_EQ(NewFunctionReports(), 0) << Log();

  // Only the unit's life state is set to dead, and that alone keeps the state out and the
  // recompute count at 1, with no report.
  m_pHero->dwLifeState = 1;
  ASSERT_EQ(Run("Battle_AddPersonState(define.Team_Player, 1, '3R1')"), S_OK);
  EXPECT_EQ(pHero->m_BattleStateList.size(), 3u);
  EXPECT_EQ(m_pHero->nStateUpdates, 1);
  EXPECT_EQ(NewFunctionReports(), 0) << Log();

  // No record has number 9; the report prints the team id as the number 65536.
  ASSERT_EQ(Run("Battle_AddPersonState(define.Team_Player, 9, '3R1')"), S_OK);
  EXPECT_TRUE(Logged("AddPersonState Error , can't find Person nTeamID = 65536 , nTeamNumber = 9 ")) << Log();
}

TEST_F(ScriptBattleTest, ANewSkillIsLearnedWithItsShowAndAKnownOneChangesNothing) {
  XC_DataPerson* pHero = Person(Team_Player, 1);
  // Skill 1 is held with mastery 37, which learning keeps; skill 2 is listed at 0 and is raised to
  // 1; skill 5 is unlisted and is appended at 1.
  pHero->SkillList = {{1, 37}, {2, 0}};
  ASSERT_EQ(Run("Battle_GetSkill(define.Team_Player, 1, 1)"), S_OK);
  // Skill 1 was already known, so no show is recorded.
  EXPECT_TRUE(m_Shows.Shows.empty());
  ASSERT_EQ(Run("Battle_GetSkill(define.Team_Player, 1, 2) Battle_GetSkill(define.Team_Player, 1, 5)"), S_OK);
  EXPECT_EQ(pHero->SkillList, (XC_IdArgList{{1, 37}, {2, 1}, {5, 1}}));
  ASSERT_EQ(m_Shows.Shows.size(), 2u);
  EXPECT_EQ(m_Shows.Shows[0].first, m_pHero);
  EXPECT_EQ(m_Shows.Shows[0].second, g_pDataSkillManager->GetSkillUseID(2)->strName.GetString());
  EXPECT_EQ(m_Shows.Shows[1].second, g_pDataSkillManager->GetSkillUseID(5)->strName.GetString());
  EXPECT_EQ(NewFunctionReports(), 0) << Log();
  // The second member has a record but was never brought onto the field, and the call is reported.
  ASSERT_EQ(Run("Battle_GetSkill(define.Team_Player, 2, 5)"), S_OK);
  EXPECT_TRUE(Logged("Battle_GetSkill error")) << Log();
}

TEST_F(ScriptBattleTest, ATeamAndNumberOutOfRangeNameNoUnitEvenWhenTheirSumWouldBeOne) {
  // Each pair adds up (in 32 bits, or by overflow) to the hero's id 0x10001, or overflows.
  static const char* const kPairs[] = {"-2147483648, -2147418111", "2147483647, 2", "65535, 2", "0, 65537",
                                       "131072, -65535", "-65536, 131073"};
  // The hero's skills are emptied so that any grant from a colliding pair would show.
  XC_DataPerson* pHero = Person(Team_Player, 1);
  pHero->SkillList = {};
  // For example, 65535 + 2 = 65537 = 0x10001, the hero's id, yet team 65535 is not the player
  // team, so each call must report once (two per pair) and touch nothing.
  for (const char* szPair : kPairs) {
    const int nReports = NewFunctionReports();
    ASSERT_EQ(Run(std::string("Battle_AddPersonState(") + szPair + ", '1R3')"), S_OK);
    ASSERT_EQ(Run(std::string("Battle_GetSkill(") + szPair + ", 2)"), S_OK);
    EXPECT_EQ(NewFunctionReports(), nReports + 2) << szPair << Log();
  }
  EXPECT_TRUE(pHero->m_BattleStateList.empty());
  EXPECT_TRUE(pHero->SkillList.empty());
  EXPECT_EQ(m_pHero->nStateUpdates, 0);
  EXPECT_TRUE(m_Shows.Shows.empty());
  // The report prints both numbers as given, not their sum.
  EXPECT_TRUE(Logged("AddPersonState Error , can't find Person nTeamID = -2147483648 , nTeamNumber = -2147418111 "))
      << Log();
}

// The sample's first battle: its death handler acts only on units that still stand, whichever of them
// left the field by a catch or a change.
class FirstBattleScriptTest : public ScriptBattleTest {
protected:
  void SetUp() override {
    ScriptBattleTest::SetUp();
    // The script's OnInitiate runs only after the file loads.
    ASSERT_EQ(m_pScript->LoadFile("battle\\battle0001.txt"), S_OK) << Log();
    ASSERT_EQ(Run("OnInitiate()"), S_OK);
    // Read again because the script may add the hero anew, and a replaced unit would leave the
    // earlier pointer dangling.
    m_pHero = m_Registry.Unit(Team_Player | 1);
    // Emptied so that a learned skill shows as the exact list {2, 1}.
    Person(Team_Player, 1)->SkillList = {};
  }
  // Off the field as the battle takes a unit off: a player's record stays, out of battle; any other goes.
  void TakeOff(int32_t nTeamID, int32_t nTeamNumber) {
    // Erasing the unit makes GetPerson answer null, the way the script sees a unit gone from the
    // field.
    m_Registry.Units.erase(nTeamID | nTeamNumber);
    if (nTeamID == Team_Player)
      Person(nTeamID, nTeamNumber)->nWorkState = 1;
    else
      ASSERT_EQ(g_pDataPersonManager->DelPerson(nTeamID, nTeamNumber), S_OK);
  }
  // The unit must still be registered, since Unit answers null otherwise. Record and unit are both
  // marked dead before the handler gets the id, team and number.
  void Dies(int32_t nTeamID, int32_t nTeamNumber) {
    Person(nTeamID, nTeamNumber)->nLifeState = 1;
    m_Registry.Unit(nTeamID | nTeamNumber)->dwLifeState = 1;
    ASSERT_EQ(Run(Com_FormatString("OnPersonDie({nPersonID = %d, nTeamID = %d, nTeamNumber = %d})",
                                   nTeamID | nTeamNumber, nTeamID, nTeamNumber)),
              S_OK);
  }
};

TEST_F(FirstBattleScriptTest, TheFoxFallingRalliesTheTortoiseAndTheLastFallTeachesTheLeaderWithItsShow) {
  // The fox falling gives the tortoise (enemy 2) the state 5R3; the tortoise falling then teaches
  // the leader skill 2 at 1, with one show on the hero.
  Dies(Team_Enemy1, 1);
  EXPECT_EQ(Person(Team_Enemy1, 2)->m_BattleStateList, XC_BattleStateList{BattleStateInfo("5R3")});
  Dies(Team_Enemy1, 2);
  EXPECT_EQ(Person(Team_Player, 1)->SkillList, (XC_IdArgList{{2, 1}}));
  ASSERT_EQ(m_Shows.Shows.size(), 1u);
  EXPECT_EQ(m_Shows.Shows[0].first, m_pHero);
  EXPECT_EQ(NewFunctionReports(), 0) << Log();
}

TEST_F(FirstBattleScriptTest, UnitsGoneByACatchOrAChangeAreNotActedOnAndTheLeaderOffTheFieldStillLearns) {
  // Enemy 2 leaves, losing its record, and player 2 dies; enemy 1, still standing, gets no state.
  TakeOff(Team_Enemy1, 2);
  Dies(Team_Player, 2);
  EXPECT_TRUE(Person(Team_Enemy1, 1)->m_BattleStateList.empty());
  // The leader leaves but keeps a record at work state 1; the last enemy falling still writes
  // skill 2 into that record, and with no unit there is no show.
  TakeOff(Team_Player, 1);
  Dies(Team_Enemy1, 1);
  EXPECT_EQ(Person(Team_Player, 1)->SkillList, (XC_IdArgList{{2, 1}}));
  EXPECT_TRUE(m_Shows.Shows.empty());
  EXPECT_EQ(NewFunctionReports(), 0) << Log();
}
