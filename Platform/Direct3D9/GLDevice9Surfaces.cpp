// Creation of textures, vertex and index buffers, and the copies between surfaces.  Copies go
// through each surface's LockRect, so the back buffer, memory surfaces and texture levels mix.
// The back buffer is the only render target and the device's depth buffer the only one.
#include <algorithm>
#include <vector>

#include "Platform/Direct3D9/GLBuffer9.h"
#include "Platform/Direct3D9/GLDevice9.h"
#include "Platform/Direct3D9/GLTexture9.h"
#include "Platform/D3DX/ImagePixelFormat.h"

namespace {

// A buffer without memory for its bytes is not handed out.
template <class Buffer, class Interface, class Desc>
HRESULT NewBuffer(GLDevice9& Device, const Desc& Description, Interface** ppBuffer) {
  // On failure the new buffer is released and the out pointer nulled, so the caller gets
  // E_OUTOFMEMORY and nothing to free.
  Buffer* pBuffer = new Buffer(Device, &Device, Description);
  if (!pBuffer->Data().IsAllocated()) {
    pBuffer->Release();
    *ppBuffer = nullptr;
    return E_OUTOFMEMORY;
  }
  *ppBuffer = pBuffer;
  return D3D_OK;
}

RECT WholeOf(IDirect3DSurface9* pSurface, D3DSURFACE_DESC& Desc) {
  // Desc is filled as a side effect; callers that discard the rectangle still rely on it for
  // format and size.
  pSurface->GetDesc(&Desc);
  return RECT{0, 0, static_cast<LONG>(Desc.Width), static_cast<LONG>(Desc.Height)};
}

bool Inside(const RECT& Rect, const D3DSURFACE_DESC& Desc) {
  // Rectangles are half-open and must be non-empty: {0,0,64,64} fits a 64×64 surface, {0,0,65,64}
  // does not, and left < right rejects empty or inverted ones, which also keeps the UINT casts
  // non-negative.
  return Rect.left >= 0 && Rect.top >= 0 && Rect.left < Rect.right && Rect.top < Rect.bottom &&
         static_cast<UINT>(Rect.right) <= Desc.Width && static_cast<UINT>(Rect.bottom) <= Desc.Height;
}

UINT WidthOf(const RECT& Rect) { return static_cast<UINT>(Rect.right - Rect.left); }
UINT HeightOf(const RECT& Rect) { return static_cast<UINT>(Rect.bottom - Rect.top); }

// A rectangle of a surface as A8R8G8B8 pixels, rows packed.
HRESULT ReadArgb(IDirect3DSurface9* pSurface, const RECT& Rect, D3DFORMAT Format, std::vector<DWORD>& Pixels) {
  // Formats ImagePixelFormat cannot convert are refused before locking. Each row starts at y·Pitch
  // because locked rows may be padded, while Pixels is packed at width per row.
  if (!ImagePixelFormat::IsConvertible(Format)) return D3DERR_INVALIDCALL;
  D3DLOCKED_RECT Locked;
  const HRESULT hr = pSurface->LockRect(&Locked, &Rect, D3DLOCK_READONLY);
  if (FAILED(hr)) return hr;
  const UINT nWidth = WidthOf(Rect);
  Pixels.resize(static_cast<size_t>(nWidth) * HeightOf(Rect));
  for (UINT y = 0; y < HeightOf(Rect); ++y) {
    ImagePixelFormat::ReadRow(Format, static_cast<const BYTE*>(Locked.pBits) + static_cast<size_t>(y) * Locked.Pitch,
                              nWidth, &Pixels[static_cast<size_t>(y) * nWidth]);
  }
  return pSurface->UnlockRect();
}

HRESULT WriteArgb(IDirect3DSurface9* pSurface, const RECT& Rect, D3DFORMAT Format, const DWORD* pPixels) {
  if (!ImagePixelFormat::IsConvertible(Format)) return D3DERR_INVALIDCALL;
  D3DLOCKED_RECT Locked;
  // pPixels must hold width×height values; each packed row is written at y·Pitch of the locked
  // area.
  const HRESULT hr = pSurface->LockRect(&Locked, &Rect, 0);
  if (FAILED(hr)) return hr;
  const UINT nWidth = WidthOf(Rect);
  for (UINT y = 0; y < HeightOf(Rect); ++y) {
    ImagePixelFormat::WriteRow(Format, pPixels + static_cast<size_t>(y) * nWidth, nWidth,
                               static_cast<BYTE*>(Locked.pBits) + static_cast<size_t>(y) * Locked.Pitch);
  }
  return pSurface->UnlockRect();
}

// Same-format rows (or rows of blocks) from one surface rectangle to another of the same size.
HRESULT CopyRaw(IDirect3DSurface9* pSource, const RECT& SourceRect, IDirect3DSurface9* pDest, const RECT& DestRect,
                D3DFORMAT Format) {
  D3DLOCKED_RECT From;
  D3DLOCKED_RECT To;
  // Source locked read-only first; if the destination lock then fails, the source is unlocked
  // before returning. The destination's unlock result is dropped and the source's returned.
  HRESULT hr = pSource->LockRect(&From, &SourceRect, D3DLOCK_READONLY);
  if (FAILED(hr)) return hr;
  hr = pDest->LockRect(&To, &DestRect, 0);
  if (FAILED(hr)) {
    pSource->UnlockRect();
    return hr;
  }
  // Width and height go in as pixels; the format decides how many bytes per row and how many rows
  // that is, so block formats copy whole block rows.
  const UINT nRowBytes = ImagePixelFormat::RowBytes(Format, WidthOf(SourceRect));
  const UINT nRows = ImagePixelFormat::RowCount(Format, HeightOf(SourceRect));
  for (UINT y = 0; y < nRows; ++y) {
    std::copy_n(static_cast<const BYTE*>(From.pBits) + static_cast<size_t>(y) * From.Pitch, nRowBytes,
                static_cast<BYTE*>(To.pBits) + static_cast<size_t>(y) * To.Pitch);
  }
  pDest->UnlockRect();
  return pSource->UnlockRect();
}

// Source pixels stretched over the destination rectangle, nearest texel.
HRESULT CopyScaled(IDirect3DSurface9* pSource, const RECT& SourceRect, D3DFORMAT SourceFormat, IDirect3DSurface9* pDest,
                   const RECT& DestRect, D3DFORMAT DestFormat) {
  std::vector<DWORD> From;
  HRESULT hr = ReadArgb(pSource, SourceRect, SourceFormat, From);
  if (FAILED(hr)) return hr;
  const UINT nFromWidth = WidthOf(SourceRect), nFromHeight = HeightOf(SourceRect);
  const UINT nWidth = WidthOf(DestRect), nHeight = HeightOf(DestRect);
  std::vector<DWORD> To(static_cast<size_t>(nWidth) * nHeight);
  for (UINT y = 0; y < nHeight; ++y) {
    // Samples at the centre of each destination row: for 4 source rows into 2, y=0 gives 1·4/4=1
    // and y=1 gives 3·4/4=3; for 2 into 4, rows map to 0,0,1,1. The result stays below
    // nFromHeight, and 64-bit math prevents overflow.
    const UINT ys = static_cast<UINT>((uint64_t{y} * 2 + 1) * nFromHeight / (uint64_t{nHeight} * 2));
    for (UINT x = 0; x < nWidth; ++x) {
      const UINT xs = static_cast<UINT>((uint64_t{x} * 2 + 1) * nFromWidth / (uint64_t{nWidth} * 2));
      To[static_cast<size_t>(y) * nWidth + x] = From[static_cast<size_t>(ys) * nFromWidth + xs];
    }
  }
  return WriteArgb(pDest, DestRect, DestFormat, To.data());
}

}  // namespace

