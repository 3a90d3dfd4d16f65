// One level of the device-state chain: the device-state shadow at the bottom, the state blocks
// above it.  A level sends its value of a state to the device, or tells it.
#pragma once

#include "Platform/Direct3D9/D3D9.h"
#include "Platform/Win32/Windows.h"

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
