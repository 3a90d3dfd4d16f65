#include "Code/SystemModule/XC_SystemModule.h"

XC_SystemModule* g_pSystemModule = nullptr;

HRESULT XC_SystemModule::Initiate(XC_ModuleManager* pModuleManager) { return SetModuleManager(pModuleManager); }

HRESULT XC_SystemModule::Finish() { return S_OK; }
