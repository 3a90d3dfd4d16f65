/*
 * A state block keeps a whole GLDeviceState9 of values plus masks that mark which entries it
 * covers. CreateOfType sets the masks for the block type and captures at once. CreateRecording
 * starts with nothing covered, and each Record call sets one mask bit together with its value.
 * Capture copies the covered entries from the device's current state. Apply replays them through
 * the device's setters in a fixed order: render, stage and sampler states, textures, transforms,
 * clip planes, lights, material, FVF, stream 0, indices, viewport and scissor. The block holds a
 * device reference from construction to destruction.
 */
#include "Platform/Direct3D9/GLStateBlock9.h"

#include <cstring>

#include "Platform/Direct3D9/D3D9Defaults.h"
#include "Platform/Direct3D9/GLDevice9.h"

namespace {

// Direct3D 9's pixel and vertex render states of its state-block lists.
constexpr DWORD kPixelRenderStates[] = {
    D3DRS_ZENABLE, D3DRS_FILLMODE, D3DRS_SHADEMODE, D3DRS_ZWRITEENABLE, D3DRS_ALPHATESTENABLE, D3DRS_LASTPIXEL,
    D3DRS_SRCBLEND, D3DRS_DESTBLEND, D3DRS_ZFUNC, D3DRS_ALPHAREF, D3DRS_ALPHAFUNC, D3DRS_DITHERENABLE,
    D3DRS_FOGSTART, D3DRS_FOGEND, D3DRS_FOGDENSITY, D3DRS_ALPHABLENDENABLE, D3DRS_DEPTHBIAS, D3DRS_STENCILENABLE,
    D3DRS_STENCILFAIL, D3DRS_STENCILZFAIL, D3DRS_STENCILPASS, D3DRS_STENCILFUNC, D3DRS_STENCILREF,
    D3DRS_STENCILMASK, D3DRS_STENCILWRITEMASK, D3DRS_TEXTUREFACTOR, D3DRS_WRAP0, D3DRS_WRAP1, D3DRS_WRAP2,
    D3DRS_WRAP3, D3DRS_WRAP4, D3DRS_WRAP5, D3DRS_WRAP6, D3DRS_WRAP7, D3DRS_WRAP8, D3DRS_WRAP9, D3DRS_WRAP10,
    D3DRS_WRAP11, D3DRS_WRAP12, D3DRS_WRAP13, D3DRS_WRAP14, D3DRS_WRAP15, D3DRS_COLORWRITEENABLE,
    D3DRS_BLENDOP, D3DRS_SCISSORTESTENABLE, D3DRS_SLOPESCALEDEPTHBIAS, D3DRS_ANTIALIASEDLINEENABLE,
    D3DRS_TWOSIDEDSTENCILMODE, D3DRS_CCW_STENCILFAIL, D3DRS_CCW_STENCILZFAIL, D3DRS_CCW_STENCILPASS,
    D3DRS_CCW_STENCILFUNC, D3DRS_COLORWRITEENABLE1, D3DRS_COLORWRITEENABLE2, D3DRS_COLORWRITEENABLE3,
    D3DRS_BLENDFACTOR, D3DRS_SRGBWRITEENABLE, D3DRS_SEPARATEALPHABLENDENABLE, D3DRS_SRCBLENDALPHA,
    D3DRS_DESTBLENDALPHA, D3DRS_BLENDOPALPHA};

constexpr DWORD kVertexRenderStates[] = {
    D3DRS_CULLMODE, D3DRS_FOGENABLE, D3DRS_FOGCOLOR, D3DRS_FOGTABLEMODE, D3DRS_FOGSTART, D3DRS_FOGEND,
    D3DRS_FOGDENSITY, D3DRS_RANGEFOGENABLE, D3DRS_AMBIENT, D3DRS_COLORVERTEX, D3DRS_FOGVERTEXMODE,
    D3DRS_CLIPPING, D3DRS_LIGHTING, D3DRS_NORMALIZENORMALS, D3DRS_LOCALVIEWER, D3DRS_EMISSIVEMATERIALSOURCE,
    D3DRS_AMBIENTMATERIALSOURCE, D3DRS_DIFFUSEMATERIALSOURCE, D3DRS_SPECULARMATERIALSOURCE, D3DRS_VERTEXBLEND,
    D3DRS_CLIPPLANEENABLE, D3DRS_POINTSIZE, D3DRS_POINTSIZE_MIN, D3DRS_POINTSPRITEENABLE,
    D3DRS_POINTSCALEENABLE, D3DRS_POINTSCALE_A, D3DRS_POINTSCALE_B, D3DRS_POINTSCALE_C,
    D3DRS_MULTISAMPLEANTIALIAS, D3DRS_MULTISAMPLEMASK, D3DRS_PATCHEDGESTYLE, D3DRS_POINTSIZE_MAX,
    D3DRS_INDEXEDVERTEXBLENDENABLE, D3DRS_TWEENFACTOR, D3DRS_POSITIONDEGREE, D3DRS_NORMALDEGREE,
    D3DRS_MINTESSELLATIONLEVEL, D3DRS_MAXTESSELLATIONLEVEL, D3DRS_ADAPTIVETESS_X, D3DRS_ADAPTIVETESS_Y,
    D3DRS_ADAPTIVETESS_Z, D3DRS_ADAPTIVETESS_W, D3DRS_ENABLEADAPTIVETESSELLATION, D3DRS_SPECULARENABLE,
    D3DRS_SHADEMODE};

// Stage and sampler states are flattened into one bitset each. Stage 2, type 5 maps to bit 2 *
// kStageStates + 5, and Capture, Apply and the Record calls all use the same mapping.
size_t StageBit(DWORD dwStage, DWORD dwType) { return dwStage * GLDeviceState9::kStageStates + dwType; }
size_t SamplerBit(DWORD dwSampler, DWORD dwType) { return dwSampler * GLDeviceState9::kSamplerStates + dwType; }

}  // namespace

