// The action work in the real game: targets picked from a scope table, and a skill between two
// sample units played through its caption, its script and its finish.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Code/Battle/BattleWork/XC_PersonBattle.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/JumpString/XC_JumpStringManager.h"
#include "Code/Battle/Menu/XC_BattleMenuMenager.h"
#include "Code/Battle/Menu/XC_DisplaySkillName.h"
#include "Code/Battle/XC_SceneTableManager.h"
#include "Code/XC_GameParameter.h"
#include "GameProgram/Common/XC_TimerManager.h"
#include "tests/Code/Battle/BattleScript/BattleScriptFixture.h"

namespace {

// Runs inside the battle-script game fixture, with the sample battle's units and scene.
class PersonBattleTest : public BattleScriptGameTest {
protected:
  // A scope table: -1 everywhere but on the listed floors.
  static std::vector<LONG> Scope(std::initializer_list<std::pair<DWORD, LONG>> Floors) {
    // One entry per floor, 64 in all, with -1 marking floors outside the scope.
    std::vector<LONG> Table(64, -1);
    for (const auto& Floor : Floors) Table[Floor.first] = Floor.second;
    return Table;
  }
  // The IDs of the chosen passive persons in the order the work holds them.
  static std::vector<int32_t> Passive(XC_PersonBattle& Work) {
    std::vector<int32_t> IDs;
    for (DWORD i = 0; i < Work.GetPassivePersonCount(); ++i) IDs.push_back(Work.GetPassivePerson(i)->GetPersonID());
    return IDs;
  }
};

// The sample battle: party 0x10001 on 56 and 0x10002 on 57; enemies 0x30001 on 13 and 0x30002 on 38.
TEST_F(PersonBattleTest, TargetsArePickedFromTheScopeByShapeCampAndLife) {
  Run([&] {
    const struct {
      const char* szCase;
      int32_t eShape, eCamp, eLife;
      std::vector<LONG> Table;
      BOOL bResult;
      std::vector<int32_t> Expected;
    } kCases[] = {
        {"a shot takes the nearest", 6, 3, 0, Scope({{13, 4}, {38, 2}, {57, 3}}), TRUE, {0x30002}},
        {"a shot's tie goes to the earlier unit", 6, 3, 0, Scope({{13, 2}, {38, 2}, {57, 2}}), TRUE, {0x10002}},
        {"a shot past the invalid", 6, 2, 0, Scope({{57, 1}, {13, 5}}), TRUE, {0x30001}},
        {"a shot at nobody valid", 6, 2, 1, Scope({{13, 1}}), FALSE, {}},
        {"equal values, manager order", 1, 2, 0, Scope({{38, 1}, {13, 1}}), TRUE, {0x30001, 0x30002}},
        {"by value", 1, 3, 2, Scope({{38, 1}, {13, 3}, {57, 2}}), TRUE, {0x30002, 0x10002, 0x30001}},
        {"the same camp", 1, 1, 0, Scope({{56, 0}, {57, 1}, {13, 1}}), TRUE, {0x10001, 0x10002}},
        {"the dead only", 1, 3, 1, Scope({{56, 0}, {13, 1}}), FALSE, {}},
    };
    // Each case builds a fresh work for 0x10001 and replaces its scope with the case's shape, camp
    // and life state.
    for (const auto& Case : kCases) {
      SCOPED_TRACE(Case.szCase);
      XC_PersonBattle Work;
      ASSERT_EQ(Work.InitAttack(Unit(0x10001)), S_OK);
      *Work.GetActionScope() = XS_ScopeInfo{};
      // Use type 1 picks persons; use type 2 below picks floors.
      Work.GetActionScope()->eUseType = 1;
      Work.GetActionScope()->eScopeShape = Case.eShape;
      Work.GetActionScope()->eUseCamp = Case.eCamp;
      Work.GetActionScope()->eLifeState = Case.eLife;
      // SetPassivePersons returns FALSE when no person fits the scope.
      EXPECT_EQ(Work.SetPassivePersons(Case.Table.data()), Case.bResult);
      EXPECT_EQ(Passive(Work), Case.Expected);
    }
    // A floor action among occupied floors takes none.
    XC_PersonBattle Work;
    ASSERT_EQ(Work.InitAttack(Unit(0x10001)), S_OK);
    Work.GetActionScope()->eUseType = 2;
    const std::vector<LONG> Occupied = Scope({{13, 1}, {56, 0}});
    // Floors 13 and 56 hold units, so no floor is chosen.
    EXPECT_EQ(Work.SetPassivePersons(Occupied.data()), FALSE);
    EXPECT_TRUE(Work.GetTargetFloorList().empty());
    const std::vector<LONG> Open = Scope({{13, 1}, {14, 2}, {20, 0}});
    EXPECT_EQ(Work.SetPassivePersons(Open.data()), TRUE);
    // Floor 13 holds an enemy and is skipped; the free floors 14 and 20 are chosen in floor order.
    EXPECT_EQ(Work.GetTargetFloorList(), (std::vector<LONG>{14, 20}));
    Close();
  });
}

TEST_F(PersonBattleTest, ASkillPlaysItsCaptionScriptAndFinish) {
  bool bCaptionDuringDelay = false;
  int nCaptionFrames = 0;
  DWORD dwMostNumbers = 0;
  Run([&] {
    XC_GamePerson* pActive = Unit(0x10002);
    XC_GamePerson* pTarget = Unit(0x30001);
    // Side by side, and the actor a level and a half from the next.
    ASSERT_EQ(pTarget->SetFloorIndex(49, 1), S_OK);
    XC_DataPerson* pRecord = pActive->GetControlPerson()->GetDataPerson();
    // 1234 experience is enough for more than one level at once.
    pRecord->nEXP = 1234;
    const int32_t nLevel = pRecord->nLevel;
    auto* pWork = new XC_PersonBattle;
    ASSERT_EQ(pWork->InitSkill(pActive, 1, 100), S_OK);
    ASSERT_EQ(pWork->AddPassivePerson(pTarget), S_OK);
    ASSERT_EQ(pWork->SetTargetFloorIndex(49), S_OK);
    // A 0.3-second skill delay gives the caption frames of its own before the script runs.
    g_GameParameter.Battle.fSkillDelay = 0.3f;
    ASSERT_EQ(g_pBattleSceneController->AddBattleWork(pWork, SW_Simplex), S_OK);
    XC_DisplaySkillName* pCaption = g_pBattleMenuMenager->m_pDisplaySkillName;
    // Each frame while the action runs counts the caption's frames and the most jump-string works
    // alive at once.
    m_pGame->OnFrame = [&, pCaption] {
      if (!g_pBattleSceneController->IsBattleWorking()) return;
      if (pCaption->IsShow()) ++nCaptionFrames;
      bCaptionDuringDelay = bCaptionDuringDelay || pCaption->IsShow();
      // The level-up's show after the action may outlast the numbers.
      dwMostNumbers = std::max(dwMostNumbers, g_pJumpStringManager->GetWorkCount());
    };
    // Once the action ends, the frame hook is removed before the checks.
    Then("the action ends", [&] { return !g_pBattleSceneController->IsBattleWorking(); }, [&, pRecord, nLevel, pCaption] {
      m_pGame->OnFrame = nullptr;
      EXPECT_TRUE(bCaptionDuringDelay) << "the skill's caption during the delay";
      EXPECT_GT(nCaptionFrames, 3);
      EXPECT_FALSE(pCaption->IsShow()) << "hidden at the end";
      // The experience is spent in a single level-up that gains at least two levels.
      EXPECT_GE(pRecord->nLevel, nLevel + 2) << "one level-up of several levels";
      EXPECT_LT(pRecord->nEXP, 500);
      EXPECT_GT(dwMostNumbers, 0u) << "the numbers of the result";
      // The time scale is back to 1 once the action's show has finished.
      EXPECT_FLOAT_EQ(g_pTimerManager->GetTimeScale(), 1.0f);
      Close();
    });
  });
}

}  // namespace
