#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Code/Battle/BattleController/XC_BattleControllerPlayer.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/Menu/XC_BattleMenuMenager.h"
#include "Code/Battle/Menu/XC_PersonCommandMenu.h"
#include "Code/Battle/Menu/XC_PersonState.h"
#include "Code/Battle/XC_BattleProcedure.h"
#include "Code/Battle/XC_SceneTableManager.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataPerson.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataPersonTeam.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/Data/XC_DataWarehouseThing.h"
#include "Code/DialogueScript/XC_DialogueController.h"
#include "GameProgram/Input/XC_Mouse.h"
#include "Platform/DirectInput/DirectInput.h"
#include "tests/Code/Campaign/BattleClicks.h"
#include "tests/Code/Campaign/TalkBox.h"
#include "tests/Code/Ui/WidgetFixture.h"

namespace Campaign {

namespace {

// The first battle's units: the party's two and the two monsters.
constexpr int32_t kHeroine = 0x10002, kFox = 0x30001, kTortoise = 0x30002;
// The party's skills and tools in it.
constexpr int32_t kSlash = 1, kThrust = 2, kHeal = 4, kPoison = 5;
// A unit at or below this share of its HP can be caught.
constexpr double kWeakRate = 0.3;
// The fox is slashed only above what a deadly slash may take: two and a half times a slash.
constexpr int32_t kSafeFromSlash = 85;
// The heroine cures the most hurt below this share of HP, and the hero takes another herb below
// that: the monsters of the harder levels can fell a member from two thirds of his HP.
constexpr double kHealBelow = 0.65;
constexpr double kHerbBelow = 0.4;
// The party's turns a won battle takes at most, the actions a member takes in a turn, and the
// gauge it keeps for one more.
constexpr int kMaxTurns = 30;
constexpr int kActionsPerTurn = 3;
constexpr int32_t kActionRAP = 30000;

// What the fight has shown so far.
struct XS_Fight {
  int nTurns = 0;
  int nHerbsUsed = 0;
  bool bHealed = false;
  bool bStateAttached = false;
};

// An action of a turn: a skill or a tool on a unit, usable from nNear to nFar cells away.
struct XS_Action {
  enum { Skill, Item, Catch, None } eKind;
  int32_t nID;
  int32_t nTargetID;
  LONG lNear;
  LONG lFar;
};

// What a player reads off the party screens: money, the herbs and baits in the warehouse, the
// members, their levels together and the leader's mastery of the thrust.
struct XS_Party {
  int32_t nMoney = 0;
  int32_t nHerbs = 0;
  int32_t nBaits = 0;
  int32_t nMembers = 0;
  int32_t nLevels = 0;
  int32_t nThrust = 0;

  static XS_Party Now() {
    XS_Party Party;
    Party.nMoney = g_pDataMain->nMoney;
    Party.nHerbs = g_pDataWarehouseManager->GetItemWarehouse()->GetThingCount(kHerb);
    Party.nBaits = g_pDataWarehouseManager->GetBaitWarehouse()->GetThingCount(kSweetBait);
    const XC_DataPersonTeam* pTeam = g_pDataPersonManager->GetTeam(Team_Player);
    Party.nMembers = pTeam->GetPersonCount();
    for (int32_t i = 0; i < Party.nMembers; ++i) Party.nLevels += pTeam->GetPerson(i)->nLevel;
    for (const XS_IdArg& Skill : g_pDataPersonManager->GetDataPerson(Team_Player, 1)->SkillList) {
      if (Skill.nID == kThrust) Party.nThrust = Skill.nArg;
    }
    return Party;
  }
};

// The battle as the party's turns find it.
class FirstBattle {
public:
  explicit FirstBattle(Walk* pWalk) : m_pWalk(pWalk), m_Clicks(pWalk) {}

