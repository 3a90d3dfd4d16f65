// Direct3D 9's documented state defaults: the render, texture-stage and sampler states a device
// has after creation and Reset, and which state numbers Direct3D 9 defines at all.  Part of the
// Direct3D 9 interface: the device starts from this table, and the program's state cache starts
// from the same one, so the two always agree on what a state already holds.
#pragma once

#include "Platform/Direct3D9/D3D9Types.h"

class D3D9Defaults {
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
