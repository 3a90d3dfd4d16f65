/*
 * Keeps one DWORD table each for render, texture-stage and sampler states. InitDefaultStates fills
 * the tables from D3D9Defaults. ApplyAllStates pushes every table to g_pVar's device, and the
 * Apply methods push one key at a time. The Get methods read only the tables, so they work without
 * a device. The SetDevice methods write the device first and update the table only on S_OK, so
 * each entry holds the last value the device accepted. Every keyed method returns E_FAIL for a
 * stage or type past its table's bound before any table is indexed.
 */
#include "GameProgram/DirectState/XC_DirectState.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "Platform/Direct3D9/D3D9Defaults.h"

namespace {

XC_DirectState g_DirectState;

}  // namespace

// Taking the address of a namespace-scope object is a constant expression, so this pointer is set
// before any dynamic initialisation runs, and static initialisers in other files can copy it.
XC_DirectState* g_pDirectState = &g_DirectState;

// All three tables are value-initialised to zero, so every state reads 0 until InitDefaultStates
// runs.
XC_DirectState::XC_DirectState() : m_RenderState{}, m_TextureStageState{}, m_SamplerState{} {}

HRESULT XC_DirectState::InitDefaultStates() {
  // Direct3D 9's own defaults; numbers it does not define stay 0.
  for (DWORD eType = 0; eType < XD_InitialRenderStateMax; ++eType) m_RenderState[eType] = D3D9Defaults::RenderState(eType);
  // The texture-stage and sampler tables share the row count XD_TextureStageMax. Numbers that
  // D3D9Defaults does not report as states are written as 0 rather than looked up.
  for (DWORD dwStage = 0; dwStage < XD_TextureStageMax; ++dwStage) {
    for (DWORD eType = 0; eType < XD_InitialTextureStageStateMax; ++eType) {
      m_TextureStageState[dwStage][eType] =
          D3D9Defaults::IsTextureStageState(eType) ? D3D9Defaults::TextureStageState(dwStage, eType) : 0;
    }
    for (DWORD eType = 0; eType < XD_InitialSamplerStateMax; ++eType) {
      m_SamplerState[dwStage][eType] = D3D9Defaults::IsSamplerState(eType) ? D3D9Defaults::SamplerState(eType) : 0;
    }
  }
  return S_OK;
}

HRESULT XC_DirectState::ApplyAllStates() {
  // The device must already exist, so this is only meaningful after the device is created or
  // reset.
  LPDIRECT3DDEVICE9 pDevice = g_pVar->g_pD3DDevice;
  if (!XC_ASSERT(pDevice)) return E_FAIL;
  // Only numbers that D3D9Defaults reports as render states are sent, so the gaps below
  // XD_InitialRenderStateMax never reach the device. No Set result is checked, so the method
  // returns S_OK even if the device refused a value.
  for (DWORD eType = 0; eType < XD_InitialRenderStateMax; ++eType) {
    if (D3D9Defaults::IsRenderState(eType)) pDevice->SetRenderState(static_cast<D3DRENDERSTATETYPE>(eType), m_RenderState[eType]);
  }
  for (DWORD dwStage = 0; dwStage < XD_TextureStageMax; ++dwStage) {
    for (DWORD eType = 0; eType < XD_InitialTextureStageStateMax; ++eType) {
      if (!D3D9Defaults::IsTextureStageState(eType)) continue;
      pDevice->SetTextureStageState(dwStage, static_cast<D3DTEXTURESTAGESTATETYPE>(eType),
                                    m_TextureStageState[dwStage][eType]);
    }
  }
  // The sampler loop uses XD_TextureStageMax as its sampler count, matching the rows of
  // m_SamplerState.
  for (DWORD dwSampler = 0; dwSampler < XD_TextureStageMax; ++dwSampler) {
    for (DWORD eType = 0; eType < XD_InitialSamplerStateMax; ++eType) {
      if (!D3D9Defaults::IsSamplerState(eType)) continue;
      pDevice->SetSamplerState(dwSampler, static_cast<D3DSAMPLERSTATETYPE>(eType), m_SamplerState[dwSampler][eType]);
    }
  }
  return S_OK;
}

HRESULT XC_DirectState::ApplyRenderState(D3DRENDERSTATETYPE eType) {
  // The bound check comes first, so an out-of-range type returns E_FAIL even when no device
  // exists.
  if (!XC_ASSERT(eType < XD_InitialRenderStateMax)) return E_FAIL;
  if (!XC_ASSERT(g_pVar->g_pD3DDevice)) return E_FAIL;
  // This re-sends the recorded value; nothing in the table changes.
  return g_pVar->g_pD3DDevice->SetRenderState(eType, m_RenderState[eType]);
}

HRESULT XC_DirectState::ApplyTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eType) {
  if (!XC_ASSERT(dwStage < XD_TextureStageMax) || !XC_ASSERT(eType < XD_InitialTextureStageStateMax)) return E_FAIL;
  if (!XC_ASSERT(g_pVar->g_pD3DDevice)) return E_FAIL;
  return g_pVar->g_pD3DDevice->SetTextureStageState(dwStage, eType, m_TextureStageState[dwStage][eType]);
}

HRESULT XC_DirectState::ApplySamplerState(DWORD dwSampler, D3DSAMPLERSTATETYPE eType) {
  if (!XC_ASSERT(dwSampler < XD_TextureStageMax) || !XC_ASSERT(eType < XD_InitialSamplerStateMax)) return E_FAIL;
  if (!XC_ASSERT(g_pVar->g_pD3DDevice)) return E_FAIL;
  return g_pVar->g_pD3DDevice->SetSamplerState(dwSampler, eType, m_SamplerState[dwSampler][eType]);
}

// This reads the table only, so it works before the device exists; pdwValue must point to a
// writable DWORD.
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

// The order is bounds, then device, then the Set call, so the table is never touched when either
// check fails.
HRESULT XC_DirectState::SetDeviceRenderState(D3DRENDERSTATETYPE eType, DWORD dwValue) {
  if (!XC_ASSERT(eType < XD_InitialRenderStateMax)) return E_FAIL;
  if (!XC_ASSERT(g_pVar->g_pD3DDevice)) return E_FAIL;
  const HRESULT hr = g_pVar->g_pD3DDevice->SetRenderState(eType, dwValue);
  // Only an exact S_OK is recorded; any other result leaves the old value in place. For example,
  // if the device rejects a new fill mode, the table keeps the previous one and a later
  // ApplyAllStates re-sends that previous value.
  if (hr == S_OK) m_RenderState[eType] = dwValue;
  return hr;
}

HRESULT XC_DirectState::SetDeviceTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eType, DWORD dwValue) {
  if (!XC_ASSERT(dwStage < XD_TextureStageMax) || !XC_ASSERT(eType < XD_InitialTextureStageStateMax)) return E_FAIL;
  if (!XC_ASSERT(g_pVar->g_pD3DDevice)) return E_FAIL;
  const HRESULT hr = g_pVar->g_pD3DDevice->SetTextureStageState(dwStage, eType, dwValue);
  if (hr == S_OK) m_TextureStageState[dwStage][eType] = dwValue;
  return hr;
}
