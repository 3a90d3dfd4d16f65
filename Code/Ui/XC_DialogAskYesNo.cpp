#include "Code/Ui/XC_DialogAskYesNo.h"

XC_DialogAskYesNo* g_pDialogAskYesNo = nullptr;

HRESULT XC_DialogAskYesNo::Initiate(XC_ModuleManager* pModuleManager) { return SetModuleManager(pModuleManager); }

HRESULT XC_DialogAskYesNo::Finish() { return S_OK; }
