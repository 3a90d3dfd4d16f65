// The drawing side of the device: transforms, lights, material, render, texture-stage and sampler
// states, state blocks, vertex formats, buffers, textures, surfaces and the draw calls.  Not
// implemented yet: every call answers E_NOTIMPL (FALSE for the one BOOL query).  When these come,
// Reset must also return every state to Direct3D's defaults and refuse while D3DPOOL_DEFAULT
// resources live, as Direct3D does.
#include "Platform/GLDevice9.h"

// The out-pointer and shared-handle parameters are unnamed, so nothing is written: *ppTexture
// keeps whatever the caller stored there, and only the HRESULT shows that no texture exists.
HRESULT GLDevice9::CreateTexture(UINT, UINT, UINT, DWORD, D3DFORMAT, D3DPOOL, IDirect3DTexture9**, HANDLE*) { return E_NOTIMPL; }

// As with CreateTexture, no buffer is made and *ppVertexBuffer is left as the caller set it.
HRESULT GLDevice9::CreateVertexBuffer(UINT, DWORD, DWORD, D3DPOOL, IDirect3DVertexBuffer9**, HANDLE*) { return E_NOTIMPL; }

HRESULT GLDevice9::CreateIndexBuffer(UINT, DWORD, D3DFORMAT, D3DPOOL, IDirect3DIndexBuffer9**, HANDLE*) { return E_NOTIMPL; }

HRESULT GLDevice9::CreateRenderTarget(UINT, UINT, D3DFORMAT, D3DMULTISAMPLE_TYPE, DWORD, BOOL, IDirect3DSurface9**, HANDLE*) { return E_NOTIMPL; }

HRESULT GLDevice9::CreateDepthStencilSurface(UINT, UINT, D3DFORMAT, D3DMULTISAMPLE_TYPE, DWORD, BOOL, IDirect3DSurface9**, HANDLE*) { return E_NOTIMPL; }

// No pixels move, and both surfaces keep their contents; the same holds for UpdateTexture,
// GetRenderTargetData, StretchRect and ColorFill below.
HRESULT GLDevice9::UpdateSurface(IDirect3DSurface9*, const RECT*, IDirect3DSurface9*, const POINT*) { return E_NOTIMPL; }

HRESULT GLDevice9::UpdateTexture(IDirect3DBaseTexture9*, IDirect3DBaseTexture9*) { return E_NOTIMPL; }

HRESULT GLDevice9::GetRenderTargetData(IDirect3DSurface9*, IDirect3DSurface9*) { return E_NOTIMPL; }

HRESULT GLDevice9::GetFrontBufferData(UINT, IDirect3DSurface9*) { return E_NOTIMPL; }

HRESULT GLDevice9::StretchRect(IDirect3DSurface9*, const RECT*, IDirect3DSurface9*, const RECT*, D3DTEXTUREFILTERTYPE) { return E_NOTIMPL; }

HRESULT GLDevice9::ColorFill(IDirect3DSurface9*, const RECT*, D3DCOLOR) { return E_NOTIMPL; }

HRESULT GLDevice9::SetRenderTarget(DWORD, IDirect3DSurface9*) { return E_NOTIMPL; }

// *ppRenderTarget is not written and no reference is added, so after this call the caller holds no
// new reference to release.
HRESULT GLDevice9::GetRenderTarget(DWORD, IDirect3DSurface9**) { return E_NOTIMPL; }

HRESULT GLDevice9::SetDepthStencilSurface(IDirect3DSurface9*) { return E_NOTIMPL; }

HRESULT GLDevice9::GetDepthStencilSurface(IDirect3DSurface9**) { return E_NOTIMPL; }

// The matrix is not recorded, so a later GetTransform has no stored value and fails the same way.
HRESULT GLDevice9::SetTransform(D3DTRANSFORMSTATETYPE, const D3DMATRIX*) { return E_NOTIMPL; }

HRESULT GLDevice9::GetTransform(D3DTRANSFORMSTATETYPE, D3DMATRIX*) { return E_NOTIMPL; }

HRESULT GLDevice9::MultiplyTransform(D3DTRANSFORMSTATETYPE, const D3DMATRIX*) { return E_NOTIMPL; }

HRESULT GLDevice9::SetMaterial(const D3DMATERIAL9*) { return E_NOTIMPL; }

HRESULT GLDevice9::GetMaterial(D3DMATERIAL9*) { return E_NOTIMPL; }

HRESULT GLDevice9::SetLight(DWORD, const D3DLIGHT9*) { return E_NOTIMPL; }

HRESULT GLDevice9::GetLight(DWORD, D3DLIGHT9*) { return E_NOTIMPL; }

HRESULT GLDevice9::LightEnable(DWORD, BOOL) { return E_NOTIMPL; }

