/*
 * Opens the screen for a numbered square record and closes it on a left press. Initiate only binds
 * the module manager.
 */
#include "Code/Ui/XC_SquareUI.h"

#include "Code/Data/XC_DataSquareManager.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_MouseState.h"

XC_SquareUI* g_pSquareUI = nullptr;

HRESULT XC_SquareUI::Initiate(XC_ModuleManager* pModuleManager) { return SetModuleManager(pModuleManager); }

HRESULT XC_SquareUI::Finish() { return S_OK; }

HRESULT XC_SquareUI::SetData(LONG nSquare) {
  m_pDataSquare = g_pDataSquareManager ? g_pDataSquareManager->GetSquare(nSquare) : nullptr;
  // With no square manager or no record, the lookup is reported, E_FAIL is returned and nothing is
  // pushed.
  if (!XC_ASSERT(m_pDataSquare)) return E_FAIL;
  return PushModule();
}

void XC_SquareUI::Update(float) {
  if (g_pMouseStateObj && g_pMouseStateObj->IsLButtonPressed()) PopModule();
}
