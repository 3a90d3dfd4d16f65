/*
 * Opens the cooking shop. Initiate only binds the module to its manager, SetData looks up the shop
 * record by ID and pushes the module only when that record exists, and Update pops the module on a
 * left press.
 */
#include "Code/Ui/Shop/FC_CookShop.h"

#include "Code/Data/XC_DataShopManager.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_MouseState.h"

FC_CookShop* g_pCookShop = nullptr;

HRESULT FC_CookShop::Initiate(XC_ModuleManager* pModuleManager) { return SetModuleManager(pModuleManager); }

HRESULT FC_CookShop::Finish() { return S_OK; }

HRESULT FC_CookShop::SetData(LONG nShopID) {
  m_pDataShop = g_pDataShopManager ? g_pDataShopManager->GetCookShopUseID(nShopID) : nullptr;
  if (!XC_ASSERT(m_pDataShop)) return E_FAIL;
  return PushModule();
}

void FC_CookShop::Update(float) {
  if (g_pMouseStateObj && g_pMouseStateObj->IsLButtonPressed()) PopModule();
}
