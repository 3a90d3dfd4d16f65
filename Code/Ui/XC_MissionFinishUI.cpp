#include "Code/Ui/XC_MissionFinishUI.h"

XC_MissionFinishUI* g_pMissionFinishUI = nullptr;

HRESULT XC_MissionFinishUI::Initiate(XC_ModuleManager* pModuleManager) { return SetModuleManager(pModuleManager); }

HRESULT XC_MissionFinishUI::Finish() { return S_OK; }
