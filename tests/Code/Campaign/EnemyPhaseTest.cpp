// The first battle's enemy phases as a player waits through them: from the first frame a monster
// has the turn after a party member's turn to the next party member's turn or the battle's end,
// measured in game time at the default game speed, with what the computer did in each.
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Code/Battle/BattleController/XC_BattleControllerComputer.h"
#include "Code/Battle/BattleController/XC_BattleControllerPlayer.h"
#include "Code/Battle/BattleWork/XC_PersonBattle.h"
#include "Code/Battle/BattleWork/XC_PersonMove.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/GamePerson/XC_GamePersonManager.h"
#include "Code/Battle/XC_BattleProcedure.h"
#include "Code/Data/XC_DataSkill.h"
#include "Code/Data/XS_SystemData.h"
#include "tests/Code/Campaign/CampaignTest.h"
#include "tests/TestSupport.h"

namespace {

// The longest enemy phase a player is asked to wait through, in seconds of game time.
constexpr float kLongestPhase = 30.0f;

// One enemy phase: its game time and what the monsters did, each decision by what it queued.
struct XS_Phase {
  float fGameTime = 0.0f;
  std::map<std::string, int> Skills;
  int nMoves = 0;
  int nRests = 0;
  int nCounters = 0;

  int Actions() const {
    int nActions = nMoves + nRests;
    for (const auto& [strSkill, nTimes] : Skills) nActions += nTimes;
    return nActions;
  }
  std::string Describe() const {
    std::string strSkills;
    for (const auto& [strSkill, nTimes] : Skills) strSkills += " " + strSkill + " x" + std::to_string(nTimes);
    char szLine[256];
    std::snprintf(szLine, sizeof(szLine),
                  "%.1f s of game time, %d computer actions (skills:%s; moves %d; rests %d), %d counter-attacks",
                  fGameTime, Actions(), strSkills.c_str(), nMoves, nRests, nCounters);
    return szLine;
  }
};

class EnemyPhaseTest : public Campaign::Test, public testing::WithParamInterface<int> {
protected:
  // Read after every frame of the walk.
  void Watch() {
    const float fFrame = m_pGame->fGameTime - m_fLastGameTime;
    m_fLastGameTime = m_pGame->fGameTime;
    XC_BattleProcedure* pBattle = m_pGame->Procedure<XC_BattleProcedure>();
    XC_BattleControllerBase* pController = pBattle ? pBattle->GetBattleController() : nullptr;
    if (!pBattle || pBattle->GetState() == XC_BattleProcedure::BS_BattleEnd ||
        dynamic_cast<XC_BattleControllerPlayer*>(pController)) {
      m_bInPhase = false;
      return;
    }
    if (!m_bInPhase) {
      if (!dynamic_cast<XC_BattleControllerComputer*>(pController)) return;
      m_bInPhase = true;
      m_Phases.emplace_back();
      m_Speeds.insert(g_pSystemData->fGameSpeed);
      m_TimeScales.insert(m_pGame->GetTimeScale());
      ReadGauges(pBattle, nullptr);
    }
    XS_Phase& Phase = m_Phases.back();
    Phase.fGameTime += fFrame;
    ReadGauges(pBattle, &Phase);
    ReadCounter(pBattle, &Phase);
  }

  std::vector<XS_Phase> m_Phases;
  // The game speeds and the clock's time scales the phases began at.
  std::set<float> m_Speeds, m_TimeScales;

private:
  // A monster decides only while it has the turn, and every decision takes from its gauge (a rest
  // keeps a share of it): a gauge that fell since the last frame is a decision, told by the works
  // it queued.
  void ReadGauges(XC_BattleProcedure* pBattle, XS_Phase* pPhase) {
    XC_GamePersonManager* pUnits = pBattle->GetPersonManager();
    XC_GamePerson* pUnit = nullptr;
    while (pUnits->GetNextPerson(pUnit, &pUnit)) {
      if (pUnit->GetTeamID() == Team_Player) continue;
      const int32_t nRAP = pUnit->GetControlPerson()->GetRAP();
      const auto Last = m_Gauges.find(pUnit->GetPersonID());
      if (pPhase && Last != m_Gauges.end() && nRAP < Last->second) Decided(pBattle, pUnit, pPhase);
      m_Gauges[pUnit->GetPersonID()] = nRAP;
    }
  }
  static void Decided(XC_BattleProcedure* pBattle, XC_GamePerson* pUnit, XS_Phase* pPhase) {
    XC_Sprite& Works = pBattle->GetBattleSceneController()->m_BattleWorkSprite_Simplex;
    bool bMoved = false;
    for (DWORD i = 0; i < Works.GetWorkCount(); ++i) {
      auto* pAction = dynamic_cast<XC_PersonBattle*>(Works.GetWork(i));
      if (pAction && pAction->GetActivePerson(0) == pUnit) {
        const XC_DataSkill* pSkill = pAction->GetControlBattle()->GetSkillObj();
        ++pPhase->Skills[pSkill ? TestSupport::Utf8Of(pSkill->strName.GetString()) : "attack"];
        return;
      }
      bMoved = bMoved || dynamic_cast<XC_PersonMove*>(Works.GetWork(i));
    }
    ++(bMoved ? pPhase->nMoves : pPhase->nRests);
  }
  // A party member's action that plays during an enemy phase is a counter-attack: counted as it
  // comes to the front of the works.
  void ReadCounter(XC_BattleProcedure* pBattle, XS_Phase* pPhase) {
    XC_Sprite& Works = pBattle->GetBattleSceneController()->m_BattleWorkSprite_Simplex;
    auto* pAction = Works.GetWorkCount() ? dynamic_cast<XC_PersonBattle*>(Works.GetWork(0)) : nullptr;
    XC_GamePerson* pActive = pAction ? pAction->GetActivePerson(0) : nullptr;
    const bool bCounter = pActive && pActive->GetTeamID() == Team_Player;
    if (bCounter && !m_bCounterLast) ++pPhase->nCounters;
    m_bCounterLast = bCounter;
  }

  float m_fLastGameTime = 0.0f;
  bool m_bInPhase = false;
  bool m_bCounterLast = false;
  // Each monster's gauge as last read, by person id.
  std::map<int32_t, int32_t> m_Gauges;
};

}  // namespace

// The walk's first battle at each level, at the default game speed (the slow end of the slider, the
// game's clock at its own pace): no enemy phase asks the player to wait half a minute.
TEST_P(EnemyPhaseTest, EveryEnemyPhaseOfTheFirstBattleIsShortAtTheDefaultSpeed) {
  m_EachFrame = [this] { Watch(); };
  Add(Campaign::NewGameLeg(&m_Walk, GetParam()));
  Add(Campaign::FirstBattleLeg(&m_Walk));
  Run();
  ASSERT_FALSE(m_Phases.empty()) << "no enemy phase";
  EXPECT_EQ(m_Speeds, std::set<float>{0.0f}) << "the default game speed";
  EXPECT_EQ(m_TimeScales, std::set<float>{1.0f}) << "the game's clock at its own pace";
  for (size_t i = 0; i < m_Phases.size(); ++i) {
    std::printf("level %d, enemy phase %zu: %s\n", GetParam(), i + 1, m_Phases[i].Describe().c_str());
    EXPECT_LT(m_Phases[i].fGameTime, kLongestPhase)
        << "level " << GetParam() << ", enemy phase " << i + 1 << " of the first battle: " << m_Phases[i].Describe();
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, EnemyPhaseTest, testing::Range(0, 4));