  // A step that waits for the next turn of a party member and plans it; it plans itself again after
  // the turn, until the battle is over.
  void PlanNextTurn(Leg* pLeg) {
    auto pThis = m_pSelf.lock();
    m_pWalk->Then(pLeg, "a party member's turn", [pThis] { return pThis->IsOver() || pThis->IsCommandMenuReady(); },
                  [pThis] { pThis->PlanTurn(); });
  }
  static std::shared_ptr<FirstBattle> Make(Walk* pWalk) {
    auto pBattle = std::make_shared<FirstBattle>(pWalk);
    pBattle->m_pSelf = pBattle;
    return pBattle;
  }
  const XS_Fight& Fight() const { return m_Fight; }
  bool IsCommandMenuReady() const { return m_Clicks.CommandMenuReady(); }

private:
  bool IsOver() const {
    XC_BattleProcedure* pBattle = m_Clicks.Battle();
    return !pBattle || pBattle->GetState() == XC_BattleProcedure::BS_BattleEnd;
  }
  // The steps of the turn go in right after the step acting now.
  void Insert(const Leg& Turn) {
    Game* pGame = m_pWalk->GetGame();
    pGame->Steps.insert(pGame->Steps.begin() + static_cast<std::ptrdiff_t>(pGame->nStep), Turn.begin(), Turn.end());
  }
  void PlanTurn() {
    if (IsOver()) return;
    if (m_nActions == 0) {
      ASSERT_LT(++m_Fight.nTurns, kMaxTurns) << "the battle is not won";
    }
    // A poison may miss: it counts once a monster carries a state.
    if (HasState(kFox) || HasState(kTortoise)) m_Fight.bStateAttached = true;
    const int32_t nActing = m_Clicks.Player()->GetPersonObj()->GetPersonID();
    Leg Turn;
    const std::vector<XS_Action> Choices = nActing == kHero ? HeroChoices() : HeroineChoices();
    LONG lMove = -1;
    const XS_Action* pAction = nullptr;
    for (const XS_Action& Action : Choices) {
      if (Reach(nActing, Action, &lMove)) {
        pAction = &Action;
        break;
      }
    }
    if (lMove >= 0) m_Clicks.Move(&Turn, lMove);
    m_bActed = pAction && pAction->eKind != XS_Action::None;
    if (m_bActed) Act(&Turn, *pAction);
    ++m_nActions;
    auto pThis = m_pSelf.lock();
    m_pWalk->Then(&Turn, "the turn's end", [pThis] { return pThis->IsOver() || pThis->IsCommandMenuReady(); },
                  [pThis] { pThis->EndTurn(); });
    Insert(Turn);
  }
  void Act(Leg* pLeg, const XS_Action& Action) {
    if (Action.eKind == XS_Action::Item) ++m_Fight.nHerbsUsed;
    if (Action.eKind == XS_Action::Skill && Action.nID == kHeal) m_Fight.bHealed = true;
    switch (Action.eKind) {
      case XS_Action::Skill:
        m_Clicks.Skill(pLeg, Action.nID, Action.nTargetID);
        break;
      case XS_Action::Item:
        m_Clicks.Item(pLeg, Action.nID, Action.nTargetID);
        break;
      case XS_Action::Catch:
        m_Clicks.Catch(pLeg, Action.nID, Action.nTargetID);
        break;
      case XS_Action::None:
        break;
    }
  }
  // A unit acts again while its gauge holds enough, up to kActionsPerTurn; Wait ends the turn
  // unless the action ended the battle.
  void EndTurn() {
    if (IsOver()) return;
    const XC_ControlPerson* pActing = m_Clicks.Player()->GetPersonObj()->GetControlPerson();
    if (m_bActed && m_nActions < kActionsPerTurn && pActing->GetRAP() >= kActionRAP) {
      PlanTurn();
      return;
    }
    m_nActions = 0;
    Leg Turn;
    m_Clicks.Wait(&Turn);
    PlanNextTurn(&Turn);
    Insert(Turn);
  }

