/*
 * Fills a GLDeviceState9 with Direct3D 9's starting values for a given back-buffer size, and
 * builds the default light and matrices it needs.
 */
#include "Platform/Direct3D9/GLDeviceState9.h"

#include "Platform/Direct3D9/D3D9Defaults.h"

#include <cstring>

namespace {

// Zero-initialised, so every element off the diagonal stays 0.
D3DMATRIX Identity() {
  D3DMATRIX m{};
  m._11 = m._22 = m._33 = m._44 = 1.0f;
  return m;
}

}  // namespace

// Diffuse alpha is 0 and specular and ambient stay black, so only the diffuse term lights.
D3DLIGHT9 GLDeviceState9::DefaultLight() {
  D3DLIGHT9 Light{};
  Light.Type = D3DLIGHT_DIRECTIONAL;
  Light.Diffuse = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 0.0f};
  Light.Direction = D3DVECTOR{0.0f, 0.0f, 1.0f};
  return Light;
}

void GLDeviceState9::ReleaseBindings() {
  for (auto& Texture : Textures) Texture.Reset();
  Stream.Reset();
  Indices.Reset();
}

void GLDeviceState9::SetDefaults(UINT nWidth, UINT nHeight) {
  for (DWORD dwState = 0; dwState < kRenderStates; ++dwState) RenderStates[dwState] = D3D9Defaults::RenderState(dwState);
  for (DWORD dwStage = 0; dwStage < kStages; ++dwStage) {
    for (DWORD dwType = 0; dwType < kStageStates; ++dwType) {
      StageStates[dwStage][dwType] = D3D9Defaults::TextureStageState(dwStage, dwType);
    }
  }
  for (DWORD dwSampler = 0; dwSampler < kSamplers; ++dwSampler) {
    // D3D9Defaults::SamplerState takes no sampler index, so all samplers start identical.
    for (DWORD dwType = 0; dwType < kSamplerStates; ++dwType) SamplerStates[dwSampler][dwType] = D3D9Defaults::SamplerState(dwType);
  }

  const D3DMATRIX Ident = Identity();
  for (D3DMATRIX& Matrix : Transforms) Matrix = Ident;
  Material = D3DMATERIAL9{};
  Lights.clear();
  // Drops the texture, vertex-buffer and index-buffer bindings as well as resetting the values.
  ReleaseBindings();
  FVF = 0;
  nStreamOffset = nStreamStride = 0;
  // Covers the whole back buffer with depth range 0 to 1, e.g. 800 x 600 gives {0, 0, 800, 600, 0,
  // 1}.
  Viewport = D3DVIEWPORT9{0, 0, nWidth, nHeight, 0.0f, 1.0f};
  Scissor = RECT{0, 0, static_cast<LONG>(nWidth), static_cast<LONG>(nHeight)};
  std::memset(ClipPlanes, 0, sizeof(ClipPlanes));
}
