#include "Code/Ui/XC_PersonStateUI.h"

XC_PersonStateUI* g_pPersonStateUI = nullptr;

HRESULT XC_PersonStateUI::Initiate(XC_ModuleManager* pModuleManager) { return SetModuleManager(pModuleManager); }

HRESULT XC_PersonStateUI::Finish() { return S_OK; }
