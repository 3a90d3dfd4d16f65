// The last mission's battle: lost by a party that only waits, tried again from the backup at the
// title and won by attacking; then the end of the play-through and its save.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "Code/Battle/BattleController/XC_BattleControllerPlayer.h"
#include "Code/Battle/DeploymentFrame/XC_DeploymentFrame.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/Battle/Menu/XC_BattleMenuMenager.h"
#include "Code/Battle/Menu/XC_DisplayBattleCondition.h"
#include "Code/Battle/XC_BattleProcedure.h"
#include "Code/Begin/XC_BeginProcedure.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataMap.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/DialogueScript/XC_DialogueController.h"
#include "Code/Map/XC_MapProcedure.h"
#include "Code/RecordModule/XC_RecordModule.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "Code/XC_GameText.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/D3DCommon/XC_RenderNode.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/Script/XC_Script.h"
#include "GameProgram/Script/XC_ScriptResource.h"
#include "Platform/DirectInput/DirectInput.h"
#include "tests/Code/Campaign/BattleClicks.h"
#include "tests/Code/Campaign/Helm.h"
#include "tests/Code/Campaign/TalkBox.h"
#include "tests/Code/Ui/ContentText.h"
#include "tests/Code/Ui/WidgetFixture.h"

namespace Campaign {

namespace {

constexpr LONG kLastPlace = 3;
constexpr int kClearedSlot = 2;
// Mission 3's reward and the money its guardian leaves behind.
constexpr int32_t kMissionReward = 1200, kGuardianMoney = 100;
// The red emblem the reward adds.
constexpr int32_t kRewardEmblem = 1;

// Screen points, centre origin, y up: the map's place button, the record screen's backup bar and
// its slot bars (five to a page, 109 pixels apart).
constexpr float kPlaceButtonX = 250.0f, kPlaceButtonY = -200.0f;
constexpr float kBackupX = 166.0f, kBackupY = 257.0f;
constexpr float kSlotX = -3.0f, kFirstSlotY = 185.0f, kSlotStep = 109.0f;

bool InFront(Walk* pWalk, LONG nID) { return pWalk->GetGame()->GetCurProcedureID() == nID; }

// The ending's last picture, the ship homeward (tools/make_sample_last_battle.py): its dusk sky and
// its sea, each at a point of the screen (from its top-left corner, y down) clear of the sky's name
// and of the talk box.
struct XS_Spot {
  const char* szWhat;
  float fX, fY;
  DWORD dwColour;
};
constexpr XS_Spot kHomeward[] = {{"the dusk sky", 100.0f, 200.0f, 0xD28250}, {"the sea", 100.0f, 380.0f, 0x1E5078}};
// The record screen draws the 128-pixel picture of its page's item i over 112 x 84 pixels of the
// frame, from (56, 71 + 109 i).
constexpr float kSlotPictureLeft = 56.0f, kSlotPictureTop = 71.0f, kSlotPictureWidth = 112.0f,
                kSlotPictureHeight = 84.0f;

// The colour the frame shows at a point of the screen, or at that point of the screen's picture in
// a slot of the record screen, as "RRGGBB".
std::string ColourAt(Game* pGame, float fX, float fY) {
  return Com_FormatString("%06X", pGame->Pixel(static_cast<UINT>(fX), static_cast<UINT>(fY)) & 0xFFFFFFu);
}
std::string SlotColourAt(Game* pGame, int nSlot, const XS_Spot& Spot) {
  const float fItem = static_cast<float>(nSlot % XC_RecordModule::XD_ItemsPerPage);
  return ColourAt(pGame, kSlotPictureLeft + Spot.fX * kSlotPictureWidth / 800.0f,
                  kSlotPictureTop + kSlotStep * fItem + Spot.fY * kSlotPictureHeight / 600.0f);
}

// The last battle's conditions, and the record screen's backup bar and its question (game texts).
constexpr const char* kWinCondition = "擊倒沉鐘守衛";
constexpr const char* kLoseCondition = "我方全員倒下";
constexpr DWORD kBackupTextID = 31, kAskBackupTextID = 42;
constexpr DWORD kUsableColor = 0xFFFFFFFF;

// ---- The world map ----

Leg SailFromTheMapTo(Walk* pWalk, LONG nPlaceID) {
  Game* pGame = pWalk->GetGame();
  Leg Steps;
  auto pHelm = std::make_shared<Helm>();
  pWalk->Then(&Steps, "the world map", pWalk->InProcedure(GP_Map), [] {});
  pWalk->Then(&Steps, "the ship at the place", [pHelm, nPlaceID] { return pHelm->SteerTo(nPlaceID); },
              [pGame] { pGame->PointAt(kPlaceButtonX, kPlaceButtonY); });
  pWalk->Then(&Steps, "the place's button", pWalk->FramesLater(2), [pGame, nPlaceID] {
    XC_MapProcedure* pMap = pGame->Procedure<XC_MapProcedure>();
    EXPECT_TRUE(pMap->GetUIPlace()->IsVisible());
    EXPECT_EQ(NearPlaceID(pMap), nPlaceID);
    EXPECT_EQ(WidgetTest::TextOf(pMap->GetUIPlace()->GetTextObj()), g_pDataMap->GetPlaceUseID(nPlaceID)->strName.GetString());
    pGame->Click(WindowTestSupport::kLeftButton);
  });
  pWalk->Then(&Steps, "the question to enter", [] { return g_pDialogAskYesNo->IsTopModule() != 0; }, [pGame, nPlaceID] {
    EXPECT_EQ(WidgetTest::TextOf(g_pDialogAskYesNo->GetMessageObj()),
              std::string("要進入") + g_pDataMap->GetPlaceUseID(nPlaceID)->strName.GetString() + "嗎？");
    pGame->PointAt(kYesX, kYesY);
  });
  pWalk->Then(&Steps, "yes", pWalk->FramesLater(2), [pGame] { pGame->Click(WindowTestSupport::kLeftButton); });
  return Steps;
}

// ---- The battle ----

constexpr int32_t kGuardianID = 0x30001;
constexpr int32_t kLeaderID = 0x10001;
constexpr int32_t kSlashSkill = 1, kFireballSkill = 3, kHealSkill = 4;
// The companion cures the leader instead below this share of his HP: the guardian of a harder
// level strikes him down otherwise, now and then, before the fire has burnt it down.
constexpr double kCureBelow = 0.4;

bool BattleOver(const BattleClicks& Clicks) {
  const XC_BattleProcedure* pBattle = Clicks.Battle();
  return pBattle && pBattle->GetState() == XC_BattleProcedure::BS_BattleEnd;
}

// The deployment shows the battle's conditions.
void Conditions(Walk* pWalk, Leg* pLeg) {
  pWalk->Then(pLeg, "the battle's conditions", [] {
    XC_DisplayBattleCondition* pPanel = g_pBattleMenuMenager ? g_pBattleMenuMenager->m_pDisplayBattleCondition : nullptr;
    return g_pDeploymentFrame && pPanel && pPanel->IsShow();
  }, [] {
    XC_DisplayBattleCondition* pPanel = g_pBattleMenuMenager->m_pDisplayBattleCondition;
    // Each after two blanks.
    EXPECT_EQ(WidgetTest::TextOf(pPanel->GetWinConditionObj()).substr(2), kWinCondition);
    EXPECT_EQ(WidgetTest::TextOf(pPanel->GetLoseConditionObj()).substr(2), kLoseCondition);
  });
}

// A party member's turn, whoever's it is: its unit's person id.
int32_t TurnOf(const BattleClicks& Clicks) {
  const XC_BattleControllerPlayer* pPlayer = Clicks.Player();
  const bool bMenu = pPlayer && pPlayer->GetState() == PCS_Command && pPlayer->GetStep() == 2;
  return bMenu ? pPlayer->GetPersonObj()->GetPersonID() : 0;
}

using XF_Deed = void (*)(Walk* pWalk, Leg* pLeg, int32_t nPersonID);

// Steps that go in front of the step to come, once the step before them has run.
void InsertNext(Game* pGame, const Leg& More) {
  pGame->Steps.insert(pGame->Steps.begin() + static_cast<std::ptrdiff_t>(pGame->nStep), More.begin(), More.end());
}

void WaitOnly(Walk* pWalk, Leg* pLeg, int32_t) { BattleClicks(pWalk).Wait(pLeg); }

// The leader slashes, the companion throws fire: both at the guardian, who stands next to the
// leader and within the fire's reach; or she cures a leader badly hurt.  A blow that ends the
// battle ends the turn with it.
void Attack(Walk* pWalk, Leg* pLeg, int32_t nPersonID) {
  BattleClicks Clicks(pWalk);
  XC_GamePerson* pLeader = Clicks.Unit(kLeaderID);
  if (nPersonID == kLeaderID) {
    Clicks.Skill(pLeg, kSlashSkill, kGuardianID);
  } else if (pLeader && pLeader->GetControlPerson()->GetHPRate() < kCureBelow) {
    Clicks.Skill(pLeg, kHealSkill, kLeaderID);
  } else {
    Clicks.Skill(pLeg, kFireballSkill, kGuardianID);
  }
  pWalk->Then(pLeg, "the turn's end", [] { return true; }, [pWalk, Clicks] {
    if (BattleOver(Clicks)) return;
    Leg Wait;
    BattleClicks(pWalk).Wait(&Wait);
    InsertNext(pWalk->GetGame(), Wait);
  });
}

// Every turn of the party, each by the deed, until the battle is over: one turn's steps go in
// front of this same step again.
void EveryTurn(Walk* pWalk, Leg* pSteps, const char* szName, XF_Deed Deed) {
  Game* pGame = pWalk->GetGame();
  const BattleClicks Clicks(pWalk);
  pWalk->Then(pSteps, szName, [Clicks] { return TurnOf(Clicks) != 0 || BattleOver(Clicks); }, [pWalk, Clicks, pGame, Deed] {
    const int32_t nPersonID = TurnOf(Clicks);
    if (nPersonID == 0) return;
    Leg Again;
    BattleClicks(pWalk).Turn(&Again, nPersonID);
    Deed(pWalk, &Again, nPersonID);
    Again.push_back(pGame->Steps[pGame->nStep - 1]);
    InsertNext(pGame, Again);
  });
}

// ---- The title and the record screen ----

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

// What of the main record the end of the play-through carries on, and the emblems the reward adds to.
struct XS_Main {
  int32_t nGameLevel;
  int32_t nCompleteCount;
  int32_t nMoney;
  int32_t nRewardEmblems;
};

int32_t RewardEmblems() { return g_pDataWarehouseManager->GetWarehouse(TK_EmblemRed)->GetThingCount(kRewardEmblem); }

float SlotY(int nSlot) { return kFirstSlotY - kSlotStep * static_cast<float>(nSlot % XC_RecordModule::XD_ItemsPerPage); }

// The ending's talk line, as its box shows it.
XC_RenderString* EndingTalk() {
  XC_Script* pScene = g_pDialogueController->GetScriptManager()->GetScript(0);
  return pScene ? dynamic_cast<XC_RenderString*>(pScene->GetScriptResource()->FindRenderObj("TalkA")) : nullptr;
}

// What the ending's last line tells of the next play-through.
constexpr const char* kHarderLevel = "下一輪冒險難度提高一級";
constexpr const char* kFromLevelOne = "隊伍從一級重新出發";

bool EndingTells(const char* szWords) {
  XC_RenderString* pTalk = g_pDialogueController->IsRunning() ? EndingTalk() : nullptr;
  return pTalk && WidgetTest::TextOf(pTalk).find(szWords) != std::string::npos;
}

// The line of the next play-through whole, once its words have come.
bool NextPlayThroughTold() {
  return EndingTells(kHarderLevel) && EndingTalk()->GetShowWordCount() >= EndingTalk()->GetWordCount();
}

void HurryTheEnding(bool bHurry) { WindowTestSupport::DirectInputKey(DIK_LCONTROL, bHurry); }

// The reward told by the captain over the field, paid as it is told; then the ending scene, its
// lines in the talk box, the hero's first; its end ends the play-through.
Leg Ending(Walk* pWalk, std::shared_ptr<const XS_Main> pMainAtStart) {
  Game* pGame = pWalk->GetGame();
  Leg Steps;
  CaptainTells(pWalk, &Steps, "the reward told", GP_Battle, [pMainAtStart] {
    EXPECT_EQ(g_pDataMain->nMoney, pMainAtStart->nMoney + kMissionReward + kGuardianMoney);
    EXPECT_EQ(RewardEmblems(), pMainAtStart->nRewardEmblems + 1);
  });
  pWalk->Then(&Steps, "the ending's first line", LineWaiting(pGame, kHeroFace), [pGame] {
    EXPECT_TRUE(SampleGame::TalkLineShown(pGame)) << "the talk box and the line over the field";
    EXPECT_EQ(pGame->GetCurProcedureID(), GP_Battle);
    pGame->bDraw = false;
  });
  pWalk->Then(&Steps, "the ending hurried", [] { return true; }, [] { HurryTheEnding(true); });
  // The last line, begun over the ship homeward as the game turns to the next play-through, is
  // read at its own pace and clicked away, as a player ends it; the game complete waits for it.
  pWalk->Then(
      &Steps, "the next play-through begun", [] { return EndingTells(kHarderLevel); }, [] { HurryTheEnding(false); });
  pWalk->Look(&Steps, "the next play-through told", NextPlayThroughTold, [pGame] {
    EXPECT_TRUE(EndingTells(kFromLevelOne)) << WidgetTest::TextOf(EndingTalk());
    EXPECT_EQ(pGame->GetCurProcedureID(), GP_GameComplete) << "the game turned under the last line";
    EXPECT_FALSE(RecordScreenOnTop()) << "the save offered before the last line was read";
    EXPECT_TRUE(SampleGame::TalkLineShown(pGame)) << "the talk box and the line over the ship homeward";
    for (const XS_Spot& Spot : kHomeward)
      EXPECT_EQ(ColourAt(pGame, Spot.fX, Spot.fY), Com_FormatString("%06X", Spot.dwColour))
          << Spot.szWhat << " behind the last line";
    pGame->Click(WindowTestSupport::kLeftButton);
  });
  pWalk->Then(
      &Steps, "the ending over", [] { return !g_pDialogueController->IsRunning(); }, [] {});
  return Steps;
}

// The play-through over: the next one's game, one level harder with what carries over, offered
// to be saved; saved into its slot with the screen as it stood when the save screen opened as its
// picture (the ending's last, the ship homeward), then the logo and the title.
Leg SaveTheClearedGame(Walk* pWalk, std::shared_ptr<const XS_Main> pMainAtStart) {
  Game* pGame = pWalk->GetGame();
  Leg Steps;
  pWalk->Then(&Steps, "the cleared game's record screen", [pWalk] { return InFront(pWalk, GP_GameComplete) && RecordScreenOnTop(); },
              [pGame, pMainAtStart] {
                EXPECT_EQ(g_pRecordModule->GetMode(), XD_RecordSaveOnly);
                EXPECT_TRUE(g_pRecordModule->IsSaveTab());
                EXPECT_FALSE(g_pRecordModule->GetBackupButton()->IsEnable());
                EXPECT_EQ(g_pRecordModule->GetCurPage(), kClearedSlot / XC_RecordModule::XD_ItemsPerPage);
                EXPECT_EQ(g_pDataMain->nGameLevel, std::min(pMainAtStart->nGameLevel + 1, kHardestLevel));
                EXPECT_EQ(g_pDataMain->nCompleteCount, pMainAtStart->nCompleteCount + 1);
                EXPECT_EQ(g_pDataMain->nMoney, pMainAtStart->nMoney + kMissionReward + kGuardianMoney);
                EXPECT_EQ(g_pDataMain->nCurMissionID, -1);
                pGame->PointAt(kSlotX, SlotY(kClearedSlot));
              });
  pWalk->Then(&Steps, "the slot", pWalk->FramesLater(2), [pGame] { pGame->Click(WindowTestSupport::kLeftButton); });
  pWalk->Then(&Steps, "the question to save", [] { return g_pDialogAskYesNo->IsTopModule() != 0; },
              [pGame] { pGame->PointAt(kYesX, kYesY); });
  pWalk->Then(&Steps, "yes, saved", pWalk->FramesLater(2), [pGame] { pGame->Click(WindowTestSupport::kLeftButton); });
  // The frame that saves, as the slot keeps it: the play time goes on with every frame.
  pWalk->Then(
      &Steps, "the saved slot", [] { return RecordScreenOnTop(); },
      [pWalk] {
        pWalk->Saved[kClearedSlot] = DescribeGame();
        EXPECT_TRUE(g_pRecordModule->GetRecordItem(kClearedSlot)->bValid);
        EXPECT_EQ(g_pRecordModule->GetNewestIndex(), kClearedSlot);
        // The slot names the carried-over record: the new game's first chapter and the play-through
        // to come, as the outline stores them.
        XC_ButtonRecordItem* pSlot = g_pRecordModule->GetItemButton(kClearedSlot % XC_RecordModule::XD_ItemsPerPage);
        EXPECT_EQ(WidgetTest::TextOf(pSlot->GetChapterObj()), "章節名稱 : 序章　啟航");
        EXPECT_NE(WidgetTest::TextOf(pSlot->GetGameLvObj())
                      .find(Com_FormatString("Round %d", g_pDataMain->nCompleteCount + 1)),
                  std::string::npos)
            << TestSupport::Utf8Of(WidgetTest::TextOf(pSlot->GetGameLvObj()));
      });
  pWalk->Look(
      &Steps, "the cleared game's slot as the record screen draws it", [] { return true; },
      [pGame] {
        for (const XS_Spot& Spot : kHomeward)
          EXPECT_EQ(SlotColourAt(pGame, kClearedSlot, Spot), Com_FormatString("%06X", Spot.dwColour))
              << Spot.szWhat << " of the ending's last picture, where the slot pictures the screen the game complete "
              << "found (a loading picture's page is 1E3C96 or 1E8246)";
        pGame->RightClick();
      });
  pWalk->Then(&Steps, "the logo", pWalk->InProcedure(GP_Logo), [] {});
  pWalk->Then(&Steps, "the title", pWalk->InProcedure(GP_Begin), [] {});
  return Steps;
}

}  // namespace

Leg LastBattleLeg(Walk* pWalk) {
  Game* pGame = pWalk->GetGame();
  Leg Steps = SailFromTheMapTo(pWalk, kLastPlace);
  // What the backup must give back: the game as the battle found it.
  auto pAtStart = std::make_shared<std::string>();
  auto pMainAtStart = std::make_shared<XS_Main>();
  pWalk->Then(&Steps, "the guardian's battle", pWalk->InProcedure(GP_Battle), [pAtStart, pMainAtStart] {
    EXPECT_EQ(g_pDataMain->nCurMissionID, kLastMission);
    *pAtStart = DescribeGame();
    *pMainAtStart = {g_pDataMain->nGameLevel, g_pDataMain->nCompleteCount, g_pDataMain->nMoney, RewardEmblems()};
  });
  BattleClicks Clicks(pWalk);
  Conditions(pWalk, &Steps);
  Clicks.Go(&Steps);
  EveryTurn(pWalk, &Steps, "the party waits until it falls", WaitOnly);
  Clicks.Finish(&Steps, false);
  // The title, and the backup of the battle's start from its record screen.
  pWalk->Then(&Steps, "the title after the defeat", [pWalk] { return InFront(pWalk, GP_Begin) && TitleIn(pWalk, XC_BeginProcedure::BS_Intro)(); },
              [pGame] { pGame->RightClick(); });
  pWalk->Then(&Steps, "the title's buttons", TitleIn(pWalk, XC_BeginProcedure::BS_MainMenu), [pWalk] { PointAtTitleButton(pWalk, "LoadGame"); });
  pWalk->Then(&Steps, "load", pWalk->FramesLater(2), [pGame] { pGame->Click(WindowTestSupport::kLeftButton); });
  pWalk->Then(&Steps, "the record screen", RecordScreenOnTop, [pGame] {
    EXPECT_TRUE(g_pRecordModule->GetBackupButton()->IsEnable());
    EXPECT_EQ(WidgetTest::TextOf(g_pRecordModule->GetBackupTextObj()), g_pGameText->GetText(kBackupTextID));
    EXPECT_EQ(g_pRecordModule->GetBackupTextObj()->GetColor(), kUsableColor);
    pGame->PointAt(kBackupX, kBackupY);
  });
  pWalk->Then(&Steps, "the backup", pWalk->FramesLater(2), [pGame] { pGame->Click(WindowTestSupport::kLeftButton); });
  pWalk->Then(&Steps, "the question to load the backup", [] { return g_pDialogAskYesNo->IsTopModule() != 0; }, [pGame] {
    EXPECT_EQ(WidgetTest::Lines(g_pDialogAskYesNo->GetMessageObj()), WidgetTest::Drawn(g_pGameText->GetText(kAskBackupTextID)));
    pGame->PointAt(kYesX, kYesY);
  });
  pWalk->Then(&Steps, "yes, the backup", pWalk->FramesLater(2), [pGame] { pGame->Click(WindowTestSupport::kLeftButton); });
  pWalk->Then(&Steps, "the battle again from its start", pWalk->InProcedure(GP_Battle), [pAtStart] {
    EXPECT_EQ(g_pDataMain->nCurMissionID, kLastMission);
    EXPECT_EQ(DescribeGame(), *pAtStart);
  });
  Conditions(pWalk, &Steps);
  Clicks.Go(&Steps);
  EveryTurn(pWalk, &Steps, "the party attacks until the guardian falls", Attack);
  Clicks.Finish(&Steps, true);
  Append(&Steps, Ending(pWalk, pMainAtStart));
  Append(&Steps, SaveTheClearedGame(pWalk, pMainAtStart));
  return Steps;
}

}  // namespace Campaign
