#include "Code/Ui/Shop/FC_CookShop.h"

FC_CookShop* g_pCookShop = nullptr;

HRESULT FC_CookShop::Initiate(XC_ModuleManager* pModuleManager) { return SetModuleManager(pModuleManager); }

HRESULT FC_CookShop::Finish() { return S_OK; }
