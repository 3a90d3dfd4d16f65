// A shop screen for the tests: a frame with the item buy page and the sell page over a test
// screen, on the sample's data and an item shop record of the test's own, with the count dialog
// of the game.  Its helpers click rows and kinds and answer the dialogs by their buttons.
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Code/Data/XC_DataItemShop.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataThing.h"
#include "Code/Data/XC_DataThingManager.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/Ui/Shop/XC_UIPageBuyItem.h"
#include "Code/Ui/Shop/XC_UIPageSell.h"
#include "Code/Ui/XC_DialogAskCount.h"
#include "Code/Ui/XC_UIFrame.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "tests/Code/Ui/DrawnTexts.h"
#include "tests/Code/Ui/PointerFixture.h"

namespace ShopTest {

using namespace WidgetTest;

class ShopFrame : public XC_UIFrame {
public:
  HRESULT Build(XC_ModuleManager* pModules, XC_DataItemShop* pShop) {
    const HRESULT hr = Initiate(pModules, "ui\\statebg.ant");
    if (FAILED(hr)) return hr;
    // The tabs side by side at the top, where the shops put them: the frame's own column stands
    // beside the sale list.
    GetTabControl()->SetLayout(1);
    GetTabControl()->SetPosition(20.0f, -10.0f, 100.0f);
    const HRESULT hrBuy = BuyItem.Initiate(GetEnvironmentOfRender(), this, pShop, TK_Item);
    AddPage(&BuyItem, "購買");
    Sell.Initiate(GetEnvironmentOfRender(), this);
    AddPage(&Sell, "販賣");
    return hrBuy;
  }
  // The frame is gone with the visit: the pages write the stock back first.
  HRESULT Finish() override {
    BuyItem.Finish();
    Sell.Finish();
    return XC_UIFrame::Finish();
  }
  XC_UIPageBuyItem BuyItem;
  XC_UIPageSell Sell;
};

// A run of a drawn line: its text and where it stands, screen x (centre origin).
struct LineRun {
  std::string strText;
  float fLeft, fRight;
};

// The runs of a row's text: its words of digits, of Latin letters and of other characters, each
// run of one kind; blanks part them.  Each stands where the game's fixed-pitch face puts it: from
// where the row's first word is drawn, every byte a cell as wide as a drawn digit (the tests' face
// lacks some characters, drawn without a width).
inline std::vector<LineRun> RowRuns(XC_RenderString* pText) {
  XC_RenderNode::UpdateDirtyNodes();
  const DWORD dwCount = pText->GetWordCount();
  if (dwCount == 0) return {};
  const float fOrigin = OnScreen(pText, pText->GetRenderWord(0)->m_vPosition).x;
  float fByte = 0.0f;
  for (DWORD i = 0; i < dwCount && fByte == 0.0f; ++i) {
    const XC_RenderString::XC_RenderWord* pWord = pText->GetRenderWord(i);
    const char* szWord = pWord->m_pWord->GetName();
    if (szWord && std::isdigit(static_cast<unsigned char>(szWord[0])))
      fByte = OnScreen(pText, pWord->m_vPosition + D3DXVECTOR3(pWord->m_pWord->GetWidth(), 0.0f, 0.0f)).x -
              OnScreen(pText, pWord->m_vPosition).x;
  }
  std::vector<LineRun> Runs;
  char cLast = 0;
  size_t nByte = 0;
  for (DWORD i = 0; i < dwCount; ++i) {
    const char* szWord = pText->GetRenderWord(i)->m_pWord->GetName();
    const std::string strWord = szWord ? szWord : "";
    const auto c = static_cast<unsigned char>(strWord.empty() ? 0 : strWord[0]);
    const char cKind = IsBlank(strWord) ? 0 : std::isdigit(c) ? 'd' : std::isalpha(c) ? 'a' : 'w';
    const float fLeft = fOrigin + static_cast<float>(nByte) * fByte;
    nByte += strWord.size();
    if (cKind != 0) {
      if (cKind != cLast) Runs.push_back({"", fLeft, fLeft});
      Runs.back().strText += strWord;
      Runs.back().fRight = fOrigin + static_cast<float>(nByte) * fByte;
    }
    cLast = cKind;
  }
  return Runs;
}

inline bool IsNumber(const LineRun& Each) { return std::isdigit(static_cast<unsigned char>(Each.strText[0])) != 0; }

class ShopScreenTest : public DataScreenTest {
protected:
  void SetUp() override {
    DataScreenTest::SetUp();
    m_pCount = std::make_unique<XC_DialogAskCount>();
    ASSERT_EQ(m_pCount->Initiate(&m_Modules), S_OK);
    g_pDialogAskCount = m_pCount.get();
    ASSERT_EQ(m_pScreen->PushModule(), S_OK);
  }
  void TearDown() override {
    m_Modules.RemoveAllModules();
    if (m_pFrame) m_pFrame->Finish();
    m_pFrame.reset();
    m_pCount->Finish();
    g_pDialogAskCount = nullptr;
    m_pCount.reset();
    DataScreenTest::TearDown();
  }