HRESULT GLDevice9::CreateTexture(UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                 IDirect3DTexture9** ppTexture, HANDLE* pSharedHandle) {
  // Shared handles and render-target or depth-stencil textures are not offered; the out pointer is
  // nulled when given.
  if (pSharedHandle || (Usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL))) {
    if (ppTexture) *ppTexture = nullptr;
    return D3DERR_NOTAVAILABLE;
  }
  return GLTexture9::Create(*this, Width, Height, Levels, Usage, Format, Pool, ppTexture);
}

HRESULT GLDevice9::CreateVertexBuffer(UINT Length, DWORD Usage, DWORD FVF, D3DPOOL Pool,
                                      IDirect3DVertexBuffer9** ppVertexBuffer, HANDLE* pSharedHandle) {
  // Zero length, the scratch pool and shared handles are refused.
  if (!ppVertexBuffer || pSharedHandle || Length == 0 || Pool == D3DPOOL_SCRATCH) return D3DERR_INVALIDCALL;
  const D3DVERTEXBUFFER_DESC Desc{D3DFMT_VERTEXDATA, D3DRTYPE_VERTEXBUFFER, Usage, Pool, Length, FVF};
  return NewBuffer<GLVertexBuffer9>(*this, Desc, ppVertexBuffer);
}

