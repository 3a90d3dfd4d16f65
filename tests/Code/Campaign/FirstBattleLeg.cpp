#include "Code/Battle/BattleController/XC_BattleControllerPlayer.h"
#include "Code/Battle/DeploymentFrame/XC_DeploymentFrame.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/XC_BattleProcedure.h"
#include "Code/DialogueScript/XC_DialogueController.h"
#include "GameProgram/Input/XC_Mouse.h"
#include "Platform/DirectInput/DirectInput.h"
#include "tests/Code/Campaign/BattleClicks.h"

namespace Campaign {

namespace {

// The first row of the harbour scene's choice.
constexpr float kFirstRowX = 300.0f;
constexpr float kFirstRowY = 479.0f;

}  // namespace

Leg FirstBattleLeg(Walk* pWalk) {
  Game* pGame = pWalk->GetGame();
  Leg Steps;
  pWalk->Then(&Steps, "the harbour scene", [pGame] { return pGame->GetCurProcedureID() == GP_Battle; },
              [] { WindowTestSupport::DirectInputKey(DIK_LCONTROL, true); });
  pWalk->Then(&Steps, "the harbour choice", [] { return g_pMouseObj->GetShow() && g_pMouseObj->GetEnable(); },
              [pGame] { pGame->MoveCursorTo(kFirstRowX, kFirstRowY); });
  pWalk->Then(&Steps, "the row", pWalk->FramesLater(3), [pGame] { pGame->Click(WindowTestSupport::kLeftButton); });
  pWalk->Then(&Steps, "the end of the scene", [] { return !g_pDialogueController->IsRunning(); },
              [] { WindowTestSupport::DirectInputKey(DIK_LCONTROL, false); });
  auto pClicks = std::make_shared<BattleClicks>(pWalk);
  pClicks->Go(&Steps);
  pClicks->Turn(&Steps, 0x10001);
  pClicks->Move(&Steps, 25);
  pClicks->Wait(&Steps);
  return Steps;
}

}  // namespace Campaign