  // The tortoise is fought down only once the fox is gone: its fall ends the battle.
  bool TortoiseMayFall() const { return Present(kTortoise) && (!Present(kFox) || Rate(kTortoise) > 0.5); }
  // The nearest way on: toward the fox while it stands, else the tortoise.
  int32_t Quarry() const { return Present(kFox) ? kFox : kTortoise; }
  // The hero brings a herb, another when he is badly hurt, and the bait; his blade is for the
  // tortoise and a fox still strong.
  std::vector<XS_Action> HeroChoices() const {
    std::vector<XS_Action> Choices;
    if (Present(kFox) && Weak(kFox) && g_pDataWarehouseManager->GetBaitWarehouse()->GetThingCount(kSweetBait) > 0) {
      Choices.push_back({XS_Action::Catch, kSweetBait, kFox, 1, 2});
    }
    if (m_Fight.nHerbsUsed == 0 || (Rate(kHero) < kHerbBelow && Herbs() > 0)) {
      Choices.push_back({XS_Action::Item, kHerb, MostHurt(), 0, 3});
    }
    if (TortoiseMayFall()) Choices.push_back({XS_Action::Skill, kSlash, kTortoise, 1, 1});
    if (Present(kFox) && HP(kFox) > kSafeFromSlash) Choices.push_back({XS_Action::Skill, kSlash, kFox, 1, 1});
    // Nothing in reach: on toward the fox, or the tortoise.
    Choices.push_back({XS_Action::None, 0, Quarry(), 1, 1});
    return Choices;
  }
  // The heroine cures the wounded first; her poison wears the fox down a little at each cast, to
  // where the bait takes it, then it marks the tortoise; her cure, and more poison on the tortoise.
  std::vector<XS_Action> HeroineChoices() const {
    std::vector<XS_Action> Choices;
    if (Rate(MostHurt()) < kHealBelow) Choices.push_back({XS_Action::Skill, kHeal, MostHurt(), 0, 3});
    if (Present(kFox) && !Weak(kFox)) Choices.push_back({XS_Action::Skill, kPoison, kFox, 1, 3});
    if (!HasState(kTortoise)) Choices.push_back({XS_Action::Skill, kPoison, kTortoise, 1, 3});
    if (!m_Fight.bHealed) Choices.push_back({XS_Action::Skill, kHeal, MostHurt(), 0, 3});
    if (TortoiseMayFall()) Choices.push_back({XS_Action::Skill, kPoison, kTortoise, 1, 3});
    Choices.push_back({XS_Action::None, 0, Quarry(), 1, 3});
    return Choices;
  }

  // Whether the action reaches its target from where the unit stands, or after a move, whose
  // floor goes to *plMove: the nearest floor in reach.  The last choice, doing nothing, always
  // reaches: it only moves toward its unit.
  bool Reach(int32_t nActing, const XS_Action& Action, LONG* plMove) const {
    XC_GamePerson* pUnit = m_Clicks.Unit(nActing);
    XC_GamePerson* pTarget = m_Clicks.Unit(Action.nTargetID);
    *plMove = -1;
    if (!pTarget) return false;
    const LONG lTarget = pTarget->GetFloorIndex();
    const LONG lHere = pUnit->GetFloorIndex();
    if (InReach(lHere, lTarget, Action)) return true;
    const LONG* plTable = g_pSceneTableManager->GetTable_MoveScope(pUnit, -1);
    const LONG lCount = static_cast<LONG>(g_pSceneTableManager->GetFloorWidth() * g_pSceneTableManager->GetFloorLength());
    LONG lBest = -1, lBestScore = 0;
    for (LONG lFloor = 0; lFloor < lCount; ++lFloor) {
      if (plTable[lFloor] < 0 || lFloor == lHere) continue;
      const bool bInReach = InReach(lFloor, lTarget, Action);
      if (!bInReach && Action.eKind != XS_Action::None) continue;
      const LONG lScore = bInReach ? plTable[lFloor] : 1000 + Distance(lFloor, lTarget);
      if (lBest < 0 || lScore < lBestScore) {
        lBest = lFloor;
        lBestScore = lScore;
      }
    }
    *plMove = lBest;
    return lBest >= 0 || Action.eKind == XS_Action::None;
  }
  static LONG Distance(LONG lA, LONG lB) {
    const LONG lWidth = static_cast<LONG>(g_pSceneTableManager->GetFloorWidth());
    return std::labs(lA % lWidth - lB % lWidth) + std::labs(lA / lWidth - lB / lWidth);
  }
  static bool InReach(LONG lFrom, LONG lTarget, const XS_Action& Action) {
    const LONG lDistance = Distance(lFrom, lTarget);
    return lDistance >= Action.lNear && lDistance <= Action.lFar;
  }
  static int32_t Herbs() { return g_pDataWarehouseManager->GetItemWarehouse()->GetThingCount(kHerb); }
  bool Present(int32_t nID) const { return m_Clicks.Unit(nID) != nullptr; }
  double Rate(int32_t nID) const { return m_Clicks.Unit(nID)->GetControlPerson()->GetHPRate(); }
  bool Weak(int32_t nID) const { return Rate(nID) <= kWeakRate; }
  int32_t HP(int32_t nID) const { return m_Clicks.Unit(nID)->GetControlPerson()->GetHP(); }
  bool HasState(int32_t nID) const {
    return Present(nID) && !m_Clicks.Unit(nID)->GetControlPerson()->GetStateMap().empty();
  }
  // The party member with the least share of HP.
  int32_t MostHurt() const {
    if (!Present(kHero) || !Present(kHeroine)) return Present(kHero) ? kHero : kHeroine;
    return Rate(kHeroine) < Rate(kHero) ? kHeroine : kHero;
  }