  // The frame on the party's first member, on the buy page (0) or the sell page (1).
  void Open(int nPage = 0) {
    m_pFrame = std::make_unique<ShopFrame>();
    ASSERT_EQ(m_pFrame->Build(&m_Modules, &m_Shop), S_OK) << m_Log.Text();
    ASSERT_EQ(m_pFrame->Enable(Team_Player, 1), S_OK);
    m_pFrame->ChangePage(nPage);
    StackFrame();
  }
  // Leaving the shop: the pages write their stock back.
  void Leave() {
    m_Modules.RemoveAllModules();
    m_pFrame->Finish();
    m_pFrame.reset();
    ASSERT_EQ(m_pScreen->PushModule(), S_OK);
  }
  static XC_DataThing* Item(int32_t nID) { return g_pDataThingManager->GetThingUseID(TK_Item, nID); }
  static XC_DataWarehouseThing* Items() { return g_pDataWarehouseManager->GetItemWarehouse(); }
  static int32_t& Gold() { return g_pDataMain->nMoney; }
  XC_ListControl* BuyList() { return m_pFrame->BuyItem.GetListControl(); }
  XC_ListControl* SellList() { return m_pFrame->Sell.GetSellItem()->GetListControl(); }
  std::string RowText(XC_ListControl* pList, UINT nRow) { return TextOf(pList->GetRowButton(nRow)->GetTextObj()); }
  DWORD RowColor(XC_ListControl* pList, UINT nRow) {
    return pList->GetRowButton(nRow)->GetTextObj()->GetRenderWord(0)->m_dwColor;
  }
  std::string Explain() { return TextOf(m_pFrame->GetExplainObj()); }
  bool CountOpen() const { return m_pCount->IsTopModule(); }
  bool YesNoOpen() const { return m_pDialog->IsTopModule(); }

  // A count of 0 (no), 1 (yes at once) or the largest (the tens arrow caps it).
  void AnswerCount(int nCount) {
    ASSERT_TRUE(CountOpen());
    if (nCount == 0) {
      ClickButton(m_pCount->GetNoButton());
      return;
    }
    if (nCount > 1) ClickButton(m_pCount->GetTenUpButton());
    ASSERT_EQ(m_pCount->GetCount(), static_cast<DWORD>(nCount));
    ClickButton(m_pCount->GetYesButton());
  }
  // A frame of the stack that places the nodes without drawing, and a click made of such frames.
  void QuietFrame() { StackFrame(0.02f, false); }
  void QuietClick(const Point& At) {
    Glide(At);
    QuietFrame();
    LeftButton(true);
    QuietFrame();
    LeftButton(false);
    QuietFrame();
  }
  // The words of a heading as the frame shows them: the runs of the columns of its picture that
  // hold white, parted where blank columns run wider than the gap between two characters.
  std::vector<LineRun> HeadingWords(XC_RenderAnimation* pHeading) {
    constexpr float kCharacterGap = 5.0f;
    Draw();
    const Box Drawn = PictureBox(pHeading);
    const int nTop = static_cast<int>(300.0f - Drawn.fTop), nBottom = static_cast<int>(300.0f - Drawn.fBottom);
    std::vector<LineRun> Words;
    for (int x = static_cast<int>(400.0f + Drawn.fLeft); x < static_cast<int>(400.0f + Drawn.fRight); ++x) {
      if (BoxOf(0xFFFFFF, {x, nTop, x + 1, nBottom}) == PixelBox{}) continue;
      const float fX = static_cast<float>(x) - 400.0f;
      if (Words.empty() || fX - Words.back().fRight > kCharacterGap) Words.push_back({"", fX, fX});
      Words.back().fRight = fX + 1.0f;
    }
    return Words;
  }
  // Where a list's heading leaves a player unsure which column is which, one line each: its first
  // word begins over the rows' labels, each later word ends over the last digit of its number
  // (the numbers stand right-aligned, the last under the last word), and no word of letters in a
  // label (an emblem's "LV") stands under a number's word.
  std::vector<std::string> ColumnFaults(XC_RenderAnimation* pHeading, XC_ListControl* pList) {
    constexpr float kSlack = 4.0f;
    const std::vector<LineRun> Words = HeadingWords(pHeading);
    std::vector<std::string> Faults;
    const auto Fault = [&Faults](const std::string& strRow, const std::string& strWhat, float fHeading, float fRow) {
      if (std::fabs(fHeading - fRow) > kSlack)
        Faults.push_back(strRow + ": " + strWhat + " at x " + std::to_string(fRow) + ", its heading at " + std::to_string(fHeading));
    };
    for (UINT nRow = 0; nRow < static_cast<UINT>(pList->GetItemCount()); ++nRow) {
      XC_RenderString* pText = pList->GetRowButton(nRow)->GetTextObj();
      const std::string strRow = TestSupport::Utf8Of(TextOf(pText));
      std::vector<LineRun> Runs = RowRuns(pText);
      if (Words.size() < 2 || Runs.empty()) return {"heading of " + std::to_string(Words.size()) + " words over " + strRow};
      Fault(strRow, "the label begins", Words.front().fLeft, Runs.front().fLeft);
      std::vector<LineRun> Numbers;
      std::ranges::copy_if(Runs, std::back_inserter(Numbers), IsNumber);
      // A row without its numbers (a recipe not yet known) has only its label to place.
      if (Numbers.size() + 1 < Words.size()) continue;
      const size_t nFirst = Numbers.size() + 1 - Words.size();
      for (size_t i = 1; i < Words.size(); ++i) {
        Fault(strRow, "number " + std::to_string(i) + " ends", Words[i].fRight, Numbers[nFirst + i - 1].fRight);
        for (const LineRun& Each : Runs) {
          if (std::isalpha(static_cast<unsigned char>(Each.strText[0])) && Each.fLeft < Words[i].fRight && Words[i].fLeft < Each.fRight)
            Faults.push_back(strRow + ": \"" + Each.strText + "\" stands under heading word " + std::to_string(i));
        }
      }
    }
    return Faults;
  }
  void ClickKind(int nIndex) { ClickButton(m_pFrame->Sell.GetSelSellKind()->GetKindButton(nIndex)); }

  XC_DataItemShop m_Shop;
  std::unique_ptr<XC_DialogAskCount> m_pCount;
  std::unique_ptr<ShopFrame> m_pFrame;
};

}  // namespace ShopTest
