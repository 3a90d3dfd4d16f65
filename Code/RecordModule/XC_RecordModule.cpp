#include "Code/RecordModule/XC_RecordModule.h"

XC_RecordModule* g_pRecordModule = nullptr;

HRESULT XC_RecordModule::Initiate(XC_ModuleManager* pModuleManager) { return SetModuleManager(pModuleManager); }

HRESULT XC_RecordModule::Finish() { return S_OK; }

HRESULT XC_RecordModule::Enable(int) { return PushModule(); }
