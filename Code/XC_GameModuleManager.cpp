/*
 * Creates the game's fourteen long-lived modules into their globals at start-up and finishes and
 * deletes them at shutdown. One row list drives both passes, so creation and teardown always
 * follow the same order.
 */
#include "Code/XC_GameModuleManager.h"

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
#include "GameProgram/Common/XC_ErrorReport.h"

// The set in order of creation and deletion; the reports quote each row's own statements.
#define XD_GAME_MODULES(ROW)                   \
  ROW(XC_DialogAskYesNo, g_pDialogAskYesNo)     \
  ROW(XC_DialogAskCount, g_pDialogAskCount)     \
  ROW(XC_RecordModule, g_pRecordModule)         \
  ROW(XC_SystemModule, g_pSystemModule)         \
  ROW(XC_PersonStateUI, g_pPersonStateUI)       \
  ROW(XC_MissionDescribeUI, g_pMissionDescribeUI) \
  ROW(XC_MissionFinishUI, g_pMissionFinishUI)   \
  ROW(XC_CrystalShop, g_pCrystalShop)           \
  ROW(XC_EmblemShop, g_pEmblemShop)             \
  ROW(XC_ItemShop, g_pItemShop)                 \
  ROW(FC_CookShop, g_pCookShop)                 \
  ROW(XC_MonsterShop, g_pMonsterShop)           \
  ROW(XC_ConsulateUI, g_pConsulateUI)           \
  ROW(XC_SquareUI, g_pSquareUI)

// Uses the pModuleManager parameter of Initiate by name, so this macro only expands correctly
// inside that function. A failure returns E_FAIL at once and leaves every later global untouched.
#define XD_INITIATE_MODULE(cls, global)               \
  global = new cls;                                   \
  if (!XC_ASSERT(global)) return E_FAIL;              \
  XC_FAILED_RETURN(global->Initiate( pModuleManager ));

#define XD_FINISH_MODULE(cls, global) \
  if (global != nullptr) {            \
    XC_FAILED_REPORT(global->Finish()); \
    delete global;                    \
    global = nullptr;                 \
  }

HRESULT XC_GameModuleManager::Initiate(XC_ModuleManager* pModuleManager) {
  // A module whose new succeeded but whose Initiate failed keeps its non-null global, so the next
  // Finish still finishes and deletes it.
  XD_GAME_MODULES(XD_INITIATE_MODULE)
  return S_OK;
}

HRESULT XC_GameModuleManager::Finish() {
  // Null globals are skipped, so Finish may follow a partial or never-run Initiate. Resetting each
  // global to nullptr makes a second Finish do nothing. Each Finish result is reported rather than
  // returned, so the delete always follows.
  XD_GAME_MODULES(XD_FINISH_MODULE)
  return S_OK;
}

#undef XD_GAME_MODULES
#undef XD_INITIATE_MODULE
#undef XD_FINISH_MODULE
