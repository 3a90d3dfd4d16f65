// The world map after the first mission: the ship sails by the keys to each of the three places,
// whose button shows its name and picture as the ship comes within reach, and back to the harbour,
// entered through its button and the question.  In the harbour town the party buys a herb and
// sells a soup at the general store and buys a bait at the bait shop; each shop is left by its
// question, back to the town's site buttons.
#include <memory>
#include <string>

#include "Code/City/XC_CityProcedure.h"
#include "Code/Data/XC_DataCity.h"
#include "Code/Data/XC_DataCommon.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataMap.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/Map/XC_MapProcedure.h"
#include "Code/Ui/Shop/XC_ItemShop.h"
#include "Code/Ui/XC_DialogAskCount.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "Platform/DirectInput/DirectInput.h"
#include "tests/Code/Campaign/CampaignWalk.h"
#include "tests/Code/Campaign/Helm.h"
#include "tests/Code/Campaign/SmallMap.h"
#include "tests/Code/Ui/Shop/ShopVisit.h"

namespace Campaign {

namespace {

using WidgetTest::CentreOf;
using WidgetTest::Point;
using WidgetTest::TextOf;

// A place of the course: its row of the map record, the step that sails there, its name, the
// colour of its picture and of its marker on the small map (white: no mission names a place yet).
struct XS_Port {
  LONG nRow;
  const char* szSail;
  const char* szName;
  DWORD dwPicture;
  DWORD dwMarker;
};
constexpr XS_Port kHarbourPort = {0, "sailing home to the harbour", "銀帆港", 0xFFDCC878, kPlainMarker};
// The course from the harbour round the world and home again.
constexpr XS_Port kCourse[] = {{1, "sailing to the village", "霧林村", 0xFF5AA05A, kPlainMarker},
                               {2, "sailing to the ruins", "沉鐘遺跡", 0xFF826E96, kPlainMarker},
                               kHarbourPort};

// Where the map draws the place button's picture and the small map's sea.
constexpr UINT kPlacePictureX = 655, kPlacePictureY = 505;
constexpr UINT kSmallMapX = 24, kSmallMapY = 24;
constexpr DWORD kSmallMapSea = 0xFF285A96;

// The town's sites by their row of the town record.
constexpr DWORD kGeneralStore = 1;
constexpr DWORD kBaitShop = 8;

// The things traded, their prices and the kinds of the sell page.
constexpr int32_t kHerbPrice = 30;
constexpr int32_t kSoup = 3, kSoupSale = 30;
constexpr int32_t kSweetBaitPrice = 40;
constexpr int kItemKind = 0;
constexpr int kSellTab = 1;

XC_MapProcedure* Map() { return g_pGame ? dynamic_cast<XC_MapProcedure*>(g_pGame->GetProcedure()) : nullptr; }
XC_CityProcedure* CurrentTown() { return g_pGame ? dynamic_cast<XC_CityProcedure*>(g_pGame->GetProcedure()) : nullptr; }

// What the party held when the leg began: the trades are checked against it.
struct XS_Purse {
  int32_t nMoney = 0;
  int32_t nHerbs = 0;
  int32_t nSoups = 0;
  int32_t nSweetBaits = 0;
};

int32_t Items(int32_t nID) { return g_pDataWarehouseManager->GetItemWarehouse()->GetThingCount(nID); }
int32_t Baits(int32_t nID) { return g_pDataWarehouseManager->GetBaitWarehouse()->GetThingCount(nID); }

// A click as a player makes it: the pointer goes to the point the aim gives once the leg is
// ready, and the button goes down and up in a later frame, over what is pointed at by then.
void AddClick(Walk* pWalk, Leg* pLeg, const char* szName, std::function<bool()> Ready, std::function<Point()> Aim) {
  pWalk->Then(pLeg, szName, std::move(Ready), [pWalk, Aim = std::move(Aim)] {
    const Point At = Aim();
    pWalk->GetGame()->PointAt(At.fX, At.fY);
  });
  pWalk->Then(pLeg, szName, pWalk->FramesLater(1), [pWalk] { pWalk->GetGame()->Click(WindowTestSupport::kLeftButton); });
}

// The question open, answered yes; the aim may check it first.
void AddYes(Walk* pWalk, Leg* pLeg, const char* szName, std::function<void()> Check = [] {}) {
  AddClick(pWalk, pLeg, szName, [] { return g_pDialogAskYesNo->IsTopModule(); }, [Check = std::move(Check)] {
    Check();
    return CentreOf(g_pDialogAskYesNo->GetYesButton());
  });
}

// The site button of the town record's row, on the screen.
Point SiteButton(DWORD dwRow) {
  const D3DXVECTOR3 vSlot = XC_CityProcedure::SlotPosition(dwRow < 2 ? dwRow : dwRow + 2);
  return {vSlot.x, vSlot.y - 300.0f};
}

const char* SiteName(DWORD dwRow) { return g_pDataCity->GetSite(static_cast<int32_t>(dwRow))->strName.GetString(); }

bool SitesReady() {
  XC_CityProcedure* pTown = CurrentTown();
  return pTown && pTown->IsTop() && !pTown->IsMovingToSite();
}

bool ShopGreets() {
  XC_WelcomeOption* pGreeting = g_pItemShop->GetWelcomeOption();
  return pGreeting && pGreeting->IsTopModule();
}
bool ShopFrameOnTop() { return g_pItemShop->GetFrame() && g_pItemShop->GetFrame()->IsTopModule(); }
XC_UIFrameBuyItem* ShopFrame() { return g_pItemShop->GetFrame(); }

// The row of the list whose text begins with the name; the step fails where none does.
Point RowCentre(XC_ListControl* pList, const char* szName) {
  for (UINT i = 0; i < pList->GetRowCount(); ++i) {
    auto* pRow = pList->GetRowButton(i);
    if (pRow->IsVisible() && TextOf(pRow->GetTextObj()).rfind(szName, 0) == 0) return CentreOf(pRow);
  }
  ADD_FAILURE() << "no row " << szName;
  return {0.0f, 0.0f};
}

// The world map: the places by ship, and into the harbour.
void AddVoyage(Walk* pWalk, Leg* pLeg, std::shared_ptr<XS_Purse> pPurse) {
  Game* pGame = pWalk->GetGame();
  pWalk->Then(pLeg, "the world map after the first mission", [pWalk] { return pWalk->InProcedure(GP_Map)() && Map()->IsTop(); },
              [pGame, pPurse] {
                EXPECT_EQ(g_pDataMain->nCurMissionID, -1) << "no mission is current";
                ASSERT_EQ(g_pDataMap->GetPlaceCount(), 3);
                for (int32_t i = 0; i < 3; ++i) EXPECT_TRUE(g_pDataMap->GetPlace(i)->bOpen) << i;
                *pPurse = {g_pDataMain->nMoney, Items(kHerb), Items(kSoup), Baits(kSweetBait)};
                pGame->bDraw = true;
              });
  pWalk->Then(pLeg, "the places' markers on the small map", pWalk->FramesLater(1), [pGame] {
    for (const XS_Port& Port : kCourse) {
      const DWORD dwPixel = MarkerPixel(pGame, g_pDataMap->GetPlace(Port.nRow));
      EXPECT_TRUE(NearMapColour(dwPixel, Port.dwMarker)) << Port.szName << std::hex << " " << dwPixel;
    }
  });
  // The place button with the place's name and picture; the small map in its corner.
  auto Seen = [pGame](const XS_Port& Port) {
    XC_MapProcedure* pMap = Map();
    EXPECT_EQ(pMap->GetNearPlace(), Port.nRow) << Port.szName;
    EXPECT_TRUE(pMap->GetUIPlace()->IsVisible()) << Port.szName;
    EXPECT_EQ(TextOf(pMap->GetUIPlace()->GetTextObj()), Port.szName);
    EXPECT_TRUE(NearMapColour(pGame->Pixel(kPlacePictureX, kPlacePictureY), Port.dwPicture))
        << Port.szName << std::hex << " " << pGame->Pixel(kPlacePictureX, kPlacePictureY);
    EXPECT_TRUE(NearMapColour(pGame->Pixel(kSmallMapX, kSmallMapY), kSmallMapSea)) << std::hex << pGame->Pixel(kSmallMapX, kSmallMapY);
    pGame->bDraw = false;
  };
  // The ship starts within the harbour's reach.
  pWalk->Then(pLeg, "the harbour's button", pWalk->FramesLater(1), [Seen] { Seen(kHarbourPort); });
  auto pHelm = std::make_shared<Helm>();
  for (const XS_Port& Port : kCourse) {
    pWalk->Then(pLeg, Port.szSail, [pHelm, &Port] { return pHelm->SteerTo(g_pDataMap->GetPlace(Port.nRow)->nID); }, [pGame] { pGame->bDraw = true; });
    pWalk->Then(pLeg, Port.szName, pWalk->FramesLater(1), [Seen, &Port] { Seen(Port); });
  }
  AddClick(pWalk, pLeg, "the harbour's button clicked", pWalk->FramesLater(1), [] { return CentreOf(Map()->GetUIPlace()); });
  AddYes(pWalk, pLeg, "the question to enter the harbour",
         [] { EXPECT_NE(Question().find(kHarbourPort.szName), std::string::npos) << Question(); });
}

// A site of the town entered: its button, the glide, the question.
void AddSite(Walk* pWalk, Leg* pLeg, const char* szName, DWORD dwRow) {
  AddClick(pWalk, pLeg, szName, SitesReady, [dwRow] {
    EXPECT_EQ(TextOf(CurrentTown()->GetSiteItem(dwRow)->Button.GetText()), SiteName(dwRow));
    return SiteButton(dwRow);
  });
  AddYes(pWalk, pLeg, szName, [dwRow] { EXPECT_NE(Question().find(SiteName(dwRow)), std::string::npos) << Question(); });
}

// The greeting of the shop of that kind, answered by the option; the option lines light up under
// a pointer that moves, so it stands aside first.
void AddGreeting(Walk* pWalk, Leg* pLeg, const char* szName, int32_t nKind, int nOption) {
  pWalk->Then(pLeg, szName, ShopGreets, [pWalk, nKind] {
    EXPECT_EQ(g_pItemShop->GetThingKind(), nKind);
    pWalk->GetGame()->PointAt(0.0f, 200.0f);
  });
  AddClick(pWalk, pLeg, szName, pWalk->FramesLater(1), [nOption] { return ShopTest::OptionLine(g_pItemShop->GetWelcomeOption(), nOption); });
}

// One of a row of the page's list bought or sold, by the count dialog's yes.
void AddTrade(Walk* pWalk, Leg* pLeg, const char* szName, std::function<XC_ListControl*()> List, const char* szRow) {
  AddClick(pWalk, pLeg, szName, ShopFrameOnTop, [List, szRow] { return RowCentre(List(), szRow); });
  AddClick(pWalk, pLeg, szName, [] { return g_pDialogAskCount->IsTopModule(); }, [] {
    EXPECT_EQ(g_pDialogAskCount->GetCount(), 1u);
    return CentreOf(g_pDialogAskCount->GetYesButton());
  });
}

// The shop left by a right click and the question's yes, back to the town's sites.
void AddLeave(Walk* pWalk, Leg* pLeg, const char* szName) {
  pWalk->Then(pLeg, szName, ShopFrameOnTop, [pWalk] { pWalk->GetGame()->RightClick(); });
  AddYes(pWalk, pLeg, szName);
}

void AddShops(Walk* pWalk, Leg* pLeg, std::shared_ptr<XS_Purse> pPurse) {
  pWalk->Then(pLeg, "the harbour town", SitesReady, [] {
    ASSERT_EQ(CurrentTown()->GetSiteCount(), 9u);
    EXPECT_EQ(g_pDataMain->nCurProcedureID, GP_City);
  });
  AddSite(pWalk, pLeg, "the general store", kGeneralStore);
  AddGreeting(pWalk, pLeg, "the general store's greeting: buy", TK_Item, ShopTest::kBuy);
  auto BuyList = [] { return ShopFrame()->GetBuyPage()->GetListControl(); };
  AddTrade(pWalk, pLeg, "a herb bought", BuyList, "回復藥草");
  AddClick(pWalk, pLeg, "the herb paid; the sell tab", [pPurse] { return Items(kHerb) == pPurse->nHerbs + 1; }, [pPurse] {
    EXPECT_EQ(g_pDataMain->nMoney, pPurse->nMoney - kHerbPrice);
    return CentreOf(ShopFrame()->GetTabControl()->GetTab(kSellTab));
  });
  AddClick(pWalk, pLeg, "the sell page's kinds", [] { return ShopFrame()->GetCurPageIndex() == kSellTab; },
           [] { return CentreOf(ShopFrame()->GetSellPage()->GetSelSellKind()->GetKindButton(kItemKind)); });
  auto SellList = [] { return ShopFrame()->GetSellPage()->GetSellItem()->GetListControl(); };
  pWalk->Then(pLeg, "the items for sale", [] { return ShopFrame()->GetSellPage()->IsListShown(); }, [] {});
  AddTrade(pWalk, pLeg, "a soup sold", SellList, "野菇湯");
  pWalk->Then(pLeg, "the soup paid for", [pPurse] { return Items(kSoup) == pPurse->nSoups - 1; }, [pWalk, pPurse] {
    EXPECT_EQ(g_pDataMain->nMoney, pPurse->nMoney - kHerbPrice + kSoupSale);
    // Back from the list to the kinds, where the right click asks to leave.
    pWalk->GetGame()->RightClick();
  });
  AddLeave(pWalk, pLeg, "the general store left");

  AddSite(pWalk, pLeg, "the bait shop", kBaitShop);
  AddGreeting(pWalk, pLeg, "the bait shop's greeting: buy", TK_Bait, ShopTest::kBuy);
  AddTrade(pWalk, pLeg, "a sweet bait bought", BuyList, "甜果餌");
  pWalk->Then(pLeg, "the bait paid", [pPurse] { return Baits(kSweetBait) == pPurse->nSweetBaits + 1; }, [pPurse] {
    EXPECT_EQ(g_pDataMain->nMoney, pPurse->nMoney - kHerbPrice + kSoupSale - kSweetBaitPrice);
  });
  AddLeave(pWalk, pLeg, "the bait shop left");
  pWalk->Then(pLeg, "the town's sites again", SitesReady, [pPurse] {
    EXPECT_FALSE(g_pItemShop->IsInStack());
    EXPECT_EQ(Items(kHerb), pPurse->nHerbs + 1);
    EXPECT_EQ(Items(kSoup), pPurse->nSoups - 1);
    EXPECT_EQ(Baits(kSweetBait), pPurse->nSweetBaits + 1);
    EXPECT_EQ(g_pDataMain->nMoney, pPurse->nMoney - kHerbPrice + kSoupSale - kSweetBaitPrice);
  });
}

}  // namespace

Leg VoyageLeg(Walk* pWalk) {
  Leg Steps;
  auto pPurse = std::make_shared<XS_Purse>();
  AddVoyage(pWalk, &Steps, pPurse);
  AddShops(pWalk, &Steps, pPurse);
  return Steps;
}

}  // namespace Campaign
