// The town's wares, by the player's clicks: a dish cooked, a crystal and an emblem bought (their
// buy pages keep the shop's title in sight and draw their heading's words large enough to read) and
// fitted on the companion through the party screen, the square visited and two monsters fused, a
// skill handed on.  Money, warehouses and the party are checked against what the leg found at its start:
// a play-through carried from a cleared one finds more of everything, and the companion's slots filled.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Code/City/XC_CityProcedure.h"
#include "Code/Com_FormatContentText.h"
#include "Code/DialogueScript/XC_DialogueController.h"
#include "Code/Data/XC_ComposeTable.h"
#include "Code/Data/XC_DataCookBook.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataShop.h"
#include "Code/Data/XC_DataSite.h"
#include "Code/Data/XC_DataSkillManager.h"
#include "Code/Data/XC_DataThingManager.h"
#include "Code/Data/XC_DataWarehouseEmblem.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/Data/XC_DataWarehouseThing.h"
#include "Code/Ui/Shop/FC_CookShop.h"
#include "Code/Ui/Shop/FC_UIFrameCookFood.h"
#include "Code/Ui/Shop/XC_CrystalShop.h"
#include "Code/Ui/Shop/XC_EmblemShop.h"
#include "Code/Ui/Shop/XC_MonsterCompose.h"
#include "Code/Ui/Shop/XC_MonsterInheritSkill.h"
#include "Code/Ui/Shop/XC_MonsterShop.h"
#include "Code/Ui/Shop/XC_UIFrameBuyCrystal.h"
#include "Code/Ui/Shop/XC_UIFrameBuyEmblem.h"
#include "Code/Ui/Shop/XC_UIPageBuyEquip.h"
#include "Code/Ui/XC_DialogAskCount.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "Code/Ui/XC_PersonStateUI.h"
#include "Code/Ui/XC_SquareUI.h"
#include "Code/Ui/XC_WelcomeOption.h"
#include "Code/XC_GameController.h"
#include "Code/XC_GameText.h"
#include "GameProgram/Common/Com_Function.h"
#include "Code/LuaScript/XC_LuaScript.h"
#include "Code/LuaScript/XC_LuaState.h"
#include "Platform/DirectInput/DirectInput.h"
#include "tests/Code/Campaign/CampaignWalk.h"
#include "tests/Code/LuaScript/LuaGlobalText.h"
#include "tests/Code/Ui/PointerFixture.h"
#include "tests/Code/Ui/WelcomeOptionLine.h"