HRESULT GLDevice9::CreateIndexBuffer(UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                     IDirect3DIndexBuffer9** ppIndexBuffer, HANDLE* pSharedHandle) {
  if (!ppIndexBuffer || pSharedHandle || Length == 0 || Pool == D3DPOOL_SCRATCH ||
      (Format != D3DFMT_INDEX16 && Format != D3DFMT_INDEX32)) {
    return D3DERR_INVALIDCALL;
  }
  const D3DINDEXBUFFER_DESC Desc{Format, D3DRTYPE_INDEXBUFFER, Usage, Pool, Length};
  return NewBuffer<GLIndexBuffer9>(*this, Desc, ppIndexBuffer);
}

HRESULT GLDevice9::CreateRenderTarget(UINT, UINT, D3DFORMAT, D3DMULTISAMPLE_TYPE, DWORD, BOOL,
                                      IDirect3DSurface9** ppSurface, HANDLE*) {
  if (ppSurface) *ppSurface = nullptr;
  return D3DERR_NOTAVAILABLE;
}

HRESULT GLDevice9::CreateDepthStencilSurface(UINT, UINT, D3DFORMAT, D3DMULTISAMPLE_TYPE, DWORD, BOOL,
                                             IDirect3DSurface9** ppSurface, HANDLE*) {
  if (ppSurface) *ppSurface = nullptr;
  return D3DERR_NOTAVAILABLE;
}

HRESULT GLDevice9::SetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9* pRenderTarget) {
  // Only slot 0 with the back buffer itself succeeds, and it changes nothing since it is always
  // the target; any other surface, including null, fails.
  return RenderTargetIndex == 0 && pRenderTarget == &m_BackBuffer ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT GLDevice9::GetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9** ppRenderTarget) {
  if (!ppRenderTarget || RenderTargetIndex != 0) return D3DERR_INVALIDCALL;
  // A reference is added before handing out the back buffer, so the caller must release it.
  m_BackBuffer.AddRef();
  *ppRenderTarget = &m_BackBuffer;
  return D3D_OK;
}

HRESULT GLDevice9::SetDepthStencilSurface(IDirect3DSurface9* pNewZStencil) {
  // Null is answered with D3DERR_NOTAVAILABLE, any surface with D3DERR_INVALIDCALL; the device's
  // own depth buffer stays in use.
  return pNewZStencil ? D3DERR_INVALIDCALL : D3DERR_NOTAVAILABLE;
}

HRESULT GLDevice9::GetDepthStencilSurface(IDirect3DSurface9** ppZStencilSurface) {
  if (ppZStencilSurface) *ppZStencilSurface = nullptr;
  return D3DERR_NOTFOUND;
}

HRESULT GLDevice9::UpdateSurface(IDirect3DSurface9* pSourceSurface, const RECT* pSourceRect,
                                 IDirect3DSurface9* pDestinationSurface, const POINT* pDestPoint) {
  if (!pSourceSurface || !pDestinationSurface) return D3DERR_INVALIDCALL;
  D3DSURFACE_DESC SourceDesc, DestDesc;
  const RECT SourceWhole = WholeOf(pSourceSurface, SourceDesc);
  WholeOf(pDestinationSurface, DestDesc);
  // A null source rectangle means the whole source. The destination rectangle has the source's
  // size at pDestPoint (default origin): {8,8,24,16} at (100,50) gives {100,50,116,58}.
  const RECT SourceRect = pSourceRect ? *pSourceRect : SourceWhole;
  const POINT At = pDestPoint ? *pDestPoint : POINT{0, 0};
  const RECT DestRect{At.x, At.y, At.x + SourceRect.right - SourceRect.left, At.y + SourceRect.bottom - SourceRect.top};
  // Bytes are copied raw, so formats must match; both rectangles must lie fully inside their
  // surfaces.
  if (SourceDesc.Format != DestDesc.Format || !Inside(SourceRect, SourceDesc) || !Inside(DestRect, DestDesc)) {
    return D3DERR_INVALIDCALL;
  }
  return CopyRaw(pSourceSurface, SourceRect, pDestinationSurface, DestRect, SourceDesc.Format);
}

