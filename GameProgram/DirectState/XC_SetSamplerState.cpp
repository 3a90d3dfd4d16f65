/*
 * Carries one sampler state of a block: Apply writes it to the device, and Restore lets the
 * predecessor write whatever its chain holds for the same sampler and type.
 */
#include "GameProgram/DirectState/XC_SetSamplerState.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/DirectState/XC_DirectState.h"

HRESULT XC_SetSamplerState::Apply() {
  if (!GetDevice()) return E_FAIL;
  if (!XC_ASSERT(((HRESULT)0x00000000L) == g_pVar->g_pD3DDevice->SetSamplerState( m_dwSampler , m_eType , m_dwValue ))) {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT XC_SetSamplerState::Restore(XI_DirectState* pPredecessor) {
  if (!XC_ASSERT(pPredecessor)) return E_FAIL;
  return pPredecessor->ApplySamplerState(m_dwSampler, m_eType);
}