GLStateBlock9* GLStateBlock9::CreateOfType(GLDevice9& Device, D3DSTATEBLOCKTYPE Type) {
  GLStateBlock9* pBlock = new GLStateBlock9(Device);
  if (Type == D3DSBT_ALL || Type == D3DSBT_PIXELSTATE) pBlock->CoverPixelStates();
  if (Type == D3DSBT_ALL || Type == D3DSBT_VERTEXSTATE) pBlock->CoverVertexStates();
  if (Type == D3DSBT_ALL) {
    // Sets each index by whether D3D9Defaults knows it as a render state, so gaps in Direct3D's
    // numbering stay uncovered and Apply does not set undefined states from this block.
    for (DWORD i = 0; i < GLDeviceState9::kRenderStates; ++i) pBlock->m_RenderStates[i] = D3D9Defaults::IsRenderState(i);
    pBlock->m_Transforms.set();
    pBlock->m_Textures.set();
    pBlock->m_ClipPlanes.set();
    // Material, stream, indices, viewport and scissor are covered only by D3DSBT_ALL. Lights and
    // the FVF come from the vertex part.
    pBlock->m_bMaterial = pBlock->m_bStream = pBlock->m_bIndices = pBlock->m_bViewport = pBlock->m_bScissor = true;
  }
  // Runs after the masks are final, so only covered values are read. Uncovered entries keep
  // whatever the constructor put in m_Values.
  pBlock->Capture();
  return pBlock;
}

GLStateBlock9* GLStateBlock9::CreateRecording(GLDevice9& Device) { return new GLStateBlock9(Device); }

GLStateBlock9::GLStateBlock9(GLDevice9& Device) : m_Device(Device) {
  // Paired with the Release in the destructor; the block keeps its device alive.
  m_Device.AddRef();
  m_Values.SetDefaults(1, 1);
}

GLStateBlock9::~GLStateBlock9() {
  m_Values.ReleaseBindings();  // before the device: the last of them may reach it
  m_Device.Release();
}

