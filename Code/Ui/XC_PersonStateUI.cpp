#include "Code/Ui/XC_PersonStateUI.h"

#include "GameProgram/Input/XC_MouseState.h"

XC_PersonStateUI* g_pPersonStateUI = nullptr;

XC_PersonStateUI::XC_PersonStateUI() : m_nTeamID(0), m_nTeamNumber(0), m_nMode(0) {}

HRESULT XC_PersonStateUI::Initiate(XC_ModuleManager* pModuleManager) { return SetModuleManager(pModuleManager); }

HRESULT XC_PersonStateUI::Finish() { return S_OK; }

HRESULT XC_PersonStateUI::Enable(LONG nTeamID, LONG nTeamNumber, LONG nMode) {
  m_nTeamID = nTeamID;
  m_nTeamNumber = nTeamNumber;
  m_nMode = nMode;
  return PushModule();
}

void XC_PersonStateUI::Update(float) {
  if (g_pMouseStateObj && g_pMouseStateObj->IsLButtonPressed()) PopModule();
}
