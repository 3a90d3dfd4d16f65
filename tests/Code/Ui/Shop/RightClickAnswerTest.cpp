// The questions of the consulate and the shops answered "no" with the right button: the answer
// closes the question and nothing else, whichever screen asked it.  The module stack drops the
// press that made the screen top again, so the screen beneath never reads it as its own.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <vector>

#include "Code/Data/XC_DataMain.h"
#include "Code/Ui/Shop/XC_ConsulateFrame.h"
#include "Code/Ui/Shop/XC_ConsulateUI.h"
#include "Code/Ui/Shop/XC_MissionFrame.h"
#include "Code/Ui/Shop/XC_UIPageBuyCrystal.h"
#include "Code/Ui/Shop/XC_UIPageBuyEmblem.h"
#include "Code/Ui/XC_MissionDescribeUI.h"
#include "Code/Ui/XC_UIPageEquip.h"
#include "tests/Code/Ui/Shop/ConsulateModules.h"
#include "tests/Code/Ui/Shop/ShopVisit.h"

using namespace ShopTest;

namespace {

class RightClickAnswerTest;

struct AskCase {
  const char* szName;
  // Brings the screen to its question; answers the screen that must be top once it is answered.
  std::function<XC_ModuleBase*(RightClickAnswerTest*)> Ask;
};

// The four shops and the consulate on one stack.
class RightClickAnswerTest : public ShopVisitTest {
protected:
  void SetUp() override {
    ShopVisitTest::SetUp();
    m_Consulate.Open(&m_Modules);
    if (HasFatalFailure()) return;
    m_pConsulate = m_Consulate.pConsulate.get();
    m_pDescribe = m_Consulate.pDescribe.get();
  }
  void TearDown() override {
    m_Modules.RemoveAllModules();
    m_Consulate.Close();
    ShopVisitTest::TearDown();
  }

  // A shop opened (hrOpen is its SetData's answer), its frame on the chosen greeting option, and
  // its current page.
  template <class Page>
  Page* ShopPage(XC_ShopModule* pShop, HRESULT hrOpen, int nOption) {
    EXPECT_EQ(hrOpen, S_OK);
    Answer(pShop, nOption);
    return g_pUIFrame ? dynamic_cast<Page*>(g_pUIFrame->GetCurrentPage()) : nullptr;
  }
  void ClickAndFrame(XC_Button* pButton) {
    ClickButton(pButton);
    StackFrame();
  }
  // The consulate greeting, answered with its option.
  void ConsulateOption(int nOption) {
    ASSERT_EQ(m_pConsulate->SetData(1), S_OK);
    StackFrame();
    XC_WelcomeOption* pWelcome = m_pConsulate->GetWelcomeOption();
    ASSERT_TRUE(pWelcome && pWelcome->IsTopModule());
    Choose(pWelcome, nOption);
    StackFrame();
  }
  XC_ConsulateFrame* BaseMenu() {
    g_pDataMain->nCurMissionID = -1;
    ConsulateOption(1);
    return m_pConsulate->GetConsulateFrame();
  }
  XC_MissionFrame* MissionList() {
    g_pDataMain->nCurMissionID = -1;
    g_pDataMain->BranchMissionList = {1, 2, 3};
    ConsulateOption(0);
    return m_pConsulate->GetMissionFrame();
  }

