// Site entry from Lua chunks written as a site script would: each keyword, in any case, opens its
// town screen over the current one; an unknown keyword or a screen already open is refused.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Code/LuaScript/XC_LuaScript.h"
#include "Code/Ui/Shop/FC_CookShop.h"
#include "Code/Ui/Shop/XC_ConsulateUI.h"
#include "Code/Ui/Shop/XC_CrystalShop.h"
#include "Code/Ui/Shop/XC_EmblemShop.h"
#include "Code/Ui/Shop/XC_ItemShop.h"
#include "Code/Ui/Shop/XC_MonsterShop.h"
#include "Code/Ui/XC_SquareUI.h"
#include "tests/Code/Ui/Fusion/FusionFixture.h"

using namespace FusionTest;

namespace {

// Builds every town screen and sets its global pointer, so EnterSite can find each one, then
// starts the Lua state last.
class EnterSiteTest : public FusionScreenTest {
protected:
  void SetUp() override {
    FusionScreenTest::SetUp();
    Make(m_pCrystal, g_pCrystalShop);
    Make(m_pEmblem, g_pEmblemShop);
    Make(m_pItem, g_pItemShop);
    Make(m_pCook, g_pCookShop);
    Make(m_pMonster, g_pMonsterShop);
    Make(m_pConsulate, g_pConsulateUI);
    Make(m_pSquare, g_pSquareUI);
    m_Lua.Initiate();
  }
  void TearDown() override {
    // The stack is emptied before the globals are cleared and the modules destroyed, so no pushed
    // module is freed while it is still in the stack.
    m_Modules.RemoveAllModules();
    g_pCrystalShop = nullptr;
    g_pEmblemShop = nullptr;
    g_pItemShop = nullptr;
    g_pCookShop = nullptr;
    g_pMonsterShop = nullptr;
    g_pConsulateUI = nullptr;
    g_pSquareUI = nullptr;
    m_pMonster->Finish();
    m_pCrystal.reset();
    m_pEmblem.reset();
    m_pItem.reset();
    m_pCook.reset();
    m_pMonster.reset();
    m_pConsulate.reset();
    m_pSquare.reset();
    FusionScreenTest::TearDown();
  }
  // Made once the screen's cameras are in place: a module takes them as it is made.
  template <class T>
  void Make(std::unique_ptr<T>& pModule, T*& pGlobal) {
    pModule = std::make_unique<T>();
    // An assertion failure here returns only from Make: SetUp then goes on, and this module's
    // global is left unset.
    ASSERT_EQ(pModule->Initiate(&m_Modules), S_OK);
    pGlobal = pModule.get();
  }
  // The chunk's screen on top, or the test screen when nothing opened.
  XC_ModuleBase* Enter(const std::string& strChunk) {
    EXPECT_EQ(m_Lua.LoadString(strChunk.c_str()), S_OK) << strChunk;
    // EnterSite pushes its screen while the chunk runs, so the stack's top right after LoadString
    // is the screen it opened.
    return Stack().back();
  }
  // Each case starts again from the test screen alone, so one keyword's screen is never under the
  // next one.
  void BackToTheTown() {
    m_Modules.RemoveAllModules();
    ASSERT_EQ(m_pScreen->PushModule(), S_OK);
  }

  XC_LuaScript m_Lua;
  std::unique_ptr<XC_CrystalShop> m_pCrystal;
  std::unique_ptr<XC_EmblemShop> m_pEmblem;
  std::unique_ptr<XC_ItemShop> m_pItem;
  std::unique_ptr<FC_CookShop> m_pCook;
  std::unique_ptr<XC_MonsterShop> m_pMonster;
  std::unique_ptr<XC_ConsulateUI> m_pConsulate;
  std::unique_ptr<XC_SquareUI> m_pSquare;
};

TEST_F(EnterSiteTest, EveryKeywordInAnyCaseOpensItsScreen) {
  // One row per keyword in a different mix of case. The kind is checked only when it is not zero,
  // which is the item shop's two keywords.
  const struct {
    const char* szKeyword;
    XC_ModuleBase* pScreen;
    LONG nThingKind;
  } Cases[] = {
      {"CrystalShop", m_pCrystal.get(), 0}, {"EMBLEMSHOP", m_pEmblem.get(), 0}, {"itemshop", m_pItem.get(), 10},
      {"BaitShop", m_pItem.get(), 11},      {"CookShop", m_pCook.get(), 0},     {"MonsterShop", m_pMonster.get(), 0},
      {"Consulate", m_pConsulate.get(), 0}, {"sQuArE", m_pSquare.get(), 0},
  };
  for (const auto& Case : Cases) {
    Posted().clear();
    // For example, the first row builds the chunk EnterSite("CrystalShop", 1). The square alone is
    // entered with 0 as the second argument.
    EXPECT_EQ(Enter(std::string("EnterSite(\"") + Case.szKeyword + "\", " + (Case.pScreen == m_pSquare.get() ? "0" : "1") +
                    ")"),
              Case.pScreen)
        << Case.szKeyword << m_Log.Text();
    // "itemshop" and "BaitShop" open the same item shop, and the kind it is given, 10 or 11, is
    // what tells them apart.
    if (Case.nThingKind) {
      EXPECT_EQ(m_pItem->GetThingKind(), Case.nThingKind) << Case.szKeyword;
    }
    // Posted messages are pumped first, so any message that entering the site posted is in
    // Posted() when it is checked.
    WindowTestSupport::PumpMessages();
    for (const PostedMessage& Each : Posted()) {
      EXPECT_NE(Each.uMsg, 0x501u) << Case.szKeyword << ": no procedure change";
    }
    BackToTheTown();
  }
}

TEST_F(EnterSiteTest, AnUnknownKeywordOrAScreenAlreadyOpenIsRefused) {
  // 'Tavern' matches no keyword. 'crystal shop' has a blank in it, so it does not match
  // CrystalShop even when case is ignored.
  for (const char* szChunk : {"EnterSite('Tavern', 1)", "EnterSite('crystal shop', 1)"}) {
    // Only reports made after this mark are searched, so an error from an earlier chunk cannot
    // pass the check.
    const size_t nMark = ReportMark();
    EXPECT_EQ(Enter(szChunk), m_pScreen.get()) << szChunk;
    EXPECT_NE(ReportsSince(nMark).find("EnterSite error"), std::string::npos) << szChunk;
  }
  // A square person's script entering its own square.
  ASSERT_EQ(Enter("EnterSite('Square', 0)"), m_pSquare.get());
  const size_t nMark = ReportMark();
  // Entering the square while it is already on top must be refused with a report.
  Enter("EnterSite('Square', 0)");
  EXPECT_NE(ReportsSince(nMark).find("EnterSite error"), std::string::npos);
  // The test screen and the square: the refused second entry pushed nothing.
  EXPECT_EQ(Stack().size(), 2u) << "pushed once";
}

}  // namespace