HRESULT GLDevice9::UpdateTexture(IDirect3DBaseTexture9* pSourceTexture, IDirect3DBaseTexture9* pDestinationTexture) {
  // Only 2D textures qualify; other texture kinds fail the cast and are refused.
  auto* pSource = dynamic_cast<IDirect3DTexture9*>(pSourceTexture);
  auto* pDest = dynamic_cast<IDirect3DTexture9*>(pDestinationTexture);
  if (!pSource || !pDest) return D3DERR_INVALIDCALL;
  D3DSURFACE_DESC SourceDesc, DestDesc;
  pSource->GetLevelDesc(0, &SourceDesc);
  pDest->GetLevelDesc(0, &DestDesc);
  // Only the top levels are compared; the count copied is the smaller level count, so 5 levels
  // onto 3 copy levels 0 to 2.
  if (SourceDesc.Format != DestDesc.Format || SourceDesc.Width != DestDesc.Width || SourceDesc.Height != DestDesc.Height) {
    return D3DERR_INVALIDCALL;
  }
  const UINT nLevels = std::min(pSource->GetLevelCount(), pDest->GetLevelCount());
  for (UINT nLevel = 0; nLevel < nLevels; ++nLevel) {
    IDirect3DSurface9* pFrom = nullptr;
    IDirect3DSurface9* pTo = nullptr;
    pSource->GetSurfaceLevel(nLevel, &pFrom);
    pDest->GetSurfaceLevel(nLevel, &pTo);
    // Each level goes through UpdateSurface with whole rectangles; the first failure stops the
    // loop, leaving earlier levels already copied.
    const HRESULT hr = UpdateSurface(pFrom, nullptr, pTo, nullptr);
    pFrom->Release();
    pTo->Release();
    if (FAILED(hr)) return hr;
  }
  return D3D_OK;
}

HRESULT GLDevice9::GetRenderTargetData(IDirect3DSurface9* pRenderTarget, IDirect3DSurface9* pDestSurface) {
  // Only the back buffer is accepted. Sizes must match but formats may differ: CopyScaled with
  // equal rectangles maps pixels one to one and converts through A8R8G8B8.
  if (pRenderTarget != &m_BackBuffer || !pDestSurface) return D3DERR_INVALIDCALL;
  D3DSURFACE_DESC SourceDesc, DestDesc;
  const RECT Whole = WholeOf(pRenderTarget, SourceDesc);
  WholeOf(pDestSurface, DestDesc);
  if (SourceDesc.Width != DestDesc.Width || SourceDesc.Height != DestDesc.Height) return D3DERR_INVALIDCALL;
  return CopyScaled(pRenderTarget, Whole, SourceDesc.Format, pDestSurface, Whole, DestDesc.Format);
}

HRESULT GLDevice9::GetFrontBufferData(UINT iSwapChain, IDirect3DSurface9* pDestSurface) {
  if (iSwapChain != 0) return D3DERR_INVALIDCALL;
  // The front buffer is read from the back buffer.
  return GetRenderTargetData(&m_BackBuffer, pDestSurface);
}

HRESULT GLDevice9::StretchRect(IDirect3DSurface9* pSourceSurface, const RECT* pSourceRect,
                               IDirect3DSurface9* pDestSurface, const RECT* pDestRect, D3DTEXTUREFILTERTYPE) {
  if (!pSourceSurface || !pDestSurface) return D3DERR_INVALIDCALL;
  D3DSURFACE_DESC SourceDesc, DestDesc;
  const RECT SourceWhole = WholeOf(pSourceSurface, SourceDesc);
  const RECT DestWhole = WholeOf(pDestSurface, DestDesc);
  const RECT SourceRect = pSourceRect ? *pSourceRect : SourceWhole;
  const RECT DestRect = pDestRect ? *pDestRect : DestWhole;
  // Rectangles may differ in size; the filter argument is ignored and nearest sampling is used,
  // converting formats through A8R8G8B8.
  if (!Inside(SourceRect, SourceDesc) || !Inside(DestRect, DestDesc)) return D3DERR_INVALIDCALL;
  return CopyScaled(pSourceSurface, SourceRect, SourceDesc.Format, pDestSurface, DestRect, DestDesc.Format);
}

HRESULT GLDevice9::ColorFill(IDirect3DSurface9* pSurface, const RECT* pRect, D3DCOLOR color) {
  if (!pSurface) return D3DERR_INVALIDCALL;
  D3DSURFACE_DESC Desc;
  const RECT Whole = WholeOf(pSurface, Desc);
  const RECT Rect = pRect ? *pRect : Whole;
  if (!Inside(Rect, Desc)) return D3DERR_INVALIDCALL;
  // The colour is an A8R8G8B8 value converted by WriteArgb into the surface format; formats it
  // cannot convert make the fill fail.
  const std::vector<DWORD> Pixels(static_cast<size_t>(WidthOf(Rect)) * HeightOf(Rect), color);
  return WriteArgb(pSurface, Rect, Desc.Format, Pixels.data());
}
