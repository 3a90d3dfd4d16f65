#include "Code/Ui/Shop/XC_ConsulateUI.h"

XC_ConsulateUI* g_pConsulateUI = nullptr;

HRESULT XC_ConsulateUI::Initiate(XC_ModuleManager* pModuleManager) { return SetModuleManager(pModuleManager); }

HRESULT XC_ConsulateUI::Finish() { return S_OK; }
