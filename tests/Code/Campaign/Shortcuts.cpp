#include "Code/DialogueScript/XC_DialogueController.h"
#include "Code/XC_GameController.h"
#include "GameProgram/Input/XC_Mouse.h"
#include "Platform/DirectInput/DirectInput.h"
#include "tests/Code/Campaign/BattleClicks.h"
#include "tests/Code/Campaign/CampaignWalk.h"
#include "tests/Code/Campaign/TalkBox.h"

namespace Campaign {

namespace {

// The middle of the first row of the harbour scene's choice, as drawn, and the rows' height.
constexpr float kFirstRowX = 300.0f;
constexpr float kFirstRowY = 479.0f;
constexpr float kChoiceRowHeight = 23.0f;
// The first battle's two enemies leave their team.
constexpr const char* kFirstBattleEnemiesGone =
    "PersonLeaveTeam(define.Team_Enemy1, 1) PersonLeaveTeam(define.Team_Enemy1, 2)";

}  // namespace

Leg ShortcutToMap(Walk* pWalk, HarbourBattle eBattle) {
  Game* pGame = pWalk->GetGame();
  Leg Steps;
  if (eBattle == HarbourBattle::Flat)
    Steps = {{"flat battles", [] { return true; }, [pGame] { pGame->bFlatBattles = true; }}};
  Append(&Steps, NewGameLeg(pWalk, 0));
  Append(&Steps, ShortcutPastTheHarbour(pWalk));
  return Steps;
}

Leg HarbourScene(Walk* pWalk, int nRow) {
  Game* pGame = pWalk->GetGame();
  Leg Steps;
  // Ctrl hurries the harbour scene's lines; its choice waits for a click on a row.
  pWalk->Then(&Steps, "the harbour scene", [pGame] { return pGame->GetCurProcedureID() == GP_Battle; },
              [] { WindowTestSupport::DirectInputKey(DIK_LCONTROL, true); });
  pWalk->Then(&Steps, "the harbour choice", [] { return g_pMouseObj->GetShow() && g_pMouseObj->GetEnable(); },
              [pGame, nRow] { pGame->MoveCursorTo(kFirstRowX, kFirstRowY + kChoiceRowHeight * static_cast<float>(nRow)); });
  pWalk->Then(&Steps, "the row", pWalk->FramesLater(3), [pGame] { pGame->Click(WindowTestSupport::kLeftButton); });
  pWalk->Then(&Steps, "the end of the scene", [] { return !g_pDialogueController->IsRunning(); },
              [] { WindowTestSupport::DirectInputKey(DIK_LCONTROL, false); });
  return Steps;
}

Leg LeadersFirstTurn(Walk* pWalk) {
  Leg Steps = NewGameLeg(pWalk, 0);
  Append(&Steps, HarbourScene(pWalk));
  BattleClicks Clicks(pWalk);
  Clicks.Go(&Steps);
  Clicks.Turn(&Steps, kHero);
  return Steps;
}

Leg ShortcutPastTheHarbour(Walk* pWalk) {
  Game* pGame = pWalk->GetGame();
  Leg Steps = HarbourScene(pWalk);
  Append(&Steps, {{"the battle won at once", [] { return true; },
                   [] { g_pGameController->AddScriptStringToStack("FinishMission()"); }}});
  Append(&Steps, CaptainTellsOnTheMap(pWalk, "the reward told"));
  // The battle left without its end keeps its enemies in their team, to stand in the next battle:
  // they go as its end would have taken them.
  pWalk->Then(&Steps, "the world map", pWalk->InProcedure(GP_Map), [pGame] {
    pGame->bFlatBattles = false;
    g_pGameController->AddScriptStringToStack(kFirstBattleEnemiesGone);
  });
  return Steps;
}

Leg ShortcutToTown(Walk* pWalk, HarbourBattle eBattle) {
  Leg Steps = ShortcutToMap(pWalk, eBattle);
  Append(&Steps, {{"the town's place", [] { return true; }, [] { g_pGameController->OnEnterPlace(1); }}});
  pWalk->Then(&Steps, "the town", pWalk->InProcedure(GP_City), [] {});
  return Steps;
}

}  // namespace Campaign
