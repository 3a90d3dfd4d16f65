// Every state of the device that the drawing calls set: render, texture-stage and sampler states
// by their Direct3D numbers, transforms, material, lights, bindings, viewport and scissor.  The
// device holds one; state blocks hold copies of the parts they capture.  Bound textures and buffers
// are held by binding references, which do not count as the program's.
#pragma once

#include <bit>
#include <map>

#include "Platform/Direct3D9/D3D9.h"
#include "Platform/Direct3D9/GLBindingRef.h"

// A render or sampler state that holds a float (fog range, point size, depth bias) keeps its bits.
inline float FloatOf(DWORD dwState) { return std::bit_cast<float>(dwState); }

struct GLLightSlot {
  D3DLIGHT9 Light;
  bool bEnabled = false;
};

struct GLDeviceState9 {
  static constexpr DWORD kRenderStates = 256;
  static constexpr DWORD kStages = 8;
  static constexpr DWORD kStageStates = 33;
  static constexpr DWORD kSamplers = 16;
  static constexpr DWORD kSamplerStates = 14;
  static constexpr DWORD kTransforms = 512;  // indexed by D3DTRANSFORMSTATETYPE
  static constexpr DWORD kClipPlanes = 6;

  // Direct3D 9's values after device creation and Reset, for a back buffer of that size.
  void SetDefaults(UINT nWidth, UINT nHeight);
  // Direct3D 9's light for a slot enabled without SetLight: white, directional, along +z.
  static D3DLIGHT9 DefaultLight();
  // Lets go of the bound textures and buffers.
  void ReleaseBindings();

  DWORD RenderStates[kRenderStates];
  DWORD StageStates[kStages][kStageStates];
  DWORD SamplerStates[kSamplers][kSamplerStates];
  D3DMATRIX Transforms[kTransforms];
  D3DMATERIAL9 Material;
  std::map<DWORD, GLLightSlot> Lights;
  GLBindingRef<IDirect3DBaseTexture9> Textures[kStages];
  DWORD FVF;
  GLBindingRef<IDirect3DVertexBuffer9> Stream;
  UINT nStreamOffset;
  UINT nStreamStride;
  GLBindingRef<IDirect3DIndexBuffer9> Indices;
  D3DVIEWPORT9 Viewport;
  RECT Scissor;
  float ClipPlanes[kClipPlanes][4];
};