// The pixel part covers the pixel render-state list, every stage state except TEXCOORDINDEX and
// TEXTURETRANSFORMFLAGS, and sampler states from ADDRESSU up to, but not including, DMAPOFFSET, on
// every stage and sampler.
void GLStateBlock9::CoverPixelStates() {
  for (DWORD dwState : kPixelRenderStates) m_RenderStates.set(dwState);
  for (DWORD dwStage = 0; dwStage < GLDeviceState9::kStages; ++dwStage) {
    for (DWORD dwType = 0; dwType < GLDeviceState9::kStageStates; ++dwType) {
      // IsTextureStageState skips the unused numbers among stage-state types. The two excluded
      // types belong to the vertex part.
      if (D3D9Defaults::IsTextureStageState(dwType) && dwType != D3DTSS_TEXCOORDINDEX &&
          dwType != D3DTSS_TEXTURETRANSFORMFLAGS) {
        m_StageStates.set(StageBit(dwStage, dwType));
      }
    }
  }
  for (DWORD dwSampler = 0; dwSampler < GLDeviceState9::kSamplers; ++dwSampler) {
    for (DWORD dwType = D3DSAMP_ADDRESSU; dwType < D3DSAMP_DMAPOFFSET; ++dwType) m_SamplerStates.set(SamplerBit(dwSampler, dwType));
  }
}

// Covers what the pixel part leaves out of stages and samplers, plus every light and the FVF.
// FOGSTART, FOGEND, FOGDENSITY and SHADEMODE appear in both lists, so both block types include
// them.
void GLStateBlock9::CoverVertexStates() {
  for (DWORD dwState : kVertexRenderStates) m_RenderStates.set(dwState);
  for (DWORD dwStage = 0; dwStage < GLDeviceState9::kStages; ++dwStage) {
    m_StageStates.set(StageBit(dwStage, D3DTSS_TEXCOORDINDEX));
    m_StageStates.set(StageBit(dwStage, D3DTSS_TEXTURETRANSFORMFLAGS));
  }
  for (DWORD dwSampler = 0; dwSampler < GLDeviceState9::kSamplers; ++dwSampler) {
    m_SamplerStates.set(SamplerBit(dwSampler, D3DSAMP_DMAPOFFSET));
  }
  m_bAllLights = true;
  m_bFVF = true;
}

// The caller receives a reference and must release it.
HRESULT GLStateBlock9::GetDevice(IDirect3DDevice9** ppDevice) {
  if (!ppDevice) return D3DERR_INVALIDCALL;
  m_Device.AddRef();
  *ppDevice = &m_Device;
  return D3D_OK;
}

HRESULT GLStateBlock9::Capture() {
  const GLDeviceState9& S = m_Device.CurrentState();
  for (DWORD i = 0; i < GLDeviceState9::kRenderStates; ++i) {
    if (m_RenderStates[i]) m_Values.RenderStates[i] = S.RenderStates[i];
  }
  for (DWORD s = 0; s < GLDeviceState9::kStages; ++s) {
    for (DWORD t = 0; t < GLDeviceState9::kStageStates; ++t) {
      if (m_StageStates[StageBit(s, t)]) m_Values.StageStates[s][t] = S.StageStates[s][t];
    }
    if (m_Textures[s]) m_Values.Textures[s] = S.Textures[s];
  }
  for (DWORD s = 0; s < GLDeviceState9::kSamplers; ++s) {
    for (DWORD t = 0; t < GLDeviceState9::kSamplerStates; ++t) {
      if (m_SamplerStates[SamplerBit(s, t)]) m_Values.SamplerStates[s][t] = S.SamplerStates[s][t];
    }
  }
  for (DWORD i = 0; i < GLDeviceState9::kTransforms; ++i) {
    if (m_Transforms[i]) m_Values.Transforms[i] = S.Transforms[i];
  }
  for (DWORD i = 0; i < GLDeviceState9::kClipPlanes; ++i) {
    if (m_ClipPlanes[i]) std::memcpy(m_Values.ClipPlanes[i], S.ClipPlanes[i], sizeof(S.ClipPlanes[i]));
  }
  // Covering all lights copies the device's whole light map, including lights the block did not
  // hold before.
  if (m_bAllLights) m_Values.Lights = S.Lights;
  // A recorded block refreshes only the lights it recorded. A recorded light that the device does
  // not have keeps its recorded parameters.
  for (DWORD dwIndex : m_Lights) {
    auto it = S.Lights.find(dwIndex);
    if (it != S.Lights.end()) m_Values.Lights[dwIndex].Light = it->second.Light;
  }
  for (DWORD dwIndex : m_LightEnables) {
    auto it = S.Lights.find(dwIndex);
    // An enable recorded for a light the device lacks is captured as disabled, not left at its
    // recorded value.
    m_Values.Lights[dwIndex].bEnabled = it != S.Lights.end() && it->second.bEnabled;
  }
  if (m_bMaterial) m_Values.Material = S.Material;
  if (m_bFVF) m_Values.FVF = S.FVF;
  // Only stream 0 is held: its buffer, offset and stride. This matches Apply's SetStreamSource(0,
  // ...).
  if (m_bStream) {
    m_Values.Stream = S.Stream;
    m_Values.nStreamOffset = S.nStreamOffset;
    m_Values.nStreamStride = S.nStreamStride;
  }
  if (m_bIndices) m_Values.Indices = S.Indices;
  if (m_bViewport) m_Values.Viewport = S.Viewport;
  if (m_bScissor) m_Values.Scissor = S.Scissor;
  return D3D_OK;
}

