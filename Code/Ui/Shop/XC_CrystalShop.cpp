#include "Code/Ui/Shop/XC_CrystalShop.h"

XC_CrystalShop* g_pCrystalShop = nullptr;

HRESULT XC_CrystalShop::Initiate(XC_ModuleManager* pModuleManager) { return SetModuleManager(pModuleManager); }

HRESULT XC_CrystalShop::Finish() { return S_OK; }
