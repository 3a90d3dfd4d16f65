// The device's states: render, texture-stage and sampler states, transforms, material, lights,
// clip planes, scissor, vertex format, streams, indices, textures and state blocks.  While a
// state block records, what is set goes to the block and not to the device.
#include <cstring>

#include "Platform/Direct3D9/D3D9Defaults.h"
#include "Platform/Direct3D9/GLBindable9.h"
#include "Platform/Direct3D9/GLDevice9.h"
#include "Platform/Direct3D9/GLFixedFunction.h"
#include "Platform/Direct3D9/GLStateBlock9.h"

namespace {

// Any other value, including a world index at or past GLDeviceState9::kTransforms, makes
// SetTransform, GetTransform and MultiplyTransform fail with D3DERR_INVALIDCALL before Transforms
// is indexed.
bool IsTransform(D3DTRANSFORMSTATETYPE State) {
  return State == D3DTS_VIEW || State == D3DTS_PROJECTION || (State >= D3DTS_TEXTURE0 && State <= D3DTS_TEXTURE7) ||
         (State >= D3DTS_WORLD && State < GLDeviceState9::kTransforms);
}

// What a render state reaches besides the raster state: the material group reads the ambient
// colour, everything else may change the shaders or their pixel values.
bool IsMaterialState(DWORD dwState) { return dwState == D3DRS_AMBIENT; }

// Bindings hold no device reference, so one device's resource bound to another could outlive
// its own device.
bool BelongsToAnotherDevice(IUnknown* pResource, const IDirect3DDevice9* pDevice) {
  // dynamic_cast yields null for a null pointer and for resources that are not GLBindable9, so
  // both pass; only a bindable resource that reports a different device is refused.
  const GLBindable9* pBindable = dynamic_cast<GLBindable9*>(pResource);
  return pBindable && !pBindable->BelongsTo(pDevice);
}

}  // namespace

// Called only after a stored value really changed. Every render state marks the raster state
// dirty; with a fixed-function object, D3DRS_AMBIENT only invalidates the material, while any
// other state invalidates both the shader key and the pixel values.
void GLDevice9::RenderStateChanged(DWORD dwState) {
  m_bRasterDirty = true;
  if (!m_pFixedFunction) return;
  if (IsMaterialState(dwState)) {
    m_pFixedFunction->MaterialChanged();
    return;
  }
  m_pFixedFunction->KeyChanged();
  m_pFixedFunction->PixelValuesChanged();
}

// Without a fixed-function object nothing is invalidated; otherwise every transform change
// invalidates the transforms, and view and projection each add the one extra group named below.
void GLDevice9::TransformChanged(DWORD dwState) {
  if (!m_pFixedFunction) return;
  m_pFixedFunction->TransformsChanged();
  // Lights are given in camera space; table fog looks at the projection.
  if (dwState == D3DTS_VIEW) m_pFixedFunction->LightsChanged();
  if (dwState == D3DTS_PROJECTION) m_pFixedFunction->PixelValuesChanged();
}

HRESULT GLDevice9::SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) {
  // Direct3D 9 knows no render state past D3DRS_BLENDOPALPHA.
  if (State > D3DRS_BLENDOPALPHA) return D3DERR_INVALIDCALL;
  // While recording, the value goes only into the block: m_State and the dirty flags are left as
  // they are, and the equality check below is skipped, so repeated values are recorded too.
  if (m_pRecording) {
    m_pRecording->RecordRenderState(State, Value);
    return D3D_OK;
  }
  // Setting the value already held returns early, so no dirty flag is raised and no shader key is
  // invalidated.
  if (m_State.RenderStates[State] == Value) return D3D_OK;
  m_State.RenderStates[State] = Value;
  RenderStateChanged(State);
  return D3D_OK;
}