HRESULT GLDevice9::GetLightEnable(DWORD, BOOL*) { return E_NOTIMPL; }

HRESULT GLDevice9::SetClipPlane(DWORD, const float*) { return E_NOTIMPL; }

HRESULT GLDevice9::GetClipPlane(DWORD, float*) { return E_NOTIMPL; }

// The value is dropped, so no later call sees it, and GetRenderState reports nothing back.
HRESULT GLDevice9::SetRenderState(D3DRENDERSTATETYPE, DWORD) { return E_NOTIMPL; }

HRESULT GLDevice9::GetRenderState(D3DRENDERSTATETYPE, DWORD*) { return E_NOTIMPL; }

// No state block is created or captured, and *ppSB is not written.
HRESULT GLDevice9::CreateStateBlock(D3DSTATEBLOCKTYPE, IDirect3DStateBlock9**) { return E_NOTIMPL; }

// Because recording never starts, EndStateBlock has no recording to end and fails too.
HRESULT GLDevice9::BeginStateBlock() { return E_NOTIMPL; }

HRESULT GLDevice9::EndStateBlock(IDirect3DStateBlock9**) { return E_NOTIMPL; }

HRESULT GLDevice9::GetTexture(DWORD, IDirect3DBaseTexture9**) { return E_NOTIMPL; }

// The texture passed in is not bound and gets no AddRef, so its reference count is the same after
// the call.
HRESULT GLDevice9::SetTexture(DWORD, IDirect3DBaseTexture9*) { return E_NOTIMPL; }

HRESULT GLDevice9::GetTextureStageState(DWORD, D3DTEXTURESTAGESTATETYPE, DWORD*) { return E_NOTIMPL; }

HRESULT GLDevice9::SetTextureStageState(DWORD, D3DTEXTURESTAGESTATETYPE, DWORD) { return E_NOTIMPL; }

HRESULT GLDevice9::GetSamplerState(DWORD, D3DSAMPLERSTATETYPE, DWORD*) { return E_NOTIMPL; }

HRESULT GLDevice9::SetSamplerState(DWORD, D3DSAMPLERSTATETYPE, DWORD) { return E_NOTIMPL; }

HRESULT GLDevice9::ValidateDevice(DWORD*) { return E_NOTIMPL; }

HRESULT GLDevice9::SetScissorRect(const RECT*) { return E_NOTIMPL; }

HRESULT GLDevice9::GetScissorRect(RECT*) { return E_NOTIMPL; }

HRESULT GLDevice9::SetSoftwareVertexProcessing(BOOL) { return E_NOTIMPL; }

BOOL GLDevice9::GetSoftwareVertexProcessing() { return FALSE; }

// Nothing is drawn and no vertex or index data is read; the user-pointer variants below never
// dereference the memory they are given.
HRESULT GLDevice9::DrawPrimitive(D3DPRIMITIVETYPE, UINT, UINT) { return E_NOTIMPL; }

HRESULT GLDevice9::DrawIndexedPrimitive(D3DPRIMITIVETYPE, INT, UINT, UINT, UINT, UINT) { return E_NOTIMPL; }

HRESULT GLDevice9::DrawPrimitiveUP(D3DPRIMITIVETYPE, UINT, const void*, UINT) { return E_NOTIMPL; }

HRESULT GLDevice9::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE, UINT, UINT, UINT, const void*, D3DFORMAT, const void*, UINT) { return E_NOTIMPL; }

HRESULT GLDevice9::SetFVF(DWORD) { return E_NOTIMPL; }

HRESULT GLDevice9::GetFVF(DWORD*) { return E_NOTIMPL; }

HRESULT GLDevice9::SetVertexShader(IDirect3DVertexShader9*) { return E_NOTIMPL; }

HRESULT GLDevice9::GetVertexShader(IDirect3DVertexShader9**) { return E_NOTIMPL; }

// The buffer gets no AddRef and is not bound, and the offset and stride are dropped, so
// GetStreamSource has nothing to return.
HRESULT GLDevice9::SetStreamSource(UINT, IDirect3DVertexBuffer9*, UINT, UINT) { return E_NOTIMPL; }

HRESULT GLDevice9::GetStreamSource(UINT, IDirect3DVertexBuffer9**, UINT*, UINT*) { return E_NOTIMPL; }

HRESULT GLDevice9::SetIndices(IDirect3DIndexBuffer9*) { return E_NOTIMPL; }

HRESULT GLDevice9::GetIndices(IDirect3DIndexBuffer9**) { return E_NOTIMPL; }

HRESULT GLDevice9::SetPixelShader(IDirect3DPixelShader9*) { return E_NOTIMPL; }

HRESULT GLDevice9::GetPixelShader(IDirect3DPixelShader9**) { return E_NOTIMPL; }
