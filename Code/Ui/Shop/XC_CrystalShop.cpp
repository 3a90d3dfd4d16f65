/*
 * Shows the crystal shop: SetData looks up a crystal shop record by ID and pushes the module, and
 * Update pops it on a left click.
 */
#include "Code/Ui/Shop/XC_CrystalShop.h"

#include "Code/Data/XC_DataShopManager.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_MouseState.h"

XC_CrystalShop* g_pCrystalShop = nullptr;

HRESULT XC_CrystalShop::Initiate(XC_ModuleManager* pModuleManager) { return SetModuleManager(pModuleManager); }

HRESULT XC_CrystalShop::Finish() { return S_OK; }

// Without a shop manager or record the assert reports and E_FAIL returns with nothing pushed.
HRESULT XC_CrystalShop::SetData(LONG nShopID) {
  m_pDataShop = g_pDataShopManager ? g_pDataShopManager->GetCrystalShopUseID(nShopID) : nullptr;
  if (!XC_ASSERT(m_pDataShop)) return E_FAIL;
  return PushModule();
}

void XC_CrystalShop::Update(float) {
  if (g_pMouseStateObj && g_pMouseStateObj->IsLButtonPressed()) PopModule();
}