HRESULT GLDevice9::GetRenderState(D3DRENDERSTATETYPE State, DWORD* pValue) {
  // Reads the live m_State, so values set while a block records are not seen here until they reach
  // the device.
  if (!pValue || State >= GLDeviceState9::kRenderStates) return D3DERR_INVALIDCALL;
  *pValue = m_State.RenderStates[State];
  return D3D_OK;
}

HRESULT GLDevice9::SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value) {
  if (Stage >= GLDeviceState9::kStages || !D3D9Defaults::IsTextureStageState(Type)) return D3DERR_INVALIDCALL;
  if (m_pRecording) {
    m_pRecording->RecordStageState(Stage, Type, Value);
    return D3D_OK;
  }
  if (m_State.StageStates[Stage][Type] == Value) return D3D_OK;
  m_State.StageStates[Stage][Type] = Value;
  // Any stage-state change alters the fixed-function key; D3DTSS_CONSTANT also feeds a pixel
  // value. m_bTexturesDirty is raised whether or not a fixed-function object exists.
  if (m_pFixedFunction) {
    m_pFixedFunction->KeyChanged();
    if (Type == D3DTSS_CONSTANT) m_pFixedFunction->PixelValuesChanged();
  }
  m_bTexturesDirty = true;
  return D3D_OK;
}

HRESULT GLDevice9::GetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD* pValue) {
  if (!pValue || Stage >= GLDeviceState9::kStages || !D3D9Defaults::IsTextureStageState(Type)) return D3DERR_INVALIDCALL;
  *pValue = m_State.StageStates[Stage][Type];
  return D3D_OK;
}

HRESULT GLDevice9::SetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD Value) {
  if (Sampler >= GLDeviceState9::kSamplers || !D3D9Defaults::IsSamplerState(Type)) {
    return D3DERR_INVALIDCALL;
  }
  if (m_pRecording) {
    m_pRecording->RecordSamplerState(Sampler, Type, Value);
    return D3D_OK;
  }
  if (m_State.SamplerStates[Sampler][Type] == Value) return D3D_OK;
  m_State.SamplerStates[Sampler][Type] = Value;
  // Only samplers 0 and 1 have a dirty flag; values for higher samplers are stored and returned by
  // GetSamplerState but raise no flag.
  if (Sampler < 2) m_abSamplerDirty[Sampler] = true;
  return D3D_OK;
}

HRESULT GLDevice9::GetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD* pValue) {
  if (!pValue || Sampler >= GLDeviceState9::kSamplers || !D3D9Defaults::IsSamplerState(Type)) {
    return D3DERR_INVALIDCALL;
  }
  *pValue = m_State.SamplerStates[Sampler][Type];
  return D3D_OK;
}

HRESULT GLDevice9::SetTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) {
  if (!pMatrix || !IsTransform(State)) return D3DERR_INVALIDCALL;
  if (m_pRecording) {
    m_pRecording->RecordTransform(State, *pMatrix);
    return D3D_OK;
  }
  // Unlike render states there is no equality check, so setting the same matrix again still
  // invalidates the transforms.
  m_State.Transforms[State] = *pMatrix;
  TransformChanged(State);
  return D3D_OK;
}

HRESULT GLDevice9::GetTransform(D3DTRANSFORMSTATETYPE State, D3DMATRIX* pMatrix) {
  if (!pMatrix || !IsTransform(State)) return D3DERR_INVALIDCALL;
  *pMatrix = m_State.Transforms[State];
  return D3D_OK;
}

HRESULT GLDevice9::MultiplyTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) {
  if (!pMatrix || !IsTransform(State)) return D3DERR_INVALIDCALL;
  // Direct3D multiplies the given matrix by the current one: M = pMatrix x current.
  const D3DMATRIX& a = *pMatrix;
  // With Direct3D's row vectors, v·(pMatrix·current) applies the given matrix first; for example a
  // translation T multiplied onto a world W gives T·W, moving the vertex before W transforms it.
  const D3DMATRIX b = m_State.Transforms[State];
  D3DMATRIX r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    }
  }
  // Going through SetTransform means that while recording, the product is recorded, computed from
  // the device's current matrix and not from the block.
  return SetTransform(State, &r);
}

