// temp: stand-in for the device-state shadow until it lands.
#include "GameProgram/DirectState/XC_DirectState.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"

namespace {
XC_DirectState g_DirectState;
}
XC_DirectState* g_pDirectState = &g_DirectState;

HRESULT XC_DirectState::ApplyRenderState(D3DRENDERSTATETYPE eType) {
  if (!XC_ASSERT(eType < XD_InitialRenderStateMax)) return E_FAIL;
  return g_pVar->g_pD3DDevice->SetRenderState(eType, m_RenderState[eType]);
}
HRESULT XC_DirectState::ApplyTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eType) {
  if (!XC_ASSERT(dwStage < XD_TextureStageMax) || !XC_ASSERT(eType < XD_InitialTextureStageStateMax)) return E_FAIL;
  return g_pVar->g_pD3DDevice->SetTextureStageState(dwStage, eType, m_TextureStageState[dwStage][eType]);
}
HRESULT XC_DirectState::ApplySamplerState(DWORD dwSampler, D3DSAMPLERSTATETYPE eType) {
  if (!XC_ASSERT(dwSampler < XD_TextureStageMax) || !XC_ASSERT(eType < XD_InitialSamplerStateMax)) return E_FAIL;
  return g_pVar->g_pD3DDevice->SetSamplerState(dwSampler, eType, m_SamplerState[dwSampler][eType]);
}
HRESULT XC_DirectState::GetRenderState(D3DRENDERSTATETYPE eType, DWORD* pdwValue) {
  if (!XC_ASSERT(eType < XD_InitialRenderStateMax)) return E_FAIL;
  *pdwValue = m_RenderState[eType];
  return S_OK;
}
HRESULT XC_DirectState::GetTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eType, DWORD* pdwValue) {
  if (!XC_ASSERT(dwStage < XD_TextureStageMax) || !XC_ASSERT(eType < XD_InitialTextureStageStateMax)) return E_FAIL;
  *pdwValue = m_TextureStageState[dwStage][eType];
  return S_OK;
}
HRESULT XC_DirectState::GetSamplerState(DWORD dwSampler, D3DSAMPLERSTATETYPE eType, DWORD* pdwValue) {
  if (!XC_ASSERT(dwSampler < XD_TextureStageMax) || !XC_ASSERT(eType < XD_InitialSamplerStateMax)) return E_FAIL;
  *pdwValue = m_SamplerState[dwSampler][eType];
  return S_OK;
}
HRESULT XC_DirectState::SetDeviceRenderState(D3DRENDERSTATETYPE eType, DWORD dwValue) {
  if (!XC_ASSERT(eType < XD_InitialRenderStateMax)) return E_FAIL;
  const HRESULT hr = g_pVar->g_pD3DDevice->SetRenderState(eType, dwValue);
  if (hr == S_OK) m_RenderState[eType] = dwValue;
  return hr;
}
HRESULT XC_DirectState::SetDeviceTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eType, DWORD dwValue) {
  if (!XC_ASSERT(dwStage < XD_TextureStageMax) || !XC_ASSERT(eType < XD_InitialTextureStageStateMax)) return E_FAIL;
  const HRESULT hr = g_pVar->g_pD3DDevice->SetTextureStageState(dwStage, eType, dwValue);
  if (hr == S_OK) m_TextureStageState[dwStage][eType] = dwValue;
  return hr;
}
