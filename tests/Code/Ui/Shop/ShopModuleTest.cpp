// The four shop modules opened by their SetData over a test screen: the greeting and its three
// options, the frame on the chosen tab, the backdrop while the frame is open, the shop's music,
// and nothing of the visit left once it closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <string>

#include "Code/Data/XC_DataShopManager.h"
#include "Code/Ui/Shop/XC_UIFrameThingShop.h"
#include "Code/Ui/XC_ViewWarehouse.h"
#include "Code/Ui/XC_TabControl.h"
#include "Code/Ui/XC_TextButton.h"
#include "tests/Code/Ui/DrawnTexts.h"
#include "tests/Code/Ui/Shop/ShopVisit.h"

using namespace ShopTest;

namespace {

struct ShopCase {
  const char* szName;
  std::function<XC_ShopModule*(ShopVisitTest*)> Shop;
  std::function<HRESULT(ShopVisitTest*)> Open;
  const char* szFirstOption;
  const char* szFirstTab;
  int nTabCount;
  bool bBackdropUnderFrame;
};

// The words a sample picture carries: its white pixels, read from its bitmap (24 bits, bottom-up)
// under AniTexture, found by its animation's name ("shop\\baseitem.ant") without regard to case, as
// (x, y) from its top-left corner, with its size.
struct PictureWords {
  int nWidth = 0, nHeight = 0;
  std::vector<std::pair<int, int>> Ink;
};
std::string Lower(std::string strText) {
  std::ranges::transform(strText, strText.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return strText;
}
PictureWords WordsOf(const std::string& strAnimation) {
  const std::string strWanted = Lower(strAnimation.substr(strAnimation.rfind('\\') + 1, strAnimation.rfind('.') - strAnimation.rfind('\\') - 1)) + ".bmp";
  std::string strFile;
  for (const auto& Entry : std::filesystem::directory_iterator(TestSupport::FixturePath("../../sample/AniTexture/Shop/"))) {
    if (Lower(Entry.path().filename().string()) == strWanted) strFile = TestSupport::ReadFile(Entry.path().string());
  }
  PictureWords Words;
  if (strFile.size() < 54) return Words;
  const auto Int = [&strFile](size_t nAt) {
    return static_cast<int>(static_cast<uint8_t>(strFile[nAt]) | static_cast<uint8_t>(strFile[nAt + 1]) << 8 |
                            static_cast<uint8_t>(strFile[nAt + 2]) << 16 | static_cast<uint8_t>(strFile[nAt + 3]) << 24);
  };
  Words.nWidth = Int(18);
  Words.nHeight = Int(22);
  const size_t nStride = (static_cast<size_t>(Words.nWidth) * 3 + 3) / 4 * 4;
  for (int y = 0; y < Words.nHeight; ++y) {
    for (int x = 0; x < Words.nWidth; ++x) {
      const size_t nAt = static_cast<size_t>(Int(10)) + static_cast<size_t>(Words.nHeight - 1 - y) * nStride + static_cast<size_t>(x) * 3;
      if (nAt + 2 < strFile.size() && strFile.compare(nAt, 3, "\xFF\xFF\xFF") == 0) Words.Ink.emplace_back(x, y);
    }
  }
  return Words;
}

class ShopModuleTest : public ShopVisitTest {
protected:
  // The words of a shown picture that the frame does not show white where the picture puts them:
  // another picture covers them.  One line a picture, with the share of its words hidden.
  std::vector<std::string> HiddenWords(XC_RenderAnimation* pPicture) {
    const std::string strName = WidgetTest::NameOf(pPicture);
    const PictureWords Words = WordsOf(strName);
    if (Words.Ink.empty()) return {strName + " carries no words"};
    const Box Drawn = PictureBox(pPicture);
    const float fScaleX = (Drawn.fRight - Drawn.fLeft) / static_cast<float>(Words.nWidth);
    const float fScaleY = (Drawn.fTop - Drawn.fBottom) / static_cast<float>(Words.nHeight);
    size_t nHidden = 0;
    for (const auto& [x, y] : Words.Ink) {
      if (PixelAt(Drawn.fLeft + (static_cast<float>(x) + 0.5f) * fScaleX, Drawn.fTop - (static_cast<float>(y) + 0.5f) * fScaleY) != 0xFFFFFF)
        ++nHidden;
    }
    // A few pixels of a glyph's edge may fall between two of the screen's.
    if (nHidden * 50 <= Words.Ink.size()) return {};
    return {strName + ": " + std::to_string(nHidden) + " of " + std::to_string(Words.Ink.size()) + " pixels of its words hidden"};
  }
  void ExpectWordsShown(XC_ShopModule* pShop, const std::string& strWhere) {
    Draw();
    for (XC_RenderAnimation* pPicture : {pShop->GetBaseMap(), pShop->GetSeller()}) {
      for (const std::string& strFault : HiddenWords(pPicture)) ADD_FAILURE() << strWhere << ": " << strFault;
    }
  }
  // The frame closed by its own question, answered yes; the shop leaves in that frame.
  void CloseFrame() {
    ASSERT_NE(g_pUIFrame, nullptr);
    ASSERT_EQ(g_pUIFrame->RequestClose(), S_OK);
    StackFrame();
    AnswerYes();
    StackFrame();
  }
  void ExpectVisitGone(XC_ShopModule* pShop, const char* szName) {
    EXPECT_FALSE(pShop->IsInStack()) << szName;
    EXPECT_EQ(m_Modules.GetTopModule(), m_pScreen.get()) << szName;
    EXPECT_EQ(g_pUIFrame, nullptr) << szName;
    EXPECT_EQ(pShop->GetWelcomeOption(), nullptr) << szName;
    EXPECT_EQ(pShop->GetBaseMap(), nullptr) << szName;
    EXPECT_EQ(CurrentMusic(), kTownMusic) << szName;
    EXPECT_EQ(m_Music.GetCurrentAudioIndex(), kTownMusicIndex) << szName;
  }

  static std::vector<ShopCase> Cases() {
    return {
        {"crystal", [](ShopVisitTest* p) -> XC_ShopModule* { return p->CrystalShop(); },
         [](ShopVisitTest* p) { return p->CrystalShop()->SetData(1); }, "1.物品購買", "購買", 3, false},
        {"emblem", [](ShopVisitTest* p) -> XC_ShopModule* { return p->EmblemShop(); },
         [](ShopVisitTest* p) { return p->EmblemShop()->SetData(1); }, "1.物品購買", "購買", 3, false},
        {"item", [](ShopVisitTest* p) -> XC_ShopModule* { return p->ItemShop(); },
         [](ShopVisitTest* p) { return p->ItemShop()->SetData(TK_Item, 1); }, "1.物品購買", "購買", 2, true},
        {"bait", [](ShopVisitTest* p) -> XC_ShopModule* { return p->ItemShop(); },
         [](ShopVisitTest* p) { return p->ItemShop()->SetData(TK_Bait, 1); }, "1.物品購買", "購買", 2, true},
        {"cook", [](ShopVisitTest* p) -> XC_ShopModule* { return p->CookShop(); },
         [](ShopVisitTest* p) { return p->CookShop()->SetData(1); }, "1.製作料理", "製作料理", 2, true},
    };
  }
};

TEST_F(ShopModuleTest, EachShopGreetsOpensItsFrameOnTheChosenTabAndLeavesNothingBehind) {
  for (const ShopCase& Case : Cases()) {
    for (int nOption : {kBuy, kSell}) {
      XC_ShopModule* pShop = Case.Shop(this);
      ASSERT_EQ(Case.Open(this), S_OK) << Case.szName;
      EXPECT_EQ(CurrentMusic(), "Music\\Shop.ogg") << Case.szName;
      EXPECT_EQ(m_Music.GetCurrentAudioIndex(), 500u);
      StackFrame();
      XC_WelcomeOption* pWelcome = pShop->GetWelcomeOption();
      ASSERT_NE(pWelcome, nullptr);
      EXPECT_EQ(TextOf(pWelcome->GetTitleObj()), pShop->GetDataShop()->strSellerName.GetString());
      const std::string strMessage = TextOf(pWelcome->GetMessageObj());
      EXPECT_NE(strMessage.find(Case.szFirstOption), std::string::npos) << Case.szName << ": " << strMessage;
      EXPECT_NE(strMessage.find("2.物品販賣"), std::string::npos) << strMessage;
      EXPECT_NE(strMessage.find("3.離開商店"), std::string::npos) << strMessage;
      EXPECT_TRUE(pShop->GetBaseMap()->IsShow());
      EXPECT_TRUE(pShop->GetSeller()->IsShow());

      Choose(pWelcome, nOption);
      XC_UIFrame* pFrame = g_pUIFrame;
      ASSERT_NE(pFrame, nullptr) << Case.szName;
      EXPECT_EQ(m_Modules.GetTopModule(), pFrame) << Case.szName;
      EXPECT_EQ(pFrame->GetCurPageIndex(), nOption) << Case.szName;
      EXPECT_EQ(pFrame->GetTabControl()->GetTabCount(), Case.nTabCount) << Case.szName;
      EXPECT_EQ(TextOf(pFrame->GetTabControl()->GetTab(0)->GetText()), Case.szFirstTab) << Case.szName;
      EXPECT_EQ(pShop->GetBaseMap()->IsShow(), Case.bBackdropUnderFrame) << Case.szName;
      EXPECT_EQ(pShop->GetSeller()->IsShow(), Case.bBackdropUnderFrame) << Case.szName;
      EXPECT_EQ(pFrame->GetPersonOutline()->IsShow(), !Case.bBackdropUnderFrame) << Case.szName;
      StackFrame();
      EXPECT_EQ(m_Modules.GetTopModule(), pFrame) << "the frame stays until it is closed";

      CloseFrame();
      ExpectVisitGone(pShop, Case.szName);
    }
  }
}

// The frames over a backdrop: their base map draws nothing over it, and every row of the first
// page's list, empty ones too, lies on the window drawn behind the list.
TEST_F(ShopModuleTest, TheListsRowsLieOnTheirWindowAndTheBaseMapDrawsNothing) {
  for (const ShopCase& Case : Cases()) {
    if (!Case.bBackdropUnderFrame) continue;
    XC_ShopModule* pShop = Case.Shop(this);
    ASSERT_EQ(Case.Open(this), S_OK) << Case.szName;
    StackFrame();
    Choose(pShop->GetWelcomeOption(), kBuy);
    auto* pFrame = dynamic_cast<XC_UIFrameThingShop*>(g_pUIFrame);
    ASSERT_NE(pFrame, nullptr) << Case.szName;
    StackFrame();
    Draw();
    EXPECT_EQ(PixelAt(-392.0f, 292.0f), PixelAt(-392.0f, 250.0f)) << Case.szName << ": the base map's corner";
    auto* pList = dynamic_cast<XC_ViewWarehouse*>(pFrame->GetCurrentPage());
    ASSERT_NE(pList, nullptr) << Case.szName;
    const Box Window = PictureBox(pFrame->GetWindowObj());
    for (UINT nRow = 0; nRow < pList->GetListControl()->GetRowCount(); ++nRow) {
      const Box Row = PictureBox(pList->GetListControl()->GetRowButton(nRow)->GetButtonAnimation());
      EXPECT_TRUE(Inside(Row, Window)) << Case.szName << " row " << nRow << " bottom " << Row.fBottom << ", the window's "
                                       << Window.fBottom;
    }
    CloseFrame();
  }
}

// The shop's title on its backdrop and the seller's name on the seller stand whole on the screen,
// under the greeting and beside the lists of a frame that leaves the backdrop showing.
TEST_F(ShopModuleTest, TheTitleAndTheSellersNameAreNotCoveredByThePanels) {
  for (const ShopCase& Case : Cases()) {
    XC_ShopModule* pShop = Case.Shop(this);
    ASSERT_EQ(Case.Open(this), S_OK) << Case.szName;
    for (int nFrame = 0; nFrame < 30; ++nFrame) StackFrame();
    ExpectWordsShown(pShop, std::string(Case.szName) + " greeting");
    Choose(pShop->GetWelcomeOption(), kBuy);
    ASSERT_NE(g_pUIFrame, nullptr) << Case.szName;
    for (int nFrame = 0; nFrame < 30; ++nFrame) StackFrame();
    if (Case.bBackdropUnderFrame) ExpectWordsShown(pShop, std::string(Case.szName) + " list");
    CloseFrame();
  }
}

TEST_F(ShopModuleTest, LeavingClosesTheShopInTheNextFrameWithoutAFrame) {
  for (const ShopCase& Case : Cases()) {
    XC_ShopModule* pShop = Case.Shop(this);
    ASSERT_EQ(Case.Open(this), S_OK) << Case.szName;
    Answer(pShop, kLeave);
    EXPECT_EQ(m_Modules.GetTopModule(), pShop) << Case.szName;
    EXPECT_EQ(g_pUIFrame, nullptr) << Case.szName;
    StackFrame();
    ExpectVisitGone(pShop, Case.szName);
  }
}

TEST_F(ShopModuleTest, TheBaitShopIsTheItemShopOnKindElevenAndTheSecondTable) {
  ASSERT_EQ(ItemShop()->SetData(TK_Bait, 1), S_OK);
  EXPECT_EQ(ItemShop()->GetThingKind(), TK_Bait);
  EXPECT_EQ(ItemShop()->GetDataShop(), g_pDataShopManager->GetBaitShopUseID(1));
  EXPECT_NE(ItemShop()->GetDataShop(), g_pDataShopManager->GetItemShopUseID(1));
  Answer(ItemShop(), kBuy);
  ASSERT_NE(ItemShop()->GetFrame(), nullptr);
  EXPECT_EQ(ItemShop()->GetFrame()->GetBuyPage()->GetShopWarehouse()->GetThingKind(), TK_Bait);
  CloseFrame();

  const size_t nMark = ReportMark();
  EXPECT_EQ(ItemShop()->SetData(TK_KeyItem, 1), E_FAIL);
  EXPECT_NE(ReportsSince(nMark), "");
  EXPECT_FALSE(ItemShop()->IsInStack());
}

}  // namespace
