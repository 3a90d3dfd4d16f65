// The device-state shadow: the render, texture-stage and sampler states that hold when no state
// block is active.  It is the bottom of the state-block chain, and after the device is created or
// reset every recorded value is sent again, so the device's states survive a reset.  The device
// is the one of g_pVar.
#pragma once

#include "GameProgram/DirectState/XI_DirectState.h"

class XC_DirectState : public XI_DirectState {
public:
  XC_DirectState();

  HRESULT ApplyRenderState(D3DRENDERSTATETYPE eType) override;
  HRESULT ApplyTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eType) override;
  HRESULT ApplySamplerState(DWORD dwSampler, D3DSAMPLERSTATETYPE eType) override;
  HRESULT GetRenderState(D3DRENDERSTATETYPE eType, DWORD* pdwValue) override;
  HRESULT GetTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eType, DWORD* pdwValue) override;
  HRESULT GetSamplerState(DWORD dwSampler, D3DSAMPLERSTATETYPE eType, DWORD* pdwValue) override;

  // Direct3D 9's default states into the tables; the device is not touched.
  HRESULT InitDefaultStates();
  // Every state of the default lists sent with its recorded value; device results are ignored.
  HRESULT ApplyAllStates();
  // Set on the device at once; recorded only when the device takes it.
  HRESULT SetDeviceRenderState(D3DRENDERSTATETYPE eType, DWORD dwValue);
  HRESULT SetDeviceTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eType, DWORD dwValue);

private:
  DWORD m_RenderState[XD_InitialRenderStateMax];
  DWORD m_TextureStageState[XD_TextureStageMax][XD_InitialTextureStageStateMax];
  DWORD m_SamplerState[XD_TextureStageMax][XD_InitialSamplerStateMax];
};

extern XC_DirectState* g_pDirectState;
