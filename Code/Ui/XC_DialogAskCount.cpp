#include "Code/Ui/XC_DialogAskCount.h"

XC_DialogAskCount* g_pDialogAskCount = nullptr;

HRESULT XC_DialogAskCount::Initiate(XC_ModuleManager* pModuleManager) { return SetModuleManager(pModuleManager); }

HRESULT XC_DialogAskCount::Finish() { return S_OK; }
