#include "Code/Ui/Shop/XC_ItemShop.h"

XC_ItemShop* g_pItemShop = nullptr;

HRESULT XC_ItemShop::Initiate(XC_ModuleManager* pModuleManager) { return SetModuleManager(pModuleManager); }

HRESULT XC_ItemShop::Finish() { return S_OK; }
