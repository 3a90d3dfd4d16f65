#include "Code/Ui/XC_MissionDescribeUI.h"

#include "GameProgram/Input/XC_MouseState.h"

XC_MissionDescribeUI* g_pMissionDescribeUI = nullptr;

HRESULT XC_MissionDescribeUI::Initiate(XC_ModuleManager* pModuleManager) { return SetModuleManager(pModuleManager); }

HRESULT XC_MissionDescribeUI::Finish() { return S_OK; }

void XC_MissionDescribeUI::Update(float) {
  if (g_pMouseStateObj && g_pMouseStateObj->IsLButtonPressed()) PopModule();
}
