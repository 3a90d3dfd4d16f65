// The consulate leg: mission 2 taken in the town's consulate and its farewell there, the harbour
// town entered and left during it, the voyage to the village where its dialogue battle in the mist
// wood plays and then the mission ends with its reward, the voyage home, a save into slot 1 at the
// consulate and mission 3 taken.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/GamePerson/XC_GamePersonManager.h"
#include "Code/Battle/XC_BattleProcedure.h"
#include "Code/City/XC_CityProcedure.h"
#include "Code/Com_FormatContentText.h"
#include "Code/Data/XC_DataCity.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataMap.h"
#include "Code/Data/XC_DataMission.h"
#include "Code/Data/XC_DataMissionManager.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/DialogueScript/XC_DialogueController.h"
#include "Code/LuaScript/XC_ScriptFlagManager.h"
#include "Code/Map/XC_MapProcedure.h"
#include "Code/RecordModule/XC_ButtonRecordItem.h"
#include "Code/RecordModule/XC_RecordModule.h"
#include "Code/Ui/Shop/XC_ConsulateFrame.h"
#include "Code/Ui/Shop/XC_ConsulateUI.h"
#include "Code/Ui/Shop/XC_ItemShop.h"
#include "Code/Ui/Shop/XC_MissionFrame.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "Code/Ui/XC_WelcomeOption.h"
#include "Code/XC_GameText.h"
#include "GameProgram/Common/Com_Function.h"
#include "Platform/DirectInput/DirectInput.h"
#include "tests/Code/Campaign/CampaignWalk.h"
#include "tests/Code/Campaign/Errands.h"
#include "tests/Code/Campaign/Helm.h"
#include "tests/Code/Campaign/SmallMap.h"
#include "tests/Code/Campaign/TalkBox.h"
#include "tests/Code/Ui/ContentText.h"
#include "tests/Code/Ui/DrawnTexts.h"
#include "tests/Code/Ui/PointerFixture.h"
#include "tests/Code/Ui/WelcomeOptionLine.h"