// Parameters and enable are set separately, each only when covered. A block that recorded only an
// enable therefore does not overwrite the device's light with the default placeholder kept in its
// slot.
void GLStateBlock9::ApplyLights() {
  for (const auto& Entry : m_Values.Lights) {
    // m_Values.Lights is a map, so lights are applied in ascending index order.
    if (m_bAllLights || m_Lights.count(Entry.first)) m_Device.SetLight(Entry.first, &Entry.second.Light);
    if (m_bAllLights || m_LightEnables.count(Entry.first)) m_Device.LightEnable(Entry.first, Entry.second.bEnabled);
  }
}

HRESULT GLStateBlock9::Apply() {
  for (DWORD i = 0; i < GLDeviceState9::kRenderStates; ++i) {
    if (m_RenderStates[i]) m_Device.SetRenderState(static_cast<D3DRENDERSTATETYPE>(i), m_Values.RenderStates[i]);
  }
  for (DWORD s = 0; s < GLDeviceState9::kStages; ++s) {
    for (DWORD t = 0; t < GLDeviceState9::kStageStates; ++t) {
      if (m_StageStates[StageBit(s, t)]) {
        m_Device.SetTextureStageState(s, static_cast<D3DTEXTURESTAGESTATETYPE>(t), m_Values.StageStates[s][t]);
      }
    }
    if (m_Textures[s]) m_Device.SetTexture(s, m_Values.Textures[s].Get());
  }
  for (DWORD s = 0; s < GLDeviceState9::kSamplers; ++s) {
    for (DWORD t = 0; t < GLDeviceState9::kSamplerStates; ++t) {
      if (m_SamplerStates[SamplerBit(s, t)]) {
        m_Device.SetSamplerState(s, static_cast<D3DSAMPLERSTATETYPE>(t), m_Values.SamplerStates[s][t]);
      }
    }
  }
  for (DWORD i = 0; i < GLDeviceState9::kTransforms; ++i) {
    if (m_Transforms[i]) m_Device.SetTransform(static_cast<D3DTRANSFORMSTATETYPE>(i), &m_Values.Transforms[i]);
  }
  for (DWORD i = 0; i < GLDeviceState9::kClipPlanes; ++i) {
    if (m_ClipPlanes[i]) m_Device.SetClipPlane(i, m_Values.ClipPlanes[i]);
  }
  ApplyLights();
  if (m_bMaterial) m_Device.SetMaterial(&m_Values.Material);
  if (m_bFVF) m_Device.SetFVF(m_Values.FVF);
  if (m_bStream) m_Device.SetStreamSource(0, m_Values.Stream.Get(), m_Values.nStreamOffset, m_Values.nStreamStride);
  if (m_bIndices) m_Device.SetIndices(m_Values.Indices.Get());
  if (m_bViewport) m_Device.SetViewport(&m_Values.Viewport);
  if (m_bScissor) m_Device.SetScissorRect(&m_Values.Scissor);
  return D3D_OK;
}

