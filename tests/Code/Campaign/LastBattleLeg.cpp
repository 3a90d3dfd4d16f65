// The last mission's battle: lost by a party that only waits, tried again from the backup at the
// title and won by attacking; then the end of the play-through and its save.
#include <cmath>
#include <memory>
#include <string>

#include "Code/Battle/BattleController/XC_BattleControllerPlayer.h"
#include "Code/Battle/Menu/XC_PersonCommandMenu.h"
#include "Code/Battle/XC_BattleProcedure.h"
#include "Code/Begin/XC_BeginProcedure.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataMap.h"
#include "Code/GameComplete/XC_GameCompleteProcedure.h"
#include "Code/Map/XC_MapProcedure.h"
#include "Code/RecordModule/XC_RecordModule.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "GameProgram/D3DCommon/XC_RenderNode.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "Platform/DirectInput/DirectInput.h"
#include "tests/Code/Campaign/CampaignWalk.h"

namespace Campaign {

namespace {

constexpr LONG kLastPlace = 3;
constexpr LONG kLastMission = 3;
constexpr int kClearedSlot = 2;

// Screen points, centre origin, y up: the map's place button, the dialog's yes, the record
// screen's backup bar and its slot bars (five to a page, 109 pixels apart).
constexpr float kPlaceButtonX = 250.0f, kPlaceButtonY = -200.0f;
constexpr float kYesX = 40.0f, kYesY = -38.0f;
constexpr float kBackupX = 166.0f, kBackupY = 257.0f;
constexpr float kSlotX = -3.0f, kFirstSlotY = 185.0f, kSlotStep = 109.0f;
// The deployment's go button.
constexpr float kGoX = 340.0f, kGoY = -270.0f;

// The ship turns while it heads further off the place than this, and sails on while it heads
// within the wider angle (radians).
constexpr float kAim = 0.05f;
constexpr float kSailAngle = 0.4f;

void Append(Leg* pSteps, const Leg& More) { pSteps->insert(pSteps->end(), More.begin(), More.end()); }

bool InFront(Walk* pWalk, LONG nID) { return pWalk->GetGame()->GetCurProcedureID() == nID; }

// ---- The world map ----

// The keys held down on the way, pressed and let go only when they change.
class Helm {
public:
  void Hold(DWORD dwKey, bool bDown) {
    bool& bHeld = dwKey == DIK_W ? m_bW : dwKey == DIK_A ? m_bA : m_bD;
    if (bHeld != bDown) WindowTestSupport::DirectInputKey(dwKey, bDown);
    bHeld = bDown;
  }
  void LetGo() {
    Hold(DIK_W, false);
    Hold(DIK_A, false);
    Hold(DIK_D, false);
  }

private:
  bool m_bW = false, m_bA = false, m_bD = false;
};

LONG NearPlaceID(XC_MapProcedure* pMap) {
  const XC_DataPlace* pPlace = pMap->GetNearPlace() < 0 ? nullptr : g_pDataMap->GetPlace(pMap->GetNearPlace());
  return pPlace ? pPlace->nID : -1;
}

// One frame at the helm: turns the ship to the place and sails on; true once the place's button
// is offered and the ship lies still.
bool Steer(Walk* pWalk, Helm* pHelm, LONG nPlaceID) {
  XC_MapProcedure* pMap = pWalk->GetGame()->Procedure<XC_MapProcedure>();
  const XC_DataPlace* pPlace = g_pDataMap ? g_pDataMap->GetPlaceUseID(nPlaceID) : nullptr;
  if (!pMap || !pPlace) return false;
  if (NearPlaceID(pMap) == nPlaceID) {
    pHelm->LetGo();
    return !pMap->IsVehicleMoving();
  }
  const D3DXVECTOR3& vPos = pMap->GetVehiclePos();
  const float fHeading = std::atan2(pPlace->fPositionX - vPos.x, pPlace->fPositionZ - vPos.z);
  const float fTurn = std::remainder(fHeading - pMap->GetVehicleTargetRot().y, 2.0f * D3DX_PI);
  const float fOff = std::remainder(fHeading - pMap->GetVehicleRot().y, 2.0f * D3DX_PI);
  pHelm->Hold(DIK_D, fTurn > kAim);
  pHelm->Hold(DIK_A, fTurn < -kAim);
  pHelm->Hold(DIK_W, std::fabs(fOff) < kSailAngle);
  return false;
}

Leg SailTo(Walk* pWalk, LONG nPlaceID) {
  Game* pGame = pWalk->GetGame();
  Leg Steps;
  auto pHelm = std::make_shared<Helm>();
  pWalk->Then(&Steps, "the world map", pWalk->InProcedure(GP_Map), [] {});
  pWalk->Then(&Steps, "the ship at the place", [pWalk, pHelm, nPlaceID] { return Steer(pWalk, pHelm.get(), nPlaceID); },
              [pGame] {
                pGame->bDraw = true;
                pGame->PointAt(kPlaceButtonX, kPlaceButtonY);
              });
  pWalk->Then(&Steps, "the place's button", pWalk->FramesLater(2), [pGame, nPlaceID] {
    XC_MapProcedure* pMap = pGame->Procedure<XC_MapProcedure>();
    EXPECT_TRUE(pMap->GetUIPlace()->IsVisible());
    EXPECT_EQ(NearPlaceID(pMap), nPlaceID);
    pGame->bDraw = false;
    pGame->Click(WindowTestSupport::kLeftButton);
  });
  pWalk->Then(&Steps, "the question to enter", [] { return g_pDialogAskYesNo->IsTopModule() != 0; },
              [pGame] { pGame->PointAt(kYesX, kYesY); });
  pWalk->Then(&Steps, "yes", pWalk->FramesLater(2), [pGame] { pGame->Click(WindowTestSupport::kLeftButton); });
  return Steps;
}

// ---- The battle ----

XC_BattleProcedure* Battle(Walk* pWalk) { return pWalk->GetGame()->Procedure<XC_BattleProcedure>(); }

XC_BattleControllerPlayer* PlayerTurn(Walk* pWalk) {
  XC_BattleProcedure* pBattle = Battle(pWalk);
  return pBattle ? dynamic_cast<XC_BattleControllerPlayer*>(pBattle->GetBattleController()) : nullptr;
}

// The command menu of a party member's turn takes clicks.
bool MenuReady(Walk* pWalk) {
  const XC_BattleControllerPlayer* pPlayer = PlayerTurn(pWalk);
  return pPlayer && pPlayer->GetState() == PCS_Command && pPlayer->GetStep() == 2 && pPlayer->GetWaitTime() <= 0.0f;
}

// The middle of a command's frame, 48 x 24 below and right of its origin.
void PointAtCommand(Walk* pWalk, DWORD dwCommand) {
  XC_RenderNode::UpdateDirtyNodes();
  XC_PersonCommandMenu* pMenu = Battle(pWalk)->GetBattleMenuMenager()->m_pPersonCommandMenu;
  const D3DXVECTOR3 v = *pMenu->GetItem(dwCommand).m_pRA_Frame->GetWorldPositionPtr();
  pWalk->GetGame()->PointAt(v.x + 24.0f, v.y - 12.0f);
}

Leg Deploy(Walk* pWalk) {
  Game* pGame = pWalk->GetGame();
  Leg Steps;
  pWalk->Then(&Steps, "the deployment", [pWalk] { return Battle(pWalk) && Battle(pWalk)->GetState() == XC_BattleProcedure::BS_Deployment && Battle(pWalk)->GetStateStep() == 1; },
              [pGame] { pGame->PointAt(kGoX, kGoY); });
  pWalk->Then(&Steps, "go", pWalk->FramesLater(2), [pGame] { pGame->Click(WindowTestSupport::kLeftButton); });
  return Steps;
}

// The turn of the party member in front ends without a deed: wait, facing as it stands.
Leg WaitTurn(Walk* pWalk) {
  Game* pGame = pWalk->GetGame();
  Leg Steps;
  pWalk->Then(&Steps, "point at wait", [] { return true; }, [pWalk] { PointAtCommand(pWalk, PC_CommandWait); });
  pWalk->Then(&Steps, "wait", pWalk->FramesLater(2), [pGame] { pGame->Click(WindowTestSupport::kLeftButton); });
  pWalk->Then(&Steps, "the facing as it stands",
              [pWalk] {
                const XC_BattleControllerPlayer* pPlayer = PlayerTurn(pWalk);
                return pPlayer && pPlayer->GetState() == PCS_Wait && pPlayer->GetStep() > 0;
              },
              [pGame] { pGame->Click(WindowTestSupport::kLeftButton); });
  return Steps;
}

// Turns of the party, each by Turn, until the battle is over: the steps of one turn go in front
// of this same step again.
void EveryTurn(Walk* pWalk, Leg* pSteps, const char* szName, std::function<Leg(Walk*)> Turn) {
  Game* pGame = pWalk->GetGame();
  pWalk->Then(pSteps, szName,
              [pWalk] { return MenuReady(pWalk) || (Battle(pWalk) && Battle(pWalk)->GetState() == XC_BattleProcedure::BS_BattleEnd); },
              [pWalk, pGame, Turn] {
                if (!MenuReady(pWalk)) return;
                Leg Again = Turn(pWalk);
                Again.push_back(pGame->Steps[pGame->nStep - 1]);
                pGame->Steps.insert(pGame->Steps.begin() + static_cast<std::ptrdiff_t>(pGame->nStep), Again.begin(), Again.end());
              });
}

// ---- The title and the record screen ----

std::function<bool()> TitleIn(Walk* pWalk, LONG nState) {
  return [pWalk, nState] {
    const XC_BeginProcedure* pTitle = pWalk->GetGame()->Procedure<XC_BeginProcedure>();
    return pTitle && pTitle->GetState() == nState;
  };
}

// The main button whose command starts with the word, where the title shows it.
void PointAtTitleButton(Walk* pWalk, const char* szCommand) {
  XC_RenderNode::UpdateDirtyNodes();
  for (const XS_BeginButton* pButton : pWalk->GetGame()->Procedure<XC_BeginProcedure>()->GetButtonList()) {
    if (pButton->strCommand.find(szCommand) != 0) continue;
    const D3DXVECTOR3 v = *pButton->pRA->GetWorldPositionPtr();
    pWalk->GetGame()->PointAt(v.x, v.y);
    return;
  }
  ADD_FAILURE() << "no title button " << szCommand;
}

bool RecordScreenOnTop() { return g_pRecordModule && g_pRecordModule->IsTopModule(); }

}  // namespace

Leg LastBattleLeg(Walk* pWalk) {
  Game* pGame = pWalk->GetGame();
  Leg Steps = SailTo(pWalk, kLastPlace);
  // What the backup must give back: the game as the battle found it.
  auto pAtStart = std::make_shared<std::string>();
  auto pMoneyAtStart = std::make_shared<int32_t>();
  pWalk->Then(&Steps, "the guardian's battle", pWalk->InProcedure(GP_Battle), [pAtStart, pMoneyAtStart] {
    EXPECT_EQ(g_pDataMain->nCurMissionID, kLastMission);
    *pAtStart = DescribeGame();
    *pMoneyAtStart = g_pDataMain->nMoney;
  });
  Append(&Steps, Deploy(pWalk));
  EveryTurn(pWalk, &Steps, "the party waits until it falls", WaitTurn);
  pWalk->Then(&Steps, "the defeat", [pWalk] { return Battle(pWalk) && Battle(pWalk)->GetState() == XC_BattleProcedure::BS_BattleEnd; },
              [pWalk] { EXPECT_FALSE(Battle(pWalk)->IsVictory()); });
  // The title, and the backup of the battle's start from its record screen.
  pWalk->Then(&Steps, "the title after the defeat", [pWalk] { return InFront(pWalk, GP_Begin) && TitleIn(pWalk, XC_BeginProcedure::BS_Intro)(); },
              [pGame] { pGame->RightClick(); });
  pWalk->Then(&Steps, "the title's buttons", TitleIn(pWalk, XC_BeginProcedure::BS_MainMenu), [pWalk] { PointAtTitleButton(pWalk, "LoadGame"); });
  pWalk->Then(&Steps, "load", pWalk->FramesLater(2), [pGame] { pGame->Click(WindowTestSupport::kLeftButton); });
  pWalk->Then(&Steps, "the record screen", RecordScreenOnTop, [pGame] {
    EXPECT_TRUE(g_pRecordModule->GetBackupButton()->IsEnable());
    pGame->PointAt(kBackupX, kBackupY);
  });
  pWalk->Then(&Steps, "the backup", pWalk->FramesLater(2), [pGame] { pGame->Click(WindowTestSupport::kLeftButton); });
  pWalk->Then(&Steps, "the question to load the backup", [] { return g_pDialogAskYesNo->IsTopModule() != 0; },
              [pGame] { pGame->PointAt(kYesX, kYesY); });
  pWalk->Then(&Steps, "yes, the backup", pWalk->FramesLater(2), [pGame] { pGame->Click(WindowTestSupport::kLeftButton); });
  pWalk->Then(&Steps, "the battle again from its start", pWalk->InProcedure(GP_Battle), [pAtStart] {
    EXPECT_EQ(g_pDataMain->nCurMissionID, kLastMission);
    EXPECT_EQ(DescribeGame(), *pAtStart);
  });
  Append(&Steps, Deploy(pWalk));
  return Steps;
}

}  // namespace Campaign
