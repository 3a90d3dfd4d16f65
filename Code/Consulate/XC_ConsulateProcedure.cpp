#include "Code/Consulate/XC_ConsulateProcedure.h"

#include "Code/Data/XC_DataConsulateProcedure.h"
#include "Code/Ui/Shop/XC_ConsulateUI.h"
#include "Code/XC_GameController.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_Mouse.h"

XC_ConsulateProcedure::XC_ConsulateProcedure() : m_nState(CS_OpenScreen) {}

HRESULT XC_ConsulateProcedure::Initiate() {
  m_nState = CS_OpenScreen;
  if (g_pMouseObj) g_pMouseObj->SetShow(TRUE);
  return S_OK;
}

void XC_ConsulateProcedure::FrameMove(float) {
  if (!XC_ASSERT(g_pDataConsulateProcedure)) return;
  switch (m_nState) {
    case CS_OpenScreen:
      m_nState = CS_QueueExitScript;
      // A consulate the shop data does not hold is reported by the screen, which stays closed.
      if (XC_ASSERT(g_pConsulateUI)) g_pConsulateUI->Enable(g_pDataConsulateProcedure->nConsulateID);
      break;
    case CS_QueueExitScript:
      // Once: a script queued again would run a second time under the procedure it changes to.
      m_nState = CS_WaitExit;
      if (XC_ASSERT(g_pGameController))
        XC_FAILED_REPORT(g_pGameController->AddScriptFileToStack( g_pDataConsulateProcedure->strExitScript ));
      break;
    default:
      break;
  }
}
