#include "Code/Ui/Shop/XC_ConsulateUI.h"

#include "Code/Data/XC_DataShopManager.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_MouseState.h"

XC_ConsulateUI* g_pConsulateUI = nullptr;

XC_ConsulateUI::XC_ConsulateUI() : m_pDataConsulate(nullptr) {}

HRESULT XC_ConsulateUI::Initiate(XC_ModuleManager* pModuleManager) { return SetModuleManager(pModuleManager); }

HRESULT XC_ConsulateUI::Finish() { return S_OK; }

HRESULT XC_ConsulateUI::SetData(LONG nConsulateID) {
  m_pDataConsulate = g_pDataShopManager ? g_pDataShopManager->FindConsulateUseID(nConsulateID) : nullptr;
  if (!XC_ASSERT(m_pDataConsulate)) return E_FAIL;
  return PushModule();
}

void XC_ConsulateUI::Update(float) {
  if (g_pMouseStateObj && g_pMouseStateObj->IsLButtonPressed()) PopModule();
}
