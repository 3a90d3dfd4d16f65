// Visits of the shop modules for the tests: the four shops of the game built on the test's stack,
// the background music playing a town clip from the sample, the greeting answered by a click on
// its option line.
#pragma once

#include <memory>
#include <string>

#include "Code/Ui/Shop/FC_CookShop.h"
#include "Code/Ui/Shop/XC_CrystalShop.h"
#include "Code/Ui/Shop/XC_EmblemShop.h"
#include "Code/Ui/Shop/XC_ItemShop.h"
#include "Code/Ui/XC_WelcomeOption.h"
#include "Code/XC_Game.h"
#include "GameProgram/DirectShow/XC_ShowAudio.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "tests/Code/Ui/Shop/ShopFixture.h"
#include "tests/Code/Ui/WelcomeOptionLine.h"

namespace ShopTest {

constexpr DWORD kTownMusicIndex = 0;
constexpr char kTownMusic[] = "Music\\Town.ogg";
// The sample's soup recipe and what the cook charges for it.
constexpr int32_t kSoup = 3;
constexpr int32_t kSoupFee = 50;

// The options of the greeting, counted from 0.
enum { kBuy = 0, kSell = 1, kLeave = 2 };

// The point of an option line of a greeting: the options are its last three lines.
inline Point OptionLine(XC_WelcomeOption* pWelcome, int nOption) { return WidgetTest::OptionLine(pWelcome, nOption, kLeave + 1); }

class ShopVisitTest : public ShopScreenTest {
public:
  XC_CrystalShop* CrystalShop() { return m_pCrystal.get(); }
  XC_EmblemShop* EmblemShop() { return m_pEmblem.get(); }
  XC_ItemShop* ItemShop() { return m_pItem.get(); }
  FC_CookShop* CookShop() { return m_pCook.get(); }

protected:
  void SetUp() override {
    ShopScreenTest::SetUp();
    // The test fonts lack most of the shops' characters: each missing one is written once, not at
    // every greeting.
    g_pErrorReport->SetShowOnce(1);
    m_pOldMusic = g_pBackgroundMusicObj;
    const std::string strSample = TestSupport::FixturePath("../../sample/");
    ASSERT_EQ(m_Music.Init(m_hWnd, 0x701, strSample.c_str()), S_OK);
    ASSERT_EQ(m_Music.AddAudio(kTownMusic, kTownMusicIndex), S_OK);
    g_pBackgroundMusicObj = &m_Music;
    m_pCrystal = Made<XC_CrystalShop>();
    m_pEmblem = Made<XC_EmblemShop>();
    m_pItem = Made<XC_ItemShop>();
    m_pCook = Made<FC_CookShop>();
  }
  void TearDown() override {
    m_Modules.RemoveAllModules();
    for (XC_ShopModule* pShop : Shops()) pShop->Finish();
    m_pCrystal.reset();
    m_pEmblem.reset();
    m_pItem.reset();
    m_pCook.reset();
    g_pBackgroundMusicObj = m_pOldMusic;
    m_Music.Fini();
    ShopScreenTest::TearDown();
  }

  template <class T>
  std::unique_ptr<T> Made() {
    auto pShop = std::make_unique<T>();
    EXPECT_EQ(pShop->Initiate(&m_Modules), S_OK);
    return pShop;
  }
  std::vector<XC_ShopModule*> Shops() { return {m_pCrystal.get(), m_pEmblem.get(), m_pItem.get(), m_pCook.get()}; }

  // A click on an option line, the pointer coming from elsewhere so that the line lights up; the
  // frames until the box has left, in the last of which the shop read the choice.
  void Choose(XC_WelcomeOption* pWelcome, int nOption) {
    Glide({0.0f, 200.0f});
    StackFrame();
    Click(OptionLine(pWelcome, nOption));
    for (int i = 0; i < 3 && pWelcome->IsInStack(); ++i) StackFrame();
  }
  // The greeting shown in the shop's first frame, then answered.
  void Answer(XC_ShopModule* pShop, int nOption) {
    StackFrame();
    ASSERT_NE(pShop->GetWelcomeOption(), nullptr);
    ASSERT_EQ(m_Modules.GetTopModule(), pShop->GetWelcomeOption());
    Choose(pShop->GetWelcomeOption(), nOption);
  }
  std::string CurrentMusic() const { return m_Music.GetCurrentAudioName() ? m_Music.GetCurrentAudioName() : ""; }

  XC_ShowAudio m_Music;
  std::unique_ptr<XC_CrystalShop> m_pCrystal;
  std::unique_ptr<XC_EmblemShop> m_pEmblem;
  std::unique_ptr<XC_ItemShop> m_pItem;
  std::unique_ptr<FC_CookShop> m_pCook;

private:
  XC_ShowAudio* m_pOldMusic = nullptr;
};

}  // namespace ShopTest
