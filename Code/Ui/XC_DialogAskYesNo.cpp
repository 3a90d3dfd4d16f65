/*
 * Adds black, wrapped message text to the base question window and turns the base's answer into a
 * BOOL, which is kept for GetResult and passed to Close.
 */
#include "Code/Ui/XC_DialogAskYesNo.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"

XC_DialogAskYesNo* g_pDialogAskYesNo = nullptr;

namespace {

constexpr DWORD XD_MessageColor = 0xFF000000;
constexpr float XD_MessageLineLength = 170.0f;

}  // namespace

XC_DialogAskYesNo::XC_DialogAskYesNo() : m_bResult(FALSE) {}

HRESULT XC_DialogAskYesNo::Initiate(XC_ModuleManager* pModuleManager) {
  XC_FAILED_RETURN(InitiateWindow( pModuleManager ));
  m_pRS_Message->SetColor(XD_MessageColor);
  m_pRS_Message->SetAutoLineFeed(TRUE);
  // Lines wrap at 170 units of width.
  m_pRS_Message->SetLineMaxLength(XD_MessageLineLength);
  return S_OK;
}

HRESULT XC_DialogAskYesNo::Finish() {
  FinishWindow();
  return S_OK;
}

void XC_DialogAskYesNo::Enable(const char* szMessage, DWORD dwMessage) { Ask(szMessage, TRUE, dwMessage); }

void XC_DialogAskYesNo::Enable(const char* szMessage) {
  XC_ASSERT(szMessage);
  Ask(szMessage, FALSE, 0);
}

void XC_DialogAskYesNo::Update(float fElapsedTime) {
  const XE_Answer eAnswer = UpdateAnswer(fElapsedTime);
  if (eAnswer == AN_None) return;
  // Every answer other than AN_Yes is stored as no.
  m_bResult = eAnswer == AN_Yes;
  Close(m_bResult);
}