namespace Campaign {

namespace {

using WidgetTest::CentreOf;
using WidgetTest::OptionLine;
using WidgetTest::Point;
using WidgetTest::TextOf;

// The town's sites by their place in its list.
enum : DWORD { kCrystalSite = 0, kEmblemSite = 3, kCookSite = 4, kSquareSite = 6, kMonsterSite = 7 };
// The mushroom soup's recipe, the first row of the cooking list, and its dish and ingredients.
constexpr int32_t kSoupBook = 1;
// The red crystal and the red emblem bought, and the member who is given them.
constexpr int32_t kRedCrystal = 1;
constexpr int32_t kRedEmblem = 3;
constexpr int32_t kCompanion = 2;
// An empty slot, and the chooser's row that empties one.
constexpr int32_t kNoThing = -1;
constexpr const char* kUnequipRow = "卸下裝備";
// Game texts: the enter question, the frames' leave question, the fusion screen's lines.
constexpr DWORD kEnterText = 71;
constexpr DWORD kLeaveFrameText = 45;
constexpr DWORD kPreviewText = 51;
constexpr DWORD kFusedText = 52;
constexpr DWORD kLeaveHouseText = 55;
constexpr DWORD kFuseText = 56;
// The fusion screen waits for the player in these states: too few monsters, a pair, the new one.
constexpr DWORD kComposeTooFew = 1;
constexpr DWORD kComposeChoose = 3;
constexpr DWORD kComposeFused = 7;
// What only each screen shows: its backdrop (read at kBackdropX, kBackdropY), the house's fog and
// the first attribute field of the party screen.
constexpr UINT kBackdropX = 60, kBackdropY = 60;
constexpr DWORD kCookBackdrop = 0xFF783232;
constexpr DWORD kCrystalBackdrop = 0xFF46286E;
constexpr DWORD kEmblemBackdrop = 0xFF6E4628;
constexpr DWORD kMonsterBackdrop = 0xFF326E6E;
constexpr DWORD kSquareBackdrop = 0xFF285078;
constexpr DWORD kHouseFog = 0xFF503868;
constexpr DWORD kAbilityField = 0xFFAAA082;
// The colour of the words the sample's pictures carry (a backdrop's title, a heading's words).
constexpr DWORD kLabelWhite = 0xFFFFFF;
// The least height of a heading's words in which the sample's font draws every stroke of 覽
// (smaller, its 罒 closes up and the word reads as the Japanese 覧).
constexpr LONG kHeadingWordsHeight = 20;
constexpr LONG kBackBufferWidth = 800, kBackBufferHeight = 600;

const char* Text(DWORD dwID) { return g_pGameText->GetText(dwID); }

XC_DataWarehouseManager* Warehouses() { return g_pDataWarehouseManager; }

XC_DataPersonTeam* Party() { return g_pDataPersonManager->GetTeam(Team_Player); }

XC_DataPerson* Companion() { return Party()->FindPersonUseID(kCompanion); }

// The records are looked up as the steps run: the game loads them after the leg is made.
const XC_DataCookBook* Soup() { return g_pDataThingManager->GetCookBookUseID(kSoupBook); }

const XC_DataThing* RedCrystal() { return g_pDataThingManager->GetThingUseID(TK_CrystalRed, kRedCrystal); }

const XC_DataThing* RedEmblem() { return g_pDataThingManager->GetThingUseID(TK_EmblemRed, kRedEmblem); }

// Each channel within a few steps of the colour.
bool Near(DWORD dwActual, DWORD dwExpected) {
  for (int nShift = 0; nShift <= 16; nShift += 8) {
    const int nDelta = static_cast<int>((dwActual >> nShift) & 0xFF) - static_cast<int>((dwExpected >> nShift) & 0xFF);
    if (std::abs(nDelta) > 4) return false;
  }
  return true;
}

// The first shown row of a list whose text holds the name; -1 when none does.
int RowNamed(XC_ListControl* pList, const std::string& strName) {
  for (UINT nRow = 0; nRow < pList->GetRowCount(); ++nRow) {
    XC_IconButton* pRow = pList->GetRowButton(nRow);
    if (pRow->IsVisible() && TextOf(pRow->GetTextObj()).find(strName) != std::string::npos) return static_cast<int>(nRow);
  }
  return -1;
}

// The shown rows' texts, for a failure to name.
std::string RowsOf(XC_ListControl* pList) {
  std::string strRows;
  for (UINT nRow = 0; nRow < pList->GetRowCount(); ++nRow)
    if (pList->GetRowButton(nRow)->IsVisible()) strRows += " [" + TextOf(pList->GetRowButton(nRow)->GetTextObj()) + "]";
  return strRows;
}

// What the leg found at its start and what the fusion began with.
struct XS_Ledger {
  int32_t nStartMoney = 0;
  int32_t nMoney = 0;
  int32_t nDishes = 0;
  std::vector<int32_t> Ingredients;
  int32_t nRedCrystals = 0;
  int32_t nRedEmblems = 0;
  int nSquareTalks = 0;
  std::set<LONG> Party;
  XC_DataPerson Left;
  XC_DataPerson Right;
  int32_t nResultID = -1;
  int32_t nResultLevel = 0;
  LONG nNewNumber = -1;
  XS_IdArg Handed{};
};

// A shop of things fitted in slots: where it stands, how it looks, and the red slot's thing bought
// there with the party's warehouse it goes to.
struct XS_EquipShop {
  DWORD dwSite;
  const char* szName;
  DWORD dwBackdrop;
  XC_ShopModule* (*pShop)();
  XC_UIFrame* (*pFrame)();
  XC_UIPageBuyEquip* (*pBuyPage)();
  XC_Button* (*pSlot)();
  XC_ListControl* (*pList)();
  const XC_DataThing* (*pThing)();
  XC_DataWarehouseBase* (*pWarehouse)();
  int32_t XS_Ledger::*pnOwned;
};

const XS_EquipShop kCrystalShop = {
    kCrystalSite,
    "the crystal shop",
    kCrystalBackdrop,
    []() -> XC_ShopModule* { return g_pCrystalShop; },
    []() -> XC_UIFrame* { return g_pCrystalShop->GetFrame(); },
    []() -> XC_UIPageBuyEquip* { return g_pCrystalShop->GetFrame()->GetBuyPage(); },
    []() -> XC_Button* { return g_pCrystalShop->GetFrame()->GetBuyPage()->GetWeaponArmor()->GetButton(XC_UIWeaponArmor::WeaponRed); },
    [] { return g_pCrystalShop->GetFrame()->GetBuyPage()->GetBuyCrystal()->GetListControl(); },
    RedCrystal,
    []() -> XC_DataWarehouseBase* { return Warehouses()->GetCrystalRedWarehouse(); },
    &XS_Ledger::nRedCrystals,
};

const XS_EquipShop kEmblemShop = {
    kEmblemSite,
    "the emblem shop",
    kEmblemBackdrop,
    []() -> XC_ShopModule* { return g_pEmblemShop; },
    []() -> XC_UIFrame* { return g_pEmblemShop->GetFrame(); },
    []() -> XC_UIPageBuyEquip* { return g_pEmblemShop->GetFrame()->GetBuyPage(); },
    []() -> XC_Button* { return g_pEmblemShop->GetFrame()->GetBuyPage()->GetEmblemKind()->GetButton(XC_UIEmblem::Red); },
    [] { return g_pEmblemShop->GetFrame()->GetBuyPage()->GetBuyEmblem()->GetListControl(); },
    RedEmblem,
    []() -> XC_DataWarehouseBase* { return Warehouses()->GetEmblemRedWarehouse(); },
    &XS_Ledger::nRedEmblems,
};

class WaresWalk : public std::enable_shared_from_this<WaresWalk> {
public:
  explicit WaresWalk(Walk* pWalk) : m_pWalk(pWalk), m_pGame(pWalk->GetGame()) {}
  Leg Steps();

private:
  using Check = std::function<void()>;

