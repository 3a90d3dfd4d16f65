// The state table the program starts from: Direct3D 9's documented defaults of the render,
// texture-stage and sampler states, and which state numbers Direct3D 9 defines at all.  The
// program keeps its own copy, so that what it records never depends on a device.
#pragma once

#include "Platform/Direct3D9/D3D9.h"

class XC_DirectStateDefaults {
public:
  // The numbers from D3DRS_ZENABLE (7) to D3DRS_BLENDOPALPHA (209) that Direct3D 9 defines.
  static bool IsRenderState(DWORD dwState);
  // D3DTSS_COLOROP to D3DTSS_TEXCOORDINDEX, D3DTSS_BUMPENVLSCALE to D3DTSS_TEXTURETRANSFORMFLAGS,
  // D3DTSS_COLORARG0 to D3DTSS_RESULTARG and D3DTSS_CONSTANT.
  static bool IsTextureStageState(DWORD dwType);
  // D3DSAMP_ADDRESSU to D3DSAMP_DMAPOFFSET.
  static bool IsSamplerState(DWORD dwType);

  // 0 for numbers that are not states.
  static DWORD RenderState(DWORD dwState);
  static DWORD TextureStageState(DWORD dwStage, DWORD dwType);
  static DWORD SamplerState(DWORD dwType);
};