namespace Campaign {

namespace {

using WidgetTest::Lines;
using WidgetTest::TextOf;

constexpr LONG kMistMission = 2;
constexpr LONG kHarbourPlace = 1;
constexpr LONG kVillage = 2;
constexpr LONG kRuins = 3;
constexpr LONG kItemShopSite = 2;
constexpr int kSaveSlot = 1;
// The greeting's option to the consulate's base menu while no mission is current.
constexpr int kBaseMenuOption = 1;

// The dialogue battle: the hero, his partner and the shade, their cells before and after their walks.
constexpr int32_t kPartner = 0x10002;
constexpr int32_t kShade = 0x30001;
constexpr int32_t kHeroStart = 9, kHeroStop = 41, kShadeStart = 53, kShadeStop = 61;
// The mission's reward: money, mushroom soups (item 3) and its game flag.
constexpr int32_t kRewardMoney = 500;
constexpr int32_t kRewardItem = 3;
constexpr int32_t kRewardItemCount = 3;
constexpr LONG kRewardFlag = 102;
// The mission flag that the mist wood's talk has played.
constexpr LONG kTalkFlag = 7;

// What the leg found at its start, for the checks relative to it.
struct XS_Start {
  int32_t nMoney = 0;
  int32_t nRewardItems = 0;
};

int32_t RewardItems() { return g_pDataWarehouseManager->GetWarehouse(TK_Item)->GetThingCount(kRewardItem); }
LONG GameFlag(LONG nFlag) { return g_pScriptFlagManager->GetGameFlag()->GetIndex(nFlag); }
LONG MissionFlag(LONG nFlag) { return g_pScriptFlagManager->GetMissionFlag()->GetIndex(nFlag); }
XC_ConsulateFrame* BaseMenu() { return g_pConsulateUI->GetConsulateFrame(); }

// ---- The farewell and the dialogue battle ------------------------------------------------------

XC_GamePerson* Unit(int32_t nPersonID) { return g_pPersonManager ? g_pPersonManager->GetPerson(nPersonID) : nullptr; }

void ExpectOnCell(int32_t nPersonID, int32_t nFloor) {
  XC_GamePerson* pUnit = Unit(nPersonID);
  ASSERT_NE(pUnit, nullptr) << std::hex << nPersonID;
  EXPECT_EQ(pUnit->GetFloorIndex(), nFloor) << std::hex << nPersonID;
}

// The captain sees the party off in the town where the mission was taken; the mist wood is still
// ahead.
Leg Farewell(Walk* pWalk) {
  Game* pGame = pWalk->GetGame();
  Leg Steps;
  pWalk->Then(&Steps, "the captain's farewell in the town", LineWaiting(pGame, kCaptainFace), [pGame] {
    EXPECT_EQ(g_pDataMain->nCurMissionID, kMistMission);
    EXPECT_EQ(MissionFlag(1), 1);
    EXPECT_TRUE(g_pDataMain->BranchMissionList.empty()) << "the last mission waits until this one is done";
    EXPECT_EQ(pGame->GetCurProcedureID(), GP_City);
    EXPECT_EQ(MissionFlag(kTalkFlag), 0) << "the mist wood's talk before the village";
    pGame->Click(WindowTestSupport::kLeftButton);
  });
  pWalk->Then(
      &Steps, "the town after the farewell", [] { return !g_pDialogueController->IsRunning(); },
      [pGame] { EXPECT_EQ(pGame->GetCurProcedureID(), GP_City); });
  return Steps;
}

// Arriving at the village: the talk in the mist wood, and only after it the mission's end.
Leg DialogueBattleAtTheVillage(Walk* pWalk, std::shared_ptr<XS_Start> pStart) {
  Game* pGame = pWalk->GetGame();
  const auto Advance = [pGame] { pGame->Click(WindowTestSupport::kLeftButton); };
  Leg Steps;
  pWalk->Then(&Steps, "the hero arrives in the mist wood", LineWaiting(pGame, kHeroFace), [pGame, pStart, Advance] {
    const auto* pBattle = pGame->Procedure<XC_BattleProcedure>();
    ASSERT_NE(pBattle, nullptr);
    EXPECT_EQ(pBattle->GetBattleType(), XC_BattleProcedure::BT_Dialogue);
    EXPECT_EQ(pBattle->GetState(), XC_BattleProcedure::BS_Idle);
    EXPECT_EQ(MissionFlag(5), kVillage);
    EXPECT_EQ(g_pDataMain->nCurMissionID, kMistMission);
    EXPECT_EQ(g_pDataMain->nMoney, pStart->nMoney) << "paid before the talk";
    ExpectOnCell(kHero, kHeroStart);
    ExpectOnCell(kPartner, kHeroStart + 1);
    ExpectOnCell(kShade, kShadeStart);
    Advance();
  });
  pWalk->Then(&Steps, "the shade's warning", LineWaiting(pGame, kShadeFace), Advance);
  pWalk->Then(&Steps, "the hero's answer after his walk", LineWaiting(pGame, kHeroFace), [Advance] {
    ExpectOnCell(kHero, kHeroStop);
    Advance();
  });
  pWalk->Then(&Steps, "the shade's omen after its step back", LineWaiting(pGame, kShadeFace), [pGame, Advance] {
    ExpectOnCell(kShade, kShadeStop);
    pGame->bDraw = false;
    Advance();
  });
  pWalk->Then(&Steps, "the world map after the dialogue battle", pWalk->InProcedure(GP_Map),
              [] { EXPECT_EQ(MissionFlag(kTalkFlag), 1); });
  return Steps;
}

// ---- A shop while the mission is current -------------------------------------------------------

// Out of the town by its exit, once nothing is open over it, to the map; the mission stays current.
void LeaveTheTown(Walk* pWalk, Leg* pSteps, const char* szTown, LONG nMissionID) {
  Game* pGame = pWalk->GetGame();
  pWalk->Then(
      pSteps, szTown, [pGame] { return TownReady(pGame) && !g_pItemShop->IsInStack(); },
      [pGame] { ClickButton(pGame, Town(pGame)->GetExitButton()); });
  pWalk->Then(pSteps, "the world map after the town", pWalk->InProcedure(GP_Map),
              [nMissionID] { EXPECT_EQ(g_pDataMain->nCurMissionID, nMissionID); });
}

XC_WelcomeOption* ItemShopGreeting() { return g_pItemShop->GetWelcomeOption(); }

// Mission 2 hears of the harbour and its item shop and hands both on: the town and the shop open
// while the mission stays current.  Out of the shop by its leave option, out of the town by its
// exit to the map.
Leg ShopDuringTheMission(Walk* pWalk) {
  Game* pGame = pWalk->GetGame();
  Leg Steps = SailTo(pWalk, "sailing to the harbour during mission 2", kHarbourPlace);
  pWalk->Then(
      &Steps, "the town during mission 2", [pGame] { return TownReady(pGame); },
      [pGame] {
        EXPECT_EQ(g_pDataMain->nCurMissionID, kMistMission);
        EXPECT_EQ(MissionFlag(5), kHarbourPlace);
        EXPECT_TRUE(ShowsText(pGame, g_pDataMap->GetPlaceUseID(kHarbourPlace)->strName.GetString())) << "the town's name";
        if (XS_CitySiteItem* pSite = SiteItem(pGame, kItemShopSite)) ClickButton(pGame, &pSite->Button);
      });
  pWalk->Then(&Steps, "the question to enter the item shop", Asks, [pGame] { pGame->ClickAt(kYesX, kYesY); });
  pWalk->Then(
      &Steps, "the item shop's greeting during mission 2", [] { return IsTop(ItemShopGreeting()); },
      [pGame] {
        EXPECT_EQ(g_pDataMain->nCurMissionID, kMistMission);
        EXPECT_EQ(MissionFlag(4), kItemShopSite);
        // The option lines light up under a pointer that comes from elsewhere.
        pGame->PointAt(0.0f, 200.0f);
      });
  pWalk->Then(&Steps, "the shop's leave option", pWalk->FramesLater(3), [pGame] {
    const WidgetTest::Point At = WidgetTest::OptionLine(ItemShopGreeting(), 2, 3);
    pGame->ClickAt(At.fX, At.fY);
  });
  LeaveTheTown(pWalk, &Steps, "the town after the shop", kMistMission);
  return Steps;
}

// Mission 3 hands the harbour on as well: the town opens where the ship lies after the mission is
// taken, and its exit leads back to the map.
Leg HarbourDuringTheLastMission(Walk* pWalk) {
  Game* pGame = pWalk->GetGame();
  Leg Steps = SailTo(pWalk, "the harbour entered during mission 3", kHarbourPlace);
  pWalk->Then(&Steps, "the town during mission 3", pWalk->InProcedure(GP_City), [pGame] {
    EXPECT_TRUE(Town(pGame) != nullptr);
    EXPECT_EQ(MissionFlag(5), kHarbourPlace);
  });
  LeaveTheTown(pWalk, &Steps, "the town left during mission 3", kLastMission);
  return Steps;
}

// ---- The save ----------------------------------------------------------------------------------

Leg SaveAtTheConsulate(Walk* pWalk) {
  Game* pGame = pWalk->GetGame();
  Leg Steps = EnterConsulate(pWalk, "the consulate visited to save", kBaseMenuOption);
  pWalk->Then(
      &Steps, "the consulate's base menu", [] { return IsTop(BaseMenu()); },
      [pGame] {
        EXPECT_EQ(Lines(BaseMenu()->GetMoneyObj()), Com_FormatString("所持金錢：%d G", g_pDataMain->nMoney));
        ClickButton(pGame, BaseMenu()->GetButton(XC_ConsulateFrame::BT_Record));
      });
  pWalk->Then(
      &Steps, "the record screen", [] { return IsTop(g_pRecordModule); },
      [pGame] {
        EXPECT_TRUE(g_pRecordModule->IsSaveTab());
        ASSERT_EQ(g_pRecordModule->GetCurPage(), 0);
        // A play-through carried from a cleared one saves over its own slot 1; the newest is another.
        EXPECT_NE(g_pRecordModule->GetNewestIndex(), kSaveSlot);
        ClickButton(pGame, g_pRecordModule->GetItemButton(kSaveSlot));
      });
  pWalk->Then(&Steps, "the question to save", Asks, [pGame] { pGame->ClickAt(kYesX, kYesY); });
  // The frame that saves, as the slot keeps it: the play time goes on with every frame.
  pWalk->Then(
      &Steps, "the saved slot",
      [] { return IsTop(g_pRecordModule) && g_pRecordModule->GetNewestIndex() == kSaveSlot; },
      [pWalk, pGame] {
        pWalk->Saved[kSaveSlot] = DescribeGame();
        EXPECT_TRUE(g_pRecordModule->GetRecordItem(kSaveSlot)->bValid);
        EXPECT_GT(g_pRecordModule->GetItemButton(kSaveSlot)->GetDateObj()->GetWordCount(), 0u);
        pGame->RightClick();
      });
  pWalk->Then(
      &Steps, "the base menu after the save", [] { return IsTop(BaseMenu()); }, [pGame] { pGame->RightClick(); });
  pWalk->Then(&Steps, "the question to leave the consulate", Asks, [pGame] { pGame->ClickAt(kYesX, kYesY); });
  return Steps;
}

}  // namespace

Leg ConsulateLeg(Walk* pWalk) {
  Game* pGame = pWalk->GetGame();
  auto pStart = std::make_shared<XS_Start>();
  Leg Steps;
  pWalk->Then(
      &Steps, "the consulate leg's town", [pGame] { return TownReady(pGame); },
      [pStart] {
        pStart->nMoney = g_pDataMain->nMoney;
        pStart->nRewardItems = RewardItems();
        EXPECT_EQ(g_pDataMain->nCurMissionID, -1);
      });
  // After the first battle only mission 2 is offered; the last waits for it.
  Append(&Steps, TakeMission(pWalk, "the consulate visited for mission 2", kMistMission, {kMistMission}));
  pWalk->Then(
      &Steps, "the scene begins", [] { return g_pDialogueController->IsRunning(); }, [pGame] { pGame->bDraw = true; });
  Append(&Steps, Farewell(pWalk));
  LeaveTheTown(pWalk, &Steps, "the town left for the mist village", kMistMission);
  Append(&Steps, MarkerDrawn(pWalk, "the village marked red on the small map", kVillage, kRedMarker));
  Append(&Steps, ShopDuringTheMission(pWalk));
  Append(&Steps, SailTo(pWalk, "sailing to the mist village", kVillage));
  pWalk->Then(
      &Steps, "the scene at the village begins", [] { return g_pDialogueController->IsRunning(); },
      [pGame] { pGame->bDraw = true; });
  Append(&Steps, DialogueBattleAtTheVillage(pWalk, pStart));
  pWalk->Then(
      &Steps, "the mission's end at the village", [] { return g_pDataMain->nCurMissionID == -1; },
      [pStart] {
        EXPECT_EQ(g_pDataMain->nMoney, pStart->nMoney + kRewardMoney);
        EXPECT_EQ(RewardItems(), pStart->nRewardItems + kRewardItemCount);
        EXPECT_EQ(GameFlag(kRewardFlag), 1);
      });
  Append(&Steps, CaptainTellsOnTheMap(pWalk, "the reward told"));
  // Shut until the last mission sends the party there.
  Append(&Steps, SailTo(pWalk, "sailing to the ruins", kRuins));
  Append(&Steps, CaptainTellsOnTheMap(pWalk, "the ruins' shut gate told"));
  // Read away from the village, whose point the ship's marker covered while it lay there.
  Append(&Steps, MarkerDrawn(pWalk, "the village's mark gone with the mission", kVillage, kPlainMarker));
  Append(&Steps, SailTo(pWalk, "sailing home to the harbour", kHarbourPlace));
  Append(&Steps, SaveAtTheConsulate(pWalk));
  // Mission 2 done, the last mission is offered, and mission 2 no more.
  Append(&Steps, TakeMission(pWalk, "the consulate visited for mission 3", kLastMission, {kLastMission}));
  pWalk->Then(&Steps, "the world map with the last mission", pWalk->InProcedure(GP_Map), [] {
    EXPECT_EQ(g_pDataMain->nCurMissionID, kLastMission);
    EXPECT_TRUE(g_pDataMain->BranchMissionList.empty());
  });
  Append(&Steps, TheWayToTheRuinsTold(pWalk));
  pWalk->Then(&Steps, "the map stays", pWalk->FramesLater(10), [pGame] {
    EXPECT_EQ(pGame->GetCurProcedureID(), GP_Map);
    EXPECT_EQ(g_pDataMain->nCurMissionID, kLastMission);
  });
  Append(&Steps, HarbourDuringTheLastMission(pWalk));
  return Steps;
}

}  // namespace Campaign