  // A step whose failures name it.
  void Then(const char* szName, std::function<bool()> Ready, Check Act);
  // A step that draws the next frame, and one that reads it back and acts.
  void Look(const char* szName, std::function<bool()> Ready, Check Before, Check Drawn);
  // Points at a button, then clicks it a few frames later, as a hand does.
  void PointAndClick(const char* szName, std::function<XC_Button*()> Button);
  // Steps that Make adds, kept aside; and steps put in front of those to come, from the step acting now.
  Leg Aside(const std::function<void()>& Make);
  void InsertNext(const Leg& More);

  void Cook();
  void BuyEquip(const XS_EquipShop& Shop);
  void Fit();
  // What a slot of the companion holds taken out by the chooser's unequip row, back into its
  // warehouse, where the slot is not empty: the thing bought goes into an empty slot.
  void Empty(const char* szSlot, std::function<XC_IconButton*()> Slot, int32_t (*pHeld)(), const XS_EquipShop& Shop);
  void VisitSquare();
  void Fuse();
  void HandOnSkill();

  // From the town: a click on the site and yes to the question.
  void EnterSite(DWORD dwIndex, const std::string& strSite);
  // The seller's greeting seen, the shop's backdrop read back, option nOption of nCount chosen.
  void Greet(const std::string& strSite, std::function<XC_WelcomeOption*()> Greeting, std::function<XC_DataShop*()> Shop,
             DWORD dwBackdrop, int nOption, int nCount);
  // A step name made of parts, kept as long as the steps.
  const char* Name(const std::string& strName) { return m_Names.emplace_back(strName).c_str(); }
  // A right click, yes to the leave question, the town again.
  void LeaveFrame(const char* szQuestion);
  // The row of the list that names the thing, pointed at and clicked.
  void ClickRow(const char* szName, std::function<XC_ListControl*()> List, std::function<const XC_DataThing*()> Thing);
  void ClickRowText(const char* szName, std::function<XC_ListControl*()> List, std::function<std::string()> RowText);
  void AnswerCount(const char* szQuestion);
  // The frame as the screens stand now, drawn and read back.
  std::vector<DWORD> DrawnFrame();
  // The pixels of the words a backdrop carries that the frame drawn now shows: those of the
  // words' colour that go when the backdrop is hidden.
  int BackdropWordsShown(XC_RenderAnimation* pBackdrop);
  // The height of the words drawn on a heading, read back from the frame.
  LONG HeadingWordsHeight(XC_RenderAnimation* pHeading);

  bool TownReady() const;
  XC_ModuleBase* Top() const { return m_pGame->GetModuleManager()->GetTopModule(); }
  bool Asking() const { return Top() == g_pDialogAskYesNo; }
  void Click(XC_Button* pButton);
  void ClickYes() { Click(g_pDialogAskYesNo->GetYesButton()); }
  void ClickNo() { Click(g_pDialogAskYesNo->GetNoButton()); }
  static int SquareTalks();
  static XC_MonsterCompose* Compose() { return g_pMonsterShop->GetMonsterCompose(); }
  std::function<bool()> ComposeAt(std::set<DWORD> States) const;
  void NoteStart();