void GLStateBlock9::RecordRenderState(DWORD dwState, DWORD dwValue) {
  // bitset::set throws std::out_of_range for a state at or beyond kRenderStates, before the array
  // below is written. A repeated record overwrites the value, so the last one set wins.
  m_RenderStates.set(dwState);
  m_Values.RenderStates[dwState] = dwValue;
}

void GLStateBlock9::RecordStageState(DWORD dwStage, DWORD dwType, DWORD dwValue) {
  // StageBit is not checked against each bound separately. A type at or beyond kStageStates lands
  // in the next stage's bits.
  m_StageStates.set(StageBit(dwStage, dwType));
  m_Values.StageStates[dwStage][dwType] = dwValue;
}

void GLStateBlock9::RecordSamplerState(DWORD dwSampler, DWORD dwType, DWORD dwValue) {
  m_SamplerStates.set(SamplerBit(dwSampler, dwType));
  m_Values.SamplerStates[dwSampler][dwType] = dwValue;
}

void GLStateBlock9::RecordTransform(DWORD dwState, const D3DMATRIX& Matrix) {
  m_Transforms.set(dwState);
  m_Values.Transforms[dwState] = Matrix;
}

void GLStateBlock9::RecordMaterial(const D3DMATERIAL9& Material) {
  m_bMaterial = true;
  m_Values.Material = Material;
}

void GLStateBlock9::RecordLight(DWORD dwIndex, const D3DLIGHT9& Light) {
  m_Lights.insert(dwIndex);
  // Only the parameters are marked. The slot's enable keeps its earlier value and is applied only
  // if RecordLightEnable also ran.
  m_Values.Lights[dwIndex].Light = Light;
}

void GLStateBlock9::RecordLightEnable(DWORD dwIndex, BOOL bEnable) {
  m_LightEnables.insert(dwIndex);
  auto it = m_Values.Lights.find(dwIndex);
  // A light enabled before being set gets a slot holding the default light, disabled, so Capture
  // and Apply find an entry. Apply still sends only the enable.
  if (it == m_Values.Lights.end()) it = m_Values.Lights.emplace(dwIndex, GLLightSlot{GLDeviceState9::DefaultLight(), false}).first;
  it->second.bEnabled = bEnable != FALSE;
}

void GLStateBlock9::RecordTexture(DWORD dwStage, IDirect3DBaseTexture9* pTexture) {
  m_Textures.set(dwStage);
  // The recorded texture goes into the binding reference that Apply later reads with Get().
  m_Values.Textures[dwStage].Reset(pTexture);
}

void GLStateBlock9::RecordFVF(DWORD dwFVF) {
  m_bFVF = true;
  m_Values.FVF = dwFVF;
}

void GLStateBlock9::RecordStream(IDirect3DVertexBuffer9* pBuffer, UINT nOffset, UINT nStride) {
  m_bStream = true;
  m_Values.Stream.Reset(pBuffer);
  m_Values.nStreamOffset = nOffset;
  m_Values.nStreamStride = nStride;
}

void GLStateBlock9::RecordIndices(IDirect3DIndexBuffer9* pBuffer) {
  m_bIndices = true;
  m_Values.Indices.Reset(pBuffer);
}

void GLStateBlock9::RecordViewport(const D3DVIEWPORT9& Viewport) {
  m_bViewport = true;
  m_Values.Viewport = Viewport;
}

void GLStateBlock9::RecordScissor(const RECT& Rect) {
  m_bScissor = true;
  m_Values.Scissor = Rect;
}

void GLStateBlock9::RecordClipPlane(DWORD dwIndex, const float* pPlane) {
  m_ClipPlanes.set(dwIndex);
  // Copies a whole stored plane, so pPlane must hold as many floats as one entry of ClipPlanes.
  std::memcpy(m_Values.ClipPlanes[dwIndex], pPlane, sizeof(m_Values.ClipPlanes[dwIndex]));
}
