/*
 * Carries one render state of a block: Apply writes the stored value to the device; Restore has
 * the level beneath write its own value of that state.
 */
#include "GameProgram/DirectState/XC_SetRenderState.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/DirectState/XC_DirectState.h"

HRESULT XC_SetRenderState::Apply() {
  if (!GetDevice()) return E_FAIL;
  if (!XC_ASSERT(((HRESULT)0x00000000L) == g_pVar->g_pD3DDevice->SetRenderState( m_eType , m_dwValue ))) return E_FAIL;
  return S_OK;
}

HRESULT XC_SetRenderState::Restore(XI_DirectState* pPredecessor) {
  if (!XC_ASSERT(pPredecessor)) return E_FAIL;
  return pPredecessor->ApplyRenderState(m_eType);
}
