#include "Code/Ui/Shop/XC_EmblemShop.h"

XC_EmblemShop* g_pEmblemShop = nullptr;

HRESULT XC_EmblemShop::Initiate(XC_ModuleManager* pModuleManager) { return SetModuleManager(pModuleManager); }

HRESULT XC_EmblemShop::Finish() { return S_OK; }