HRESULT GLDevice9::SetMaterial(const D3DMATERIAL9* pMaterial) {
  if (!pMaterial) return D3DERR_INVALIDCALL;
  if (m_pRecording) {
    m_pRecording->RecordMaterial(*pMaterial);
    return D3D_OK;
  }
  m_State.Material = *pMaterial;
  if (m_pFixedFunction) m_pFixedFunction->MaterialChanged();
  return D3D_OK;
}

HRESULT GLDevice9::GetMaterial(D3DMATERIAL9* pMaterial) {
  if (!pMaterial) return D3DERR_INVALIDCALL;
  *pMaterial = m_State.Material;
  return D3D_OK;
}

HRESULT GLDevice9::SetLight(DWORD Index, const D3DLIGHT9* pLight) {
  // Types outside point..directional are refused; a negative Range is refused for point and spot
  // lights only, since directional lights take no range.
  if (!pLight || pLight->Type < D3DLIGHT_POINT || pLight->Type > D3DLIGHT_DIRECTIONAL) return D3DERR_INVALIDCALL;
  if (pLight->Type != D3DLIGHT_DIRECTIONAL && pLight->Range < 0.0f) return D3DERR_INVALIDCALL;
  if (m_pRecording) {
    m_pRecording->RecordLight(Index, *pLight);
    return D3D_OK;
  }
  // Lights is keyed by index, so any DWORD index is accepted and operator[] creates the slot for a
  // new one.
  m_State.Lights[Index].Light = *pLight;
  if (m_pFixedFunction) m_pFixedFunction->LightsChanged();
  return D3D_OK;
}

HRESULT GLDevice9::GetLight(DWORD Index, D3DLIGHT9* pLight) {
  auto it = m_State.Lights.find(Index);
  // Only indices that were set or enabled have a slot; any other index fails.
  if (!pLight || it == m_State.Lights.end()) return D3DERR_INVALIDCALL;
  *pLight = it->second.Light;
  return D3D_OK;
}

HRESULT GLDevice9::LightEnable(DWORD Index, BOOL Enable) {
  if (m_pRecording) {
    m_pRecording->RecordLightEnable(Index, Enable);
    return D3D_OK;
  }
  auto it = m_State.Lights.find(Index);
  // Enabling or disabling an index never set creates a slot holding
  // GLDeviceState9::DefaultLight(), so GetLight succeeds for that index afterwards.
  if (it == m_State.Lights.end()) it = m_State.Lights.emplace(Index, GLLightSlot{GLDeviceState9::DefaultLight(), false}).first;
  it->second.bEnabled = Enable != FALSE;
  if (m_pFixedFunction) m_pFixedFunction->LightsChanged();
  return D3D_OK;
}

HRESULT GLDevice9::GetLightEnable(DWORD Index, BOOL* pEnable) {
  auto it = m_State.Lights.find(Index);
  if (!pEnable || it == m_State.Lights.end()) return D3DERR_INVALIDCALL;
  *pEnable = it->second.bEnabled ? 128 : FALSE;  // Direct3D answers a non-zero that is not 1
  return D3D_OK;
}

HRESULT GLDevice9::SetClipPlane(DWORD Index, const float* pPlane) {
  if (!pPlane || Index >= GLDeviceState9::kClipPlanes) return D3DERR_INVALIDCALL;
  if (m_pRecording) {
    m_pRecording->RecordClipPlane(Index, pPlane);
    return D3D_OK;
  }
  // Copies exactly one stored plane's size from pPlane, which must hold that many floats; clip
  // planes raise no dirty flag and invalidate nothing.
  std::memcpy(m_State.ClipPlanes[Index], pPlane, sizeof(m_State.ClipPlanes[Index]));
  return D3D_OK;
}