  Walk* m_pWalk;
  Game* m_pGame;
  Leg m_Steps;
  XS_Ledger m_Ledger;
  std::list<std::string> m_Names;
  float m_fSide = 3.0f;
  // The pixels of a shop's title, its backdrop's words, that its greeting shows.
  int m_nTitlePixels = 0;
};

Leg WaresWalk::Steps() {
  Then("the town, where the wares begin", [this] { return TownReady(); }, [this] { NoteStart(); });
  Cook();
  BuyEquip(kCrystalShop);
  BuyEquip(kEmblemShop);
  Fit();
  VisitSquare();
  Fuse();
  Then("the town after the wares", [this] { return TownReady(); }, [this] {
    EXPECT_EQ(m_pGame->GetCurProcedureID(), GP_City);
    EXPECT_EQ(g_pDataMain->nMoney, m_Ledger.nStartMoney - Soup()->nCost - RedCrystal()->nCost - RedEmblem()->nCost)
        << "the soup, the crystal and the emblem paid for, nothing else";
    EXPECT_EQ(Companion()->nWeapon_Red, kRedCrystal);
    EXPECT_EQ(Companion()->EmblemRed.nID, kRedEmblem);
  });
  return std::move(m_Steps);
}

void WaresWalk::Then(const char* szName, std::function<bool()> Ready, Check Act) {
  auto pSelf = shared_from_this();
  m_pWalk->Then(&m_Steps, szName, std::move(Ready), [pSelf, szName, Act = std::move(Act)] {
    SCOPED_TRACE(szName);
    Act();
  });
}

void WaresWalk::Look(const char* szName, std::function<bool()> Ready, Check Before, Check Drawn) {
  Then(szName, std::move(Ready), [this, Before = std::move(Before)] {
    Before();
    m_pGame->bDraw = true;
  });
  Then(Name(std::string(szName) + ", drawn"), m_pWalk->FramesLater(1), [this, Drawn = std::move(Drawn)] {
    m_pGame->bDraw = false;
    Drawn();
  });
}

void WaresWalk::Click(XC_Button* pButton) {
  const Point At = CentreOf(pButton);
  m_pGame->ClickAt(At.fX, At.fY);
}

void WaresWalk::PointAndClick(const char* szName, std::function<XC_Button*()> Button) {
  Then(szName, [] { return true; }, [this, Button] {
    // A little aside each time, so that the pointer always moves onto it.
    m_fSide = -m_fSide;
    const Point At = CentreOf(Button());
    m_pGame->PointAt(At.fX + m_fSide, At.fY);
  });
  Then(Name(std::string(szName) + ", clicked"), m_pWalk->FramesLater(2),
       [this] { m_pGame->Click(WindowTestSupport::kLeftButton); });
}

bool WaresWalk::TownReady() const {
  XC_CityProcedure* pTown = m_pGame->Procedure<XC_CityProcedure>();
  return pTown && pTown->IsTop() && !pTown->IsMovingToSite() && m_pWalk->FramesLater(2)();
}

int WaresWalk::SquareTalks() {
  const std::string strTalks =
      LuaGlobalText(g_pGameController->GetLuaScriptCommon()->GetLuaState()->GetState(), "SquareTalks");
  return strTalks == "nil" ? 0 : std::atoi(strTalks.c_str());
}

std::function<bool()> WaresWalk::ComposeAt(std::set<DWORD> States) const {
  return [States] {
    XC_MonsterCompose* pCompose = Compose();
    return pCompose && pCompose->IsTopModule() && pCompose->GetScriptSet()->GetWorkCount() == 0 &&
           States.count(pCompose->GetState()) > 0;
  };
}

void WaresWalk::NoteStart() {
  const XC_DataCookBook* pSoup = Soup();
  ASSERT_NE(pSoup, nullptr);
  m_Ledger.nStartMoney = m_Ledger.nMoney = g_pDataMain->nMoney;
  m_Ledger.nDishes = Warehouses()->GetItemWarehouse()->GetThingCount(pSoup->nProductID);
  for (const XS_IdArg& Food : pSoup->RequireFoods)
    m_Ledger.Ingredients.push_back(Warehouses()->GetBaitWarehouse()->GetThingCount(Food.nID));
  for (const XS_EquipShop* pShop : {&kCrystalShop, &kEmblemShop})
    m_Ledger.*pShop->pnOwned = pShop->pWarehouse()->GetThingCount(pShop->pThing()->nID);
  m_Ledger.nSquareTalks = SquareTalks();
  ASSERT_NE(Companion(), nullptr);
}

void WaresWalk::EnterSite(DWORD dwIndex, const std::string& strSite) {
  Then(Name("the town, to " + strSite), [this] { return TownReady(); }, [this, dwIndex] {
    Click(&m_pGame->Procedure<XC_CityProcedure>()->GetSiteItem(dwIndex)->Button);
  });
  Then(Name("the question to enter " + strSite), [this] { return Asking(); }, [this, dwIndex] {
    const XS_CitySiteItem* pSite = m_pGame->Procedure<XC_CityProcedure>()->GetSiteItem(dwIndex);
    EXPECT_EQ(Question(), Com_FormatContentText(Text(kEnterText), pSite->pDataSite->strName.GetString()));
    ClickYes();
  });
}

void WaresWalk::Greet(const std::string& strSite, std::function<XC_WelcomeOption*()> Greeting,
                      std::function<XC_DataShop*()> Shop, DWORD dwBackdrop, int nOption, int nCount) {
  Look(Name("the greeting of " + strSite), [this, Greeting] { return Greeting() && Top() == Greeting(); },
       [this, Greeting, Shop] {
         EXPECT_EQ(TextOf(Greeting()->GetTitleObj()), Shop()->strSellerName.GetString());
         EXPECT_EQ(TextOf(Greeting()->GetMessageObj()).find(Shop()->strWelcome.GetString()), 0u);
         // The option lines light up under a pointer that comes from elsewhere.
         m_pGame->PointAt(0.0f, 200.0f);
       },
       [this, Greeting, dwBackdrop, nOption, nCount] {
         EXPECT_PRED2(Near, m_pGame->Pixel(kBackdropX, kBackdropY), dwBackdrop);
         const Point At = OptionLine(Greeting(), nOption, nCount);
         m_pGame->ClickAt(At.fX, At.fY);
       });
}

void WaresWalk::LeaveFrame(const char* szQuestion) {
  Then("a right click to leave", m_pWalk->FramesLater(2), [this] { m_pGame->RightClick(); });
  Then(szQuestion, [this] { return Asking(); }, [this] {
    EXPECT_EQ(Question(), Text(kLeaveFrameText));
    ClickYes();
  });
}

Leg WaresWalk::Aside(const std::function<void()>& Make) {
  Leg Walked = std::move(m_Steps);
  m_Steps.clear();
  Make();
  std::swap(Walked, m_Steps);
  return Walked;
}

void WaresWalk::InsertNext(const Leg& More) {
  m_pGame->Steps.insert(m_pGame->Steps.begin() + static_cast<std::ptrdiff_t>(m_pGame->nStep), More.begin(), More.end());
}

void WaresWalk::ClickRow(const char* szName, std::function<XC_ListControl*()> List,
                         std::function<const XC_DataThing*()> Thing) {
  ClickRowText(szName, std::move(List), [Thing] { return std::string(Thing()->strName.GetString()); });
}

void WaresWalk::ClickRowText(const char* szName, std::function<XC_ListControl*()> List, std::function<std::string()> RowText) {
  auto pRow = std::make_shared<int>(-1);
  auto pTurns = std::make_shared<int>(0);
  // A page without the row is turned by the list's down arrow (the last turns to the first), and
  // the row looked for again.
  const Leg NextPage = Aside([&] {
    PointAndClick(Name(std::string(szName) + ", the next page"), [List] { return List()->GetDownButton(); });
  });
  Then(szName, m_pWalk->FramesLater(2), [this, List, RowText, pRow, pTurns, NextPage] {
    *pRow = RowNamed(List(), RowText());
    if (*pRow >= 0) return;
    ASSERT_LE(++*pTurns, List()->GetLastPage()) << RowText() << " among:" << RowsOf(List());
    Leg Again = NextPage;
    Again.push_back(m_pGame->Steps[m_pGame->nStep - 1]);
    InsertNext(Again);
  });
  PointAndClick(szName, [List, pRow] { return List()->GetRowButton(static_cast<UINT>(std::max(*pRow, 0))); });
}

std::vector<DWORD> WaresWalk::DrawnFrame() {
  const bool bDraw = m_pGame->bDraw;
  m_pGame->bDraw = true;
  EXPECT_EQ(m_pGame->Render(), S_OK);
  m_pGame->bDraw = bDraw;
  std::vector<DWORD> Pixels(kBackBufferWidth * kBackBufferHeight);
  EXPECT_TRUE(D3D9TestHooks::ReadBackBuffer(m_pGame->Device(), RECT{0, 0, kBackBufferWidth, kBackBufferHeight}, Pixels.data()));
  return Pixels;
}

int WaresWalk::BackdropWordsShown(XC_RenderAnimation* pBackdrop) {
  const std::vector<DWORD> With = DrawnFrame();
  pBackdrop->SetShow(FALSE);
  const std::vector<DWORD> Without = DrawnFrame();
  pBackdrop->SetShow(TRUE);
  int nShown = 0;
  for (size_t i = 0; i < With.size(); ++i) nShown += (With[i] & 0xFFFFFF) == kLabelWhite && (Without[i] & 0xFFFFFF) != kLabelWhite;
  return nShown;
}

LONG WaresWalk::HeadingWordsHeight(XC_RenderAnimation* pHeading) {
  const std::vector<DWORD> Pixels = DrawnFrame();
  const WidgetTest::Box Drawn = WidgetTest::PictureBox(pHeading);
  const auto Pixel = [](float fAt, LONG nMost) { return std::clamp(static_cast<LONG>(std::lround(fAt)), 0, nMost); };
  const LONG nLeft = Pixel(400.0f + Drawn.fLeft, kBackBufferWidth), nRight = Pixel(400.0f + Drawn.fRight, kBackBufferWidth);
  const LONG nTop = Pixel(300.0f - Drawn.fTop, kBackBufferHeight), nBottom = Pixel(300.0f - Drawn.fBottom, kBackBufferHeight);
  LONG nFirst = -1, nLast = -1;
  for (LONG y = nTop; y < nBottom; ++y) {
    for (LONG x = nLeft; x < nRight; ++x) {
      if ((Pixels[y * kBackBufferWidth + x] & 0xFFFFFF) != kLabelWhite) continue;
      if (nFirst < 0) nFirst = y;
      nLast = y;
      break;
    }
  }
  return nFirst < 0 ? 0 : nLast - nFirst + 1;
}

void WaresWalk::AnswerCount(const char* szQuestion) {
  Then(szQuestion, [this] { return Top() == g_pDialogAskCount; }, [this] {
    EXPECT_EQ(g_pDialogAskCount->GetCount(), 1u);
    Click(g_pDialogAskCount->GetYesButton());
  });
}

// The mushroom soup, cooked at the kitchen: its fee paid, its ingredients used.
void WaresWalk::Cook() {
  EnterSite(kCookSite, "the kitchen");
  Greet("the kitchen", [] { return g_pCookShop->GetWelcomeOption(); }, [] { return g_pCookShop->GetDataShop(); },
        kCookBackdrop, 0, 3);
  auto Recipes = [] { return g_pCookShop->GetFrame()->GetCookPage()->GetListControl(); };
  Then("the recipes", [this] { return g_pCookShop->GetFrame() && Top() == g_pCookShop->GetFrame(); }, [Recipes] {
    EXPECT_TRUE(Recipes()->GetRowButton(0)->IsEnable()) << "the soup can be cooked";
  });
  ClickRow("the soup's row", Recipes, [] { return Soup(); });
  Then("the cook question", [this] { return Asking(); }, [this] {
    // The question's line feeds are words of no character.
    std::string strQuestion = FC_UIPageCookFood::CookQuestion(Soup());
    std::erase(strQuestion, '\n');
    EXPECT_EQ(Question(), strQuestion);
    ClickYes();
  });
  Then("the soup cooked",
       [this] { return Warehouses()->GetItemWarehouse()->GetThingCount(Soup()->nProductID) == m_Ledger.nDishes + 1; },
       [this] {
         const XC_DataCookBook* pSoup = Soup();
         EXPECT_EQ(g_pDataMain->nMoney, m_Ledger.nMoney - pSoup->nCost);
         for (size_t i = 0; i < pSoup->RequireFoods.size(); ++i) {
           const XS_IdArg& Food = pSoup->RequireFoods[i];
           EXPECT_EQ(Warehouses()->GetBaitWarehouse()->GetThingCount(Food.nID), m_Ledger.Ingredients[i] - Food.nArg) << Food.nID;
         }
         m_Ledger.nMoney = g_pDataMain->nMoney;
       });
  LeaveFrame("leaving the kitchen");
}

// A thing bought for a slot and kept for the party screen: no to fitting it at once.
void WaresWalk::BuyEquip(const XS_EquipShop& Shop) {
  EnterSite(Shop.dwSite, Shop.szName);
  Then(Name(std::string("the title of ") + Shop.szName), [this, &Shop] {
    XC_WelcomeOption* pGreeting = Shop.pShop()->GetWelcomeOption();
    return pGreeting && Top() == pGreeting;
  }, [this, &Shop] {
    m_nTitlePixels = BackdropWordsShown(Shop.pShop()->GetBaseMap());
    EXPECT_GT(m_nTitlePixels, 0) << "the backdrop names the shop";
  });
  Greet(Shop.szName, [&Shop] { return Shop.pShop()->GetWelcomeOption(); }, [&Shop] { return Shop.pShop()->GetDataShop(); },
        Shop.dwBackdrop, 0, 3);
  // The buy page keeps the shop's title, the frame's backdrop, in sight, and its heading's words
  // are drawn large enough to read.
  Then(Name(std::string("the slots of ") + Shop.szName), [this, &Shop] { return Shop.pFrame() && Top() == Shop.pFrame(); },
       [this, &Shop] {
         EXPECT_EQ(BackdropWordsShown(Shop.pFrame()->GetBaseMap()), m_nTitlePixels) << "the shop's title, whole";
         EXPECT_GE(HeadingWordsHeight(Shop.pBuyPage()->GetPageLogo()), kHeadingWordsHeight);
       });
  PointAndClick(Name(std::string("the red slot of ") + Shop.szName), Shop.pSlot);
  ClickRow(Name(std::string("the stock of ") + Shop.szName), Shop.pList, Shop.pThing);
  AnswerCount(Name(std::string("how many, at ") + Shop.szName));
  Then(Name(std::string("whether to fit it now, at ") + Shop.szName), [this] { return Asking(); }, [this, &Shop] {
    EXPECT_EQ(Question(), Com_FormatString("是否裝備 %s ?", Shop.pThing()->strName.GetString()));
    ClickNo();
  });
  Then(Name(std::string("bought at ") + Shop.szName),
       [this, &Shop] { return Shop.pWarehouse()->GetThingCount(Shop.pThing()->nID) == m_Ledger.*Shop.pnOwned + 1; },
       [this, &Shop] {
         EXPECT_EQ(g_pDataMain->nMoney, m_Ledger.nMoney - Shop.pThing()->nCost);
         m_Ledger.nMoney = g_pDataMain->nMoney;
       });
  LeaveFrame(Name(std::string("leaving ") + Shop.szName));
}

// The party icon, the companion, the equipment tab: the crystal into the weapon's red socket and
// the emblem into the red slot, each from its warehouse.
void WaresWalk::Fit() {
  Then("the party icon", [this] { return TownReady(); },
       [this] { Click(m_pGame->Procedure<XC_CityProcedure>()->GetStateButton()); });
  Look("the party screen", [] { return g_pPersonStateUI->IsTopModule(); }, [] {
    EXPECT_EQ(g_pPersonStateUI->GetMode(), PSM_Town);
    EXPECT_EQ(g_pPersonStateUI->GetCurPageIndex(), 0);
  }, [this] {
    EXPECT_EQ(m_pGame->Pixel(400 - 110, 300 + 60), kAbilityField);
  });
  PointAndClick("the next member's arrow", [] { return g_pPersonStateUI->GetPersonOutline()->GetArrowRight(); });
  Then("the companion", [] { return g_pPersonStateUI->GetTeamNumber() == kCompanion; }, [] {});
  PointAndClick("the equipment tab", [] { return g_pPersonStateUI->GetTabControl()->GetTab(1); });
  auto Sockets = [] { return g_pPersonStateUI->GetPageEquip()->GetSelEquipPos()->GetWeaponArmor(); };
  // The screen keeps the sockets as a visit before left them: the weapon is clicked only to bring them out.
  const Leg Weapon = Aside([this, Sockets] {
    PointAndClick("the weapon", [Sockets] { return Sockets()->GetButton(XC_UIWeaponArmor::Weapon); });
  });
  Then("the equipment page", [] { return g_pPersonStateUI->GetCurPageIndex() == 1; }, [this, Sockets, Weapon] {
    if (Sockets()->GetOpenSockets() != XC_UICrystal::WeaponSockets) InsertNext(Weapon);
  });
  Then("its sockets out", [Sockets] {
    return Sockets()->GetOpenSockets() == XC_UICrystal::WeaponSockets && !Sockets()->GetSlide(XC_UIWeaponArmor::WeaponRed).bMoving;
  }, [] {});
  Empty("the red socket", [Sockets] { return Sockets()->GetButton(XC_UIWeaponArmor::WeaponRed); },
        [] { return Companion()->nWeapon_Red; }, kCrystalShop);
  PointAndClick("the red socket", [Sockets] { return Sockets()->GetButton(XC_UIWeaponArmor::WeaponRed); });
  auto Chooser = [] { return g_pPersonStateUI->GetPageEquip()->GetSelEquip()->GetListControl(); };
  Then("the party's red crystals", [] { return g_pPersonStateUI->GetPageEquip()->IsChoosing(); }, [] {});
  ClickRow("the bought crystal", Chooser, RedCrystal);
  Then("the crystal fitted", [] { return Companion()->nWeapon_Red == kRedCrystal; }, [this, Sockets] {
    EXPECT_EQ(Warehouses()->GetCrystalRedWarehouse()->GetThingCount(kRedCrystal), m_Ledger.nRedCrystals);
    EXPECT_EQ(TextOf(Sockets()->GetButton(XC_UIWeaponArmor::WeaponRed)->GetTextObj()), RedCrystal()->strName.GetString());
  });
  auto Emblems = [] { return g_pPersonStateUI->GetPageEquip()->GetSelEquipPos()->GetEmblem(); };
  Empty("the red emblem", [Emblems] { return Emblems()->GetButton(XC_UIEmblem::Red); }, [] { return Companion()->EmblemRed.nID; },
        kEmblemShop);
  PointAndClick("the red emblem", [Emblems] { return Emblems()->GetButton(XC_UIEmblem::Red); });
  Then("the party's red emblems", [] { return g_pPersonStateUI->GetPageEquip()->IsChoosing(); }, [] {});
  ClickRow("the bought emblem", Chooser, RedEmblem);
  Then("the emblem fitted", [] { return Companion()->EmblemRed.nID == kRedEmblem; }, [this, Emblems] {
    EXPECT_EQ(Warehouses()->GetEmblemRedWarehouse()->GetThingCount(kRedEmblem), m_Ledger.nRedEmblems);
    EXPECT_EQ(TextOf(Emblems()->GetButton(XC_UIEmblem::Red)->GetTextObj()),
              g_pDataThingManager->GetEmblemLevelName(TK_EmblemRed, kRedEmblem, Companion()->EmblemRed.nLv));
    EXPECT_EQ(g_pDataMain->nMoney, m_Ledger.nMoney) << "fitting is free";
  });
  LeaveFrame("leaving the party screen");
}

void WaresWalk::Empty(const char* szSlot, std::function<XC_IconButton*()> Slot, int32_t (*pHeld)(), const XS_EquipShop& Shop) {
  // The thing taken out, and how many of it the warehouse held before.
  auto pOut = std::make_shared<std::pair<int32_t, int32_t>>(kNoThing, 0);
  const Leg TakeOut = Aside([&] {
    PointAndClick(Name(std::string(szSlot) + ", to empty it"), Slot);
    Then(Name(std::string(szSlot) + "'s chooser"), [] { return g_pPersonStateUI->GetPageEquip()->IsChoosing(); }, [] {});
    ClickRowText(Name(std::string(szSlot) + "'s unequip row"),
                 [] { return g_pPersonStateUI->GetPageEquip()->GetSelEquip()->GetListControl(); }, [] { return kUnequipRow; });
    Then(Name(std::string(szSlot) + " emptied"), [pHeld] { return pHeld() == kNoThing; }, [this, Slot, &Shop, pOut] {
      EXPECT_EQ(Shop.pWarehouse()->GetThingCount(pOut->first), pOut->second + 1) << "back into the warehouse";
      EXPECT_EQ(TextOf(Slot()->GetTextObj()), "");
      // One more of the kind bought, for the count after the fitting.
      if (pOut->first == Shop.pThing()->nID) ++(m_Ledger.*Shop.pnOwned);
    });
  });
  Then(Name(std::string("what ") + szSlot + " holds"), [] { return true; }, [this, pHeld, &Shop, pOut, TakeOut] {
    if (pHeld() == kNoThing) return;
    *pOut = {pHeld(), Shop.pWarehouse()->GetThingCount(pHeld())};
    InsertNext(TakeOut);
  });
}

// The square: its people by name, a talk with the first, and a right click back.
void WaresWalk::VisitSquare() {
  EnterSite(kSquareSite, "the square");
  Look("the square", [] { return g_pSquareUI->IsTopModule(); }, [] {
    XC_SquareUI::XS_Bar* pBar = g_pSquareUI->GetBar(0);
    ASSERT_NE(pBar->pDataNPC, nullptr);
    EXPECT_EQ(TextOf(pBar->Button.GetText()), pBar->pDataNPC->strName.GetString());
  }, [this] { EXPECT_PRED2(Near, m_pGame->Pixel(kBackdropX, kBackdropY), kSquareBackdrop); });
  PointAndClick("the first person", [] { return &g_pSquareUI->GetBar(0)->Button; });
  // The person's line is shown in the talk box, whole once its words have come.
  Look("a talk", [this] { return SquareTalks() == m_Ledger.nSquareTalks + 1 && g_pDialogueController->IsRunning() &&
                                 m_pWalk->FramesLater(40)(); },
       [] {}, [this] { EXPECT_TRUE(SampleGame::TalkLineShown(m_pGame)) << "the talk box and the line over the square"; });
  Then("the talk hurried", [] { return true; }, [] { WindowTestSupport::DirectInputKey(DIK_LCONTROL, true); });
  Then("the talk over", [] { return !g_pDialogueController->IsRunning(); }, [this] {
    WindowTestSupport::DirectInputKey(DIK_LCONTROL, false);
    EXPECT_TRUE(g_pSquareUI->IsTopModule()) << "the square stays after its talk";
    m_pGame->RightClick();
  });
}

// The monster house: the pair it offers fused into what the compose table makes of them.
void WaresWalk::Fuse() {
  EnterSite(kMonsterSite, "the monster house");
  Greet("the monster house", [] { return g_pMonsterShop->GetWelcomeOption(); }, [] { return g_pMonsterShop->GetDataShop(); },
        kMonsterBackdrop, 0, 2);
  Look("the pair in the house", ComposeAt({kComposeChoose}), [this] {
    for (int32_t i = 0; i < Party()->GetPersonCount(); ++i) m_Ledger.Party.insert(Party()->GetPerson(i)->nTeamNumber);
    m_Ledger.Left = Compose()->GetMonster(0)->DataPerson;
    m_Ledger.Right = Compose()->GetMonster(1)->DataPerson;
    m_Ledger.nResultID = g_pComposeTable->GetComposeResult(m_Ledger.Left.nStaticID, m_Ledger.Right.nStaticID);
    const XC_DataPerson* pResult = g_pDataPersonManager->GetDataPerson(Team_Static, m_Ledger.nResultID);
    ASSERT_NE(pResult, nullptr);
    m_Ledger.nResultLevel = pResult->nLevel;
    EXPECT_EQ(TextOf(Compose()->GetHelpText()), std::string(Text(kPreviewText)) + m_Ledger.Left.strName.GetString() +
                                                    " ＋ " + m_Ledger.Right.strName.GetString() + " ＝ " +
                                                    pResult->strName.GetString());
  }, [this] {
    EXPECT_PRED2(Near, m_pGame->Pixel(100, 150), kHouseFog);
    Click(Compose()->GetTextButton(XC_MonsterCompose::TB_Fuse));
  });
  Then("the fusion question", [this] { return Asking(); }, [this] {
    EXPECT_EQ(Question(), Text(kFuseText));
    ClickYes();
  });
  Then("the new monster", ComposeAt({kComposeFused}), [this] {
    for (int32_t i = 0; i < Party()->GetPersonCount(); ++i)
      if (!m_Ledger.Party.count(Party()->GetPerson(i)->nTeamNumber)) m_Ledger.nNewNumber = Party()->GetPerson(i)->nTeamNumber;
    const XC_DataPerson* pNew = Party()->FindPersonUseID(m_Ledger.nNewNumber);
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->nStaticID, m_Ledger.nResultID);
    // The mean of the pair's levels, or the kind's own where that is higher.
    EXPECT_EQ(pNew->nLevel, std::max((m_Ledger.Left.nLevel + m_Ledger.Right.nLevel) / 2, m_Ledger.nResultLevel));
    EXPECT_TRUE(Compose()->GetMonster(2)->RenderPerson.IsShow());
    EXPECT_EQ(TextOf(Compose()->GetHelpText()), Text(kFusedText));
  });
  HandOnSkill();
  Then("a right click to leave the house", m_pWalk->FramesLater(2), [this] { m_pGame->RightClick(); });
  Then("leaving the house", [this] { return Asking(); }, [this] {
    EXPECT_EQ(Question(), Text(kLeaveHouseText));
    ClickYes();
  });
}

// The fused monster is given the first skill its sources may hand on.
void WaresWalk::HandOnSkill() {
  PointAndClick("the inherit button", [] { return Compose()->GetTextButton(XC_MonsterCompose::TB_Inherit); });
  auto Sources = [] { return Compose()->GetInheritSkill()->GetSourceList(); };
  Then("the skills to hand on", [this] { return Compose()->GetInheritSkill() && Top() == Compose()->GetInheritSkill(); },
       [this] {
         const XC_IdArgList& Skills = Compose()->GetInheritSkill()->GetSourceSkills();
         ASSERT_FALSE(Skills.empty()) << "the sources have a skill to hand on";
         m_Ledger.Handed = Skills.front();
         const XC_DataSkill* pSkill = g_pDataSkillManager->GetSkillTable().FindDataUseIDT(m_Ledger.Handed.nID);
         EXPECT_EQ(TextOf(Compose()->GetInheritSkill()->GetSourceList()->GetRowButton(0)->GetTextObj()), pSkill->strName.GetString());
       });
  PointAndClick("the first skill", [Sources] { return Sources()->GetRowButton(0); });
  Then("the skill chosen", [] { return !Compose()->GetInheritSkill()->GetChosenSkills().empty(); }, [] {});
  PointAndClick("the confirm button", [] { return Compose()->GetInheritSkill()->GetConfirmButton(); });
  Then("the sources gone", ComposeAt({kComposeTooFew, kComposeChoose}), [this] {
    EXPECT_EQ(Party()->FindPersonUseID(m_Ledger.Left.nTeamNumber), nullptr);
    EXPECT_EQ(Party()->FindPersonUseID(m_Ledger.Right.nTeamNumber), nullptr);
    const XC_DataPerson* pNew = Party()->FindPersonUseID(m_Ledger.nNewNumber);
    ASSERT_NE(pNew, nullptr);
    bool bHanded = false;
    for (const XS_IdArg& Skill : pNew->SkillList) bHanded |= Skill.nID == m_Ledger.Handed.nID && Skill.nArg == m_Ledger.Handed.nArg;
    EXPECT_TRUE(bHanded) << m_Ledger.Handed.nID;
  });
}

}  // namespace

Leg WaresLeg(Walk* pWalk) { return std::make_shared<WaresWalk>(pWalk)->Steps(); }

}  // namespace Campaign
