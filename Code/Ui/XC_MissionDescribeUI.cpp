#include "Code/Ui/XC_MissionDescribeUI.h"

XC_MissionDescribeUI* g_pMissionDescribeUI = nullptr;

HRESULT XC_MissionDescribeUI::Initiate(XC_ModuleManager* pModuleManager) { return SetModuleManager(pModuleManager); }

HRESULT XC_MissionDescribeUI::Finish() { return S_OK; }