  Walk* m_pWalk;
  BattleClicks m_Clicks;
  XS_Fight m_Fight;
  // The actions of the turn so far, and whether the last one was more than a move.
  int m_nActions = 0;
  bool m_bActed = false;
  std::weak_ptr<FirstBattle> m_pSelf;
};

}  // namespace

Leg FirstBattleLeg(Walk* pWalk) {
  Game* pGame = pWalk->GetGame();
  Leg Steps = HarbourScene(pWalk);
  BattleClicks(pWalk).Go(&Steps);
  auto pBattle = FirstBattle::Make(pWalk);
  auto pFound = std::make_shared<XS_Party>();
  // The leader's turn comes first: his command menu beside him, his panel in the corner.
  pWalk->Then(&Steps, "the first turn", [pBattle] { return pBattle->IsCommandMenuReady(); }, [pWalk, pFound] {
    *pFound = XS_Party::Now();
    BattleClicks Clicks(pWalk);
    XC_ControlPerson* pLeader = Clicks.Unit(kHero)->GetControlPerson();
    EXPECT_EQ(Clicks.Player()->GetPersonObj(), Clicks.Unit(kHero));
    EXPECT_TRUE(g_pBattleMenuMenager->m_pPersonCommandMenu->IsShow());
    // The window beside the menu: the full gauge, and what the command under the pointer costs.
    const std::string strCaption = WidgetTest::TextOf(g_pBattleMenuMenager->m_pPersonCommandMenu->GetCaptionObj());
    EXPECT_EQ(strCaption.rfind("RAP100(", 0), 0u) << strCaption;
    EXPECT_EQ(g_pBattleMenuMenager->m_pActivePersonState->GetPerson(), pLeader);
  });
  pBattle->PlanNextTurn(&Steps);
  pWalk->Then(&Steps, "the victory", [pGame] {
    const XC_BattleProcedure* pProcedure = pGame->Procedure<XC_BattleProcedure>();
    return pProcedure && pProcedure->GetState() == XC_BattleProcedure::BS_BattleEnd;
  }, [pGame, pBattle, pFound] {
    EXPECT_TRUE(pGame->Procedure<XC_BattleProcedure>()->IsVictory());
    const XS_Fight& Fight = pBattle->Fight();
    EXPECT_TRUE(Fight.nHerbsUsed > 0 && Fight.bHealed && Fight.bStateAttached) << "item, cure and poison in the battle";
    const XS_Party Now = XS_Party::Now();
    EXPECT_EQ(Now.nHerbs, pFound->nHerbs - Fight.nHerbsUsed) << "the herbs used";
    EXPECT_EQ(Now.nBaits, pFound->nBaits - 1) << "one bait thrown";
    EXPECT_EQ(Now.nMembers, pFound->nMembers + 1) << "the fox caught joins the party";
    EXPECT_GT(Now.nLevels, pFound->nLevels) << "a level gained";
    // A play-through carried from a cleared one finds the thrust learnt already: it is kept.
    EXPECT_GT(Now.nThrust, 0) << (pFound->nThrust == 0 ? "the leader learnt the thrust" : "the leader kept the thrust");
    EXPECT_GE(Now.nThrust, pFound->nThrust);
    *pFound = Now;
  });
  BattleClicks(pWalk).Finish(&Steps, true);
  // The reward as the captain tells it, over the world map the victory leads to.
  Append(&Steps, CaptainTellsOnTheMap(pWalk, "the reward told", [pFound] {
    const XS_Party Now = XS_Party::Now();
    EXPECT_EQ(Now.nMoney, pFound->nMoney + 300) << "the mission's reward";
    EXPECT_EQ(Now.nHerbs, pFound->nHerbs + 3) << "the mission's herbs";
  }));
  pWalk->Then(&Steps, "the world map", pWalk->InProcedure(GP_Map),
              [] { EXPECT_EQ(g_pDataMain->nCurMissionID, -1) << "no mission active"; });
  return Steps;
}

}  // namespace Campaign
