// temp: stand-in for the device-state shadow until it lands.
#pragma once

#include "Platform/D3D9.h"
#include "Platform/Windows.h"

constexpr DWORD XD_InitialRenderStateMax = 250;
constexpr DWORD XD_TextureStageMax = 2;
constexpr DWORD XD_InitialTextureStageStateMax = 100;
constexpr DWORD XD_InitialSamplerStateMax = 100;

class XI_DirectState {
public:
  virtual ~XI_DirectState() = default;
  virtual HRESULT ApplyRenderState(D3DRENDERSTATETYPE eType) = 0;
  virtual HRESULT ApplyTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eType) = 0;
  virtual HRESULT ApplySamplerState(DWORD dwSampler, D3DSAMPLERSTATETYPE eType) = 0;
  virtual HRESULT GetRenderState(D3DRENDERSTATETYPE eType, DWORD* pdwValue) = 0;
  virtual HRESULT GetTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eType, DWORD* pdwValue) = 0;
  virtual HRESULT GetSamplerState(DWORD dwSampler, D3DSAMPLERSTATETYPE eType, DWORD* pdwValue) = 0;
};

class XC_DirectState : public XI_DirectState {
public:
  HRESULT ApplyRenderState(D3DRENDERSTATETYPE eType) override;
  HRESULT ApplyTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eType) override;
  HRESULT ApplySamplerState(DWORD dwSampler, D3DSAMPLERSTATETYPE eType) override;
  HRESULT GetRenderState(D3DRENDERSTATETYPE eType, DWORD* pdwValue) override;
  HRESULT GetTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eType, DWORD* pdwValue) override;
  HRESULT GetSamplerState(DWORD dwSampler, D3DSAMPLERSTATETYPE eType, DWORD* pdwValue) override;
  HRESULT SetDeviceRenderState(D3DRENDERSTATETYPE eType, DWORD dwValue);
  HRESULT SetDeviceTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eType, DWORD dwValue);

  DWORD m_RenderState[XD_InitialRenderStateMax] = {};
  DWORD m_TextureStageState[XD_TextureStageMax][XD_InitialTextureStageStateMax] = {};
  DWORD m_SamplerState[XD_TextureStageMax][XD_InitialSamplerStateMax] = {};
};

extern XC_DirectState* g_pDirectState;
