/*
 * Shows the item or bait shop: SetData checks the thing kind, looks up that kind's shop record by
 * ID and pushes the module, and Update pops it on a left click.
 */
#include "Code/Ui/Shop/XC_ItemShop.h"

#include "Code/Data/XC_DataShopManager.h"
#include "Code/Data/XC_DataCommon.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_MouseState.h"

XC_ItemShop* g_pItemShop = nullptr;

HRESULT XC_ItemShop::Initiate(XC_ModuleManager* pModuleManager) { return SetModuleManager(pModuleManager); }

HRESULT XC_ItemShop::Finish() { return S_OK; }

HRESULT XC_ItemShop::SetData(LONG nThingKind, LONG nShopID) {
  // Only the item and bait kinds pass; another kind is reported with no message and leaves the
  // kind and record unchanged.
  if (nThingKind != TK_Item && nThingKind != TK_Bait) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  // The kind is stored before the lookup, so it changes even when the lookup then fails.
  m_nThingKind = nThingKind;
  if (!g_pDataShopManager) m_pDataShop = nullptr;
  else if (nThingKind == TK_Item) m_pDataShop = g_pDataShopManager->GetItemShopUseID(nShopID);
  else m_pDataShop = g_pDataShopManager->GetBaitShopUseID(nShopID);
  if (!XC_ASSERT(m_pDataShop)) return E_FAIL;
  return PushModule();
}

void XC_ItemShop::Update(float) {
  if (g_pMouseStateObj && g_pMouseStateObj->IsLButtonPressed()) PopModule();
}
