/*
 * Carries one texture-stage state of a block: Apply writes the stored value to the device,
 * reporting a failed call as E_FAIL, and Restore has the predecessor write its chain's value.
 */
#include "GameProgram/DirectState/XC_SetTextureStageState.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/DirectState/XC_DirectState.h"

HRESULT XC_SetTextureStageState::Apply() {
  if (!GetDevice()) return E_FAIL;
  if (!XC_ASSERT(((HRESULT)0x00000000L) == g_pVar->g_pD3DDevice->SetTextureStageState( m_dwStage , m_eType , m_dwValue ))) {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT XC_SetTextureStageState::Restore(XI_DirectState* pPredecessor) {
  if (!XC_ASSERT(pPredecessor)) return E_FAIL;
  return pPredecessor->ApplyTextureStageState(m_dwStage, m_eType);
}
