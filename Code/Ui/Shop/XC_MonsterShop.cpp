#include "Code/Ui/Shop/XC_MonsterShop.h"

XC_MonsterShop* g_pMonsterShop = nullptr;

HRESULT XC_MonsterShop::Initiate(XC_ModuleManager* pModuleManager) { return SetModuleManager(pModuleManager); }

HRESULT XC_MonsterShop::Finish() { return S_OK; }
