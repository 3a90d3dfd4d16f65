/*
 * Tests the set of UI and record modules that XC_GameModuleManager::Initiate builds into the
 * globals listed in Modules() and that Finish deletes. Initiate binds each module to the given
 * module manager without pushing it, so opening a module later puts it on that stack. A null
 * manager makes the first module's Initiate fail, which stops the set there; Finish then deletes
 * only what was made, nulls it, and can be called again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Code/RecordModule/XC_RecordModule.h"
#include "Code/SystemModule/XC_SystemModule.h"
#include "Code/Ui/Shop/FC_CookShop.h"
#include "Code/Ui/Shop/XC_ConsulateUI.h"
#include "Code/Ui/Shop/XC_CrystalShop.h"
#include "Code/Ui/Shop/XC_EmblemShop.h"
#include "Code/Ui/Shop/XC_ItemShop.h"
#include "Code/Ui/Shop/XC_MonsterShop.h"
#include "Code/Ui/XC_DialogAskCount.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "Code/Ui/XC_MissionDescribeUI.h"
#include "Code/Ui/XC_MissionFinishUI.h"
#include "Code/Ui/XC_PersonStateUI.h"
#include "Code/Ui/XC_SquareUI.h"
#include "Code/XC_GameModuleManager.h"
#include "GameProgram/Module/XC_ModuleManager.h"
#include "tests/Code/Data/ReportLog.h"
#include "tests/GameProgram/Painter/RenderGlobals.h"

namespace {

// The set's globals in their order.
std::vector<XC_RenderModule*> Modules() {
  // Order matters: index 0 is the module Initiate makes first, which the failing case relies on.
  return {g_pDialogAskYesNo, g_pDialogAskCount, g_pRecordModule, g_pSystemModule, g_pPersonStateUI,
          g_pMissionDescribeUI, g_pMissionFinishUI, g_pCrystalShop, g_pEmblemShop, g_pItemShop,
          g_pCookShop, g_pMonsterShop, g_pConsulateUI, g_pSquareUI};
}

class GameModuleManagerTest : public ReportLogTest {
protected:
  // Finish runs here as well, so a case stopped by an ASSERT still deletes the globals before the
  // next case; m_Manager is still alive at this point.
  void TearDown() override {
    XC_GameModuleManager::Finish();
    ReportLogTest::TearDown();
  }

  RenderGlobals m_Globals;
  XC_ModuleManager m_Manager;
};

}  // namespace

TEST_F(GameModuleManagerTest, TheSetIsMadeBoundAndUnpushedThenDeleted) {
  ASSERT_EQ(XC_GameModuleManager::Initiate(&m_Manager), S_OK);
  for (XC_RenderModule* pModule : Modules()) {
    ASSERT_NE(pModule, nullptr);
    EXPECT_FALSE(pModule->IsInStack());
  }
  EXPECT_EQ(m_Manager.GetModuleCount(), 0u);
  // Bound to the stack: opening one pushes it there.
  ASSERT_EQ(g_pSquareUI->PushModule(), S_OK);
  EXPECT_EQ(m_Manager.GetTopModule(), g_pSquareUI);
  EXPECT_EQ(XC_GameModuleManager::Finish(), S_OK);
  for (XC_RenderModule* pModule : Modules()) EXPECT_EQ(pModule, nullptr);
  EXPECT_EQ(m_Manager.GetModuleCount(), 0u);
  // A second Finish, with every global already null, still returns S_OK.
  EXPECT_EQ(XC_GameModuleManager::Finish(), S_OK);
  // The question dialogs report their missing content here (no animation manager); no module failed.
  EXPECT_FALSE(Logged("->Initiate( pModuleManager )")) << Log();
}

TEST_F(GameModuleManagerTest, AFailingModuleStopsTheSetAndOnlyWhatWasMadeIsDeleted) {
  // With a null manager the first module's Initiate fails, as the logged line names.
  EXPECT_EQ(XC_GameModuleManager::Initiate(nullptr), E_FAIL);
  EXPECT_TRUE(Logged("( g_pDialogAskYesNo->Initiate( pModuleManager ) ) failed")) << Log();
  const std::vector<XC_RenderModule*> Made = Modules();
  EXPECT_NE(Made[0], nullptr);
  // Nothing after the failed module exists: Initiate stops at the first failure.
  for (size_t n = 1; n < Made.size(); ++n) EXPECT_EQ(Made[n], nullptr) << n;
  // Finish deletes the one module that was made, although its Initiate failed.
  EXPECT_EQ(XC_GameModuleManager::Finish(), S_OK);
  EXPECT_EQ(g_pDialogAskYesNo, nullptr);
}