HRESULT GLDevice9::GetClipPlane(DWORD Index, float* pPlane) {
  if (!pPlane || Index >= GLDeviceState9::kClipPlanes) return D3DERR_INVALIDCALL;
  std::memcpy(pPlane, m_State.ClipPlanes[Index], sizeof(m_State.ClipPlanes[Index]));
  return D3D_OK;
}

HRESULT GLDevice9::SetScissorRect(const RECT* pRect) {
  if (!pRect) return D3DERR_INVALIDCALL;
  if (m_pRecording) {
    m_pRecording->RecordScissor(*pRect);
    return D3D_OK;
  }
  m_State.Scissor = *pRect;
  // The scissor rectangle is part of the raster state, so it raises the same flag as a
  // render-state change.
  m_bRasterDirty = true;
  return D3D_OK;
}

HRESULT GLDevice9::GetScissorRect(RECT* pRect) {
  if (!pRect) return D3DERR_INVALIDCALL;
  *pRect = m_State.Scissor;
  return D3D_OK;
}

HRESULT GLDevice9::SetFVF(DWORD FVF) {
  if (m_pRecording) {
    m_pRecording->RecordFVF(FVF);
    return D3D_OK;
  }
  // Stored without validation and without invalidating anything.
  m_State.FVF = FVF;
  return D3D_OK;
}

HRESULT GLDevice9::GetFVF(DWORD* pFVF) {
  if (!pFVF) return D3DERR_INVALIDCALL;
  *pFVF = m_State.FVF;
  return D3D_OK;
}

// Only the fixed-function pipeline is there: null is the one shader there is.
HRESULT GLDevice9::SetVertexShader(IDirect3DVertexShader9* pShader) { return pShader ? D3DERR_INVALIDCALL : D3D_OK; }

HRESULT GLDevice9::GetVertexShader(IDirect3DVertexShader9** ppShader) {
  if (!ppShader) return D3DERR_INVALIDCALL;
  *ppShader = nullptr;
  return D3D_OK;
}

HRESULT GLDevice9::SetPixelShader(IDirect3DPixelShader9* pShader) { return pShader ? D3DERR_INVALIDCALL : D3D_OK; }

HRESULT GLDevice9::GetPixelShader(IDirect3DPixelShader9** ppShader) {
  if (!ppShader) return D3DERR_INVALIDCALL;
  *ppShader = nullptr;
  return D3D_OK;
}

HRESULT GLDevice9::SetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer9* pStreamData, UINT OffsetInBytes,
                                   UINT Stride) {
  // Only stream 0 exists. A null buffer passes the device check, so unbinding with null is
  // allowed.
  if (StreamNumber != 0 || BelongsToAnotherDevice(pStreamData, this)) return D3DERR_INVALIDCALL;
  if (m_pRecording) {
    m_pRecording->RecordStream(pStreamData, OffsetInBytes, Stride);
    return D3D_OK;
  }
  m_State.Stream.Reset(pStreamData);
  // Offset and stride are kept as given, with no check against the buffer's size.
  m_State.nStreamOffset = OffsetInBytes;
  m_State.nStreamStride = Stride;
  return D3D_OK;
}

HRESULT GLDevice9::GetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer9** ppStreamData, UINT* pOffsetInBytes,
                                   UINT* pStride) {
  if (StreamNumber != 0 || !ppStreamData || !pOffsetInBytes || !pStride) return D3DERR_INVALIDCALL;
  *ppStreamData = m_State.Stream.Share();
  *pOffsetInBytes = m_State.nStreamOffset;
  *pStride = m_State.nStreamStride;
  return D3D_OK;
}

HRESULT GLDevice9::SetIndices(IDirect3DIndexBuffer9* pIndexData) {
  if (BelongsToAnotherDevice(pIndexData, this)) return D3DERR_INVALIDCALL;
  if (m_pRecording) {
    m_pRecording->RecordIndices(pIndexData);
    return D3D_OK;
  }
  m_State.Indices.Reset(pIndexData);
  return D3D_OK;
}