  static std::vector<AskCase> Cases() {
    using T = RightClickAnswerTest;
    return {
        {"the consulate's leave question",
         [](T* p) -> XC_ModuleBase* {
           XC_ConsulateFrame* pMenu = p->BaseMenu();
           p->RightClick();
           return pMenu;
         }},
        {"the mission list's leave question",
         [](T* p) -> XC_ModuleBase* {
           XC_MissionFrame* pList = p->MissionList();
           p->RightClick();
           return pList;
         }},
        {"the accept question",
         [](T* p) -> XC_ModuleBase* {
           XC_MissionFrame* pList = p->MissionList();
           p->ClickAndFrame(pList->GetButton(0));
           return pList;
         }},
        {"the item shop's sell count",
         [](T* p) -> XC_ModuleBase* {
           Items()->AddThing(4, 3);
           auto* pPage = p->ShopPage<XC_UIPageSell>(p->ItemShop(), p->ItemShop()->SetData(TK_Item, 1), kSell);
           if (!pPage) return nullptr;
           p->ClickAndFrame(pPage->GetSelSellKind()->GetKindButton(0));
           p->Click(RowOf(pPage->GetSellItem()->GetListControl(), 0));
           return g_pUIFrame;
         }},
        {"the cook's sell count",
         [](T* p) -> XC_ModuleBase* {
           Items()->AddThing(4, 3);
           auto* pPage = p->ShopPage<XC_UIPageSell>(p->CookShop(), p->CookShop()->SetData(1), kSell);
           if (!pPage) return nullptr;
           p->ClickAndFrame(pPage->GetSelSellKind()->GetKindButton(0));
           p->Click(RowOf(pPage->GetSellItem()->GetListControl(), 0));
           return g_pUIFrame;
         }},
        {"the crystal count",
         [](T* p) -> XC_ModuleBase* {
           Gold() = 5000;
           auto* pPage = p->ShopPage<XC_UIPageBuyCrystal>(p->CrystalShop(), p->CrystalShop()->SetData(1), kBuy);
           if (!pPage) return nullptr;
           p->ClickAndFrame(pPage->GetWeaponArmor()->GetButton(XC_UIWeaponArmor::WeaponRed));
           p->Click(RowOf(pPage->GetBuyCrystal()->GetListControl(), 0));
           return g_pUIFrame;
         }},
        {"the emblem count",
         [](T* p) -> XC_ModuleBase* {
           Gold() = 5000;
           auto* pPage = p->ShopPage<XC_UIPageBuyEmblem>(p->EmblemShop(), p->EmblemShop()->SetData(1), kBuy);
           if (!pPage) return nullptr;
           p->ClickAndFrame(pPage->GetEmblemKind()->GetButton(XC_UIEmblem::Red));
           p->Click(RowOf(pPage->GetBuyEmblem()->GetListControl(), 0));
           return g_pUIFrame;
         }},
    };
  }

  ConsulateModules m_Consulate;
  XC_ConsulateUI* m_pConsulate = nullptr;
  XC_MissionDescribeUI* m_pDescribe = nullptr;
};

}  // namespace

TEST_F(RightClickAnswerTest, NoByTheRightButtonClosesTheQuestionAndLeavesTheScreenThatAskedIt) {
  for (const AskCase& Case : Cases()) {
    XC_ModuleBase* pAsker = Case.Ask(this);
    StackFrame();
    ASSERT_NE(pAsker, nullptr) << Case.szName;
    XC_ModuleBase* pQuestion = m_Modules.GetTopModule();
    ASSERT_TRUE(pQuestion == m_pDialog.get() || pQuestion == m_pCount.get()) << Case.szName;
    RightClick();
    StackFrame();
    EXPECT_EQ(m_Modules.GetTopModule(), pAsker) << Case.szName << ": the answer reached the screen beneath";
    EXPECT_FALSE(m_pDialog->IsInStack()) << Case.szName;
    EXPECT_FALSE(m_pCount->IsInStack()) << Case.szName;
    m_Modules.RemoveAllModules();
    ASSERT_EQ(m_pScreen->PushModule(), S_OK);
  }
}

// A quick tap on the progress box: press and release land in one frame.  The box closes on the
// press; the menu beneath must not read that press as a click that opens it again, which it would
// do for ever within the frame (run in a child that a timer ends).
TEST_F(RightClickAnswerTest, ATapThatClosesTheMissionBoxDoesNotOpenItAgain) {
  XC_ConsulateFrame* pMenu = BaseMenu();
  ASSERT_TRUE(pMenu && pMenu->IsTopModule());
  ClickButton(pMenu->GetButton(XC_ConsulateFrame::BT_Mission));
  ASSERT_TRUE(m_pDescribe->IsTopModule());
  const pid_t nChild = fork();
  ASSERT_GE(nChild, 0);
  if (nChild == 0) {
    alarm(20);
    LeftButton(true);
    LeftButton(false);
    StackFrame(0.02f, false);
    StackFrame(0.02f, false);
    _exit(pMenu->IsTopModule() && !m_pDescribe->IsInStack() ? 0 : 3);
  }
  int nStatus = 0;
  ASSERT_EQ(waitpid(nChild, &nStatus, 0), nChild);
  EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0)
      << (WIFSIGNALED(nStatus) ? "the frame never ended" : "the box is open again");
}