HRESULT GLDevice9::GetIndices(IDirect3DIndexBuffer9** ppIndexData) {
  if (!ppIndexData) return D3DERR_INVALIDCALL;
  *ppIndexData = m_State.Indices.Share();
  return D3D_OK;
}

HRESULT GLDevice9::SetTexture(DWORD Stage, IDirect3DBaseTexture9* pTexture) {
  // A null texture passes the device check, so a stage can be cleared.
  if (Stage >= GLDeviceState9::kStages || BelongsToAnotherDevice(pTexture, this)) return D3DERR_INVALIDCALL;
  if (m_pRecording) {
    m_pRecording->RecordTexture(Stage, pTexture);
    return D3D_OK;
  }
  if (m_State.Textures[Stage].Get() == pTexture) return D3D_OK;
  // The key changes only when a stage goes from empty to bound or back: swapping texture A for B
  // only marks textures dirty, while A to null also invalidates the key.
  const bool bPresenceChanged = (m_State.Textures[Stage].Get() == nullptr) != (pTexture == nullptr);
  m_State.Textures[Stage].Reset(pTexture);
  if (bPresenceChanged && m_pFixedFunction) m_pFixedFunction->KeyChanged();
  m_bTexturesDirty = true;
  return D3D_OK;
}

HRESULT GLDevice9::GetTexture(DWORD Stage, IDirect3DBaseTexture9** ppTexture) {
  if (!ppTexture || Stage >= GLDeviceState9::kStages) return D3DERR_INVALIDCALL;
  *ppTexture = m_State.Textures[Stage].Share();
  return D3D_OK;
}

HRESULT GLDevice9::CreateStateBlock(D3DSTATEBLOCKTYPE Type, IDirect3DStateBlock9** ppSB) {
  // Creating a block is refused while another is recording, and for types outside
  // D3DSBT_ALL..D3DSBT_VERTEXSTATE.
  if (!ppSB || m_pRecording || Type < D3DSBT_ALL || Type > D3DSBT_VERTEXSTATE) return D3DERR_INVALIDCALL;
  *ppSB = GLStateBlock9::CreateOfType(*this, Type);
  return D3D_OK;
}

HRESULT GLDevice9::BeginStateBlock() {
  if (m_pRecording) return D3DERR_INVALIDCALL;
  // From here until EndStateBlock, each Set call above that checks m_pRecording writes into this
  // block instead of the device.
  m_pRecording = GLStateBlock9::CreateRecording(*this);
  return D3D_OK;
}

HRESULT GLDevice9::EndStateBlock(IDirect3DStateBlock9** ppSB) {
  if (!ppSB || !m_pRecording) return D3DERR_INVALIDCALL;
  *ppSB = m_pRecording;
  // Cleared so later Set calls reach the device again; a second EndStateBlock now fails.
  m_pRecording = nullptr;
  return D3D_OK;
}

HRESULT GLDevice9::ValidateDevice(DWORD* pNumPasses) {
  if (!pNumPasses) return D3DERR_INVALIDCALL;
  *pNumPasses = 1;
  return D3D_OK;
}

// Every vertex is processed the same way here: the switch is only remembered.
HRESULT GLDevice9::SetSoftwareVertexProcessing(BOOL bSoftware) {
  m_bSoftwareVertexProcessing = bSoftware != FALSE;
  return D3D_OK;
}

BOOL GLDevice9::GetSoftwareVertexProcessing() {
  // TRUE when either the switch was turned on or the device was created with
  // D3DCREATE_SOFTWARE_VERTEXPROCESSING; the conditional applies to the whole disjunction.
  return m_bSoftwareVertexProcessing || (m_dwBehaviorFlags & D3DCREATE_SOFTWARE_VERTEXPROCESSING) ? TRUE : FALSE;
}
