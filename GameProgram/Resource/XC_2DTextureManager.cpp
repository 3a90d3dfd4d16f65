/*
 * Loads images from the pack file into shared texture buffers and frees them again.
 * Create2DTexture decodes a file into a scratch surface of the chosen format and marks the tiles
 * holding a visible pixel. It then splits those tiles into runs no larger than one buffer; each
 * run finds or creates a buffer with enough free slots, takes slots lowest first, copies its tiles
 * in and writes their quads. The image tile counts and the tile state list are members reused by
 * every load. Init must precede loading, and Fini frees images before the buffers their runs point
 * into.
 */
#include "GameProgram/Resource/XC_2DTextureManager.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/D3DCommon/XF_D3DCommon.h"

XC_2DTextureManager* g_p2DTextureManager = nullptr;

namespace {

// Smallest first, so the first side that fits both dimensions is the smallest usable surface.
constexpr UINT XD_ScratchSides[] = {64, 128, 256, 512, 1024};

}  // namespace

XS_2DTextureBuffer::XS_2DTextureBuffer()
    : pTexture(nullptr),
      pSlotStateList(nullptr),
      dwFreeSlotCount(0),
      Format(D3DFMT_UNKNOWN),
      pColorKeyBuffer(nullptr),
      dwColorKeyBufferSize(0) {}

XS_2DTextureBuffer::~XS_2DTextureBuffer() {
  if (pTexture) pTexture->Release();
  delete[] pSlotStateList;
  delete[] pColorKeyBuffer;
}

XC_2DTextureManager::XC_2DTextureManager()
    : XC_ResourceManager("XC_2DTextureManager"),
      m_pPackFile(nullptr),
      m_dwImageSlotCountX(0),
      m_dwImageSlotCountY(0),
      m_dwImageSlotCount(0),
      m_dwLoadSlotCount(0),
      m_bImageSlotStateList(nullptr),
      m_bIsUse32bitMode(FALSE),
      m_pSurface32{},
      m_pSurface16{} {}

XC_2DTextureManager::~XC_2DTextureManager() { Fini(); }

HRESULT XC_2DTextureManager::Init(XI_PackFile* pPackFile, DWORD dwTextureWidth, DWORD dwSlotWidth,
                                  BOOL bIsUse32bitMode) {
  if (!XC_ASSERT(pPackFile)) return E_FAIL;
  // SetSizes fails before any member changes, so a rejected size leaves the manager as it was.
  if (FAILED(m_Packer.SetSizes(dwTextureWidth, dwSlotWidth))) return E_FAIL;
  m_pPackFile = pPackFile;
  m_bIsUse32bitMode = bIsUse32bitMode;
  // Releasing first lets Init run again without keeping the previous surfaces.
  _ReleaseScratchSurfaces();
  IDirect3DDevice9* pDevice = g_pVar->g_pD3DDevice;
  if (!XC_ASSERT(pDevice)) return E_FAIL;
  for (DWORD i = 0; i < XD_ScratchSizeCount; ++i) {
    const UINT uSide = XD_ScratchSides[i];
    // Scratch surfaces live in system memory and only stage decoded pixels for the CPU; a failed
    // creation is reported but does not fail Init.
    XC_FAILED_REPORT(pDevice->CreateOffscreenPlainSurface( uSide , uSide , D3DFMT_A8R8G8B8 , D3DPOOL_SCRATCH , &m_pSurface32[i] , 0 ));
  }
  for (DWORD i = 0; i < XD_ScratchSizeCount; ++i) {
    const UINT uSide = XD_ScratchSides[i];
    XC_FAILED_REPORT(pDevice->CreateOffscreenPlainSurface( uSide , uSide , D3DFMT_A1R5G5B5 , D3DPOOL_SCRATCH , &m_pSurface16[i] , 0 ));
  }
  delete[] m_bImageSlotStateList;
  // Sized for the most tiles one image may have; a failed allocation is only asserted here, and
  // _LoadImage then refuses every load.
  m_bImageSlotStateList = new (std::nothrow) DWORD[m_Packer.GetImageSlotStateMax()];
  XC_ASSERT(m_bImageSlotStateList);
  m_dwImageSlotCountX = m_dwImageSlotCountY = m_dwImageSlotCount = m_dwLoadSlotCount = 0;
  return S_OK;
}

HRESULT XC_2DTextureManager::Fini() {
  _ReleaseScratchSurfaces();
  // Images go first: deleting them returns their slots and releases their vertex buffers while the
  // buffers their runs point into still exist.
  XC_FAILED_REPORT(DeleteAllResource());
  _DeleteTextureBuffers();
  delete[] m_bImageSlotStateList;
  m_bImageSlotStateList = nullptr;
  return S_OK;
}

void XC_2DTextureManager::_ReleaseScratchSurfaces() {
  for (DWORD i = 0; i < XD_ScratchSizeCount; ++i) {
    if (m_pSurface32[i]) m_pSurface32[i]->Release();
    if (m_pSurface16[i]) m_pSurface16[i]->Release();
    m_pSurface32[i] = m_pSurface16[i] = nullptr;
  }
}

void XC_2DTextureManager::_DeleteTextureBuffers() {
  // Removing from the end means no remaining element shifts.
  while (m_PAL_2DTextureBuffer.Count() > 0) {
    const DWORD dwLast = m_PAL_2DTextureBuffer.Count() - 1;
    delete m_PAL_2DTextureBuffer.GetPtr(dwLast);
    m_PAL_2DTextureBuffer.RemoveAt(dwLast);
  }
}

XC_2DTexture* XC_2DTextureManager::Get2DTexture(const char* szFileName) {
  XC_Resource* pResourceObj = GetResource(szFileName);
  // A missing "error.bmp" fails here once: the placeholder is never asked for again.
  if (!pResourceObj) pResourceObj = GetResource("error.bmp");
  return static_cast<XC_2DTexture*>(pResourceObj);
}

HRESULT XC_2DTextureManager::Create2DTexture(const char* szResourceName, XC_Resource** ppResourceObj) {
  if (!XC_ASSERT(szResourceName) || !XC_ASSERT(m_pPackFile) || !XC_ASSERT(ppResourceObj)) return E_FAIL;
  std::unique_ptr<XS_PackFileData> pFile(m_pPackFile->ReadFile(szResourceName));
  if (!pFile) {
    XC_REPORT(Com_FormatString("XC_2DTextureManager::Create2DTexture\r\n\tLoad \"%s\" Error", szResourceName));
    return E_FAIL;
  }
  D3DXIMAGE_INFO Info;
  if (FAILED(D3DXGetImageInfoFromFileInMemory(pFile->pData, pFile->dwSize, &Info))) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  XS_2DTextureInfo* pHead = nullptr;
  // Sources already in A8R8G8B8, or every source in 32-bit mode, keep 8-bit alpha; the rest are
  // packed as A1R5G5B5 with one alpha bit.
  const HRESULT hr = (Info.Format == D3DFMT_A8R8G8B8 || m_bIsUse32bitMode)
                         ? _LoadImageA8R8G8B8(pFile->pData, pFile->dwSize, Info, &pHead)
                         : _LoadImageA1R5G5B5(pFile->pData, pFile->dwSize, Info, &pHead);
  if (FAILED(hr)) return E_FAIL;
  *ppResourceObj = new XC_2DTexture(static_cast<float>(Info.Width), static_cast<float>(Info.Height), pHead);
  return S_OK;
}

HRESULT XC_2DTextureManager::_LoadImageA8R8G8B8(const void* pSrcData, UINT uSrcDataSize, const D3DXIMAGE_INFO& Info,
                                                XS_2DTextureInfo** ppHead) {
  return _LoadImage(D3DFMT_A8R8G8B8, pSrcData, uSrcDataSize, Info, ppHead);
}

HRESULT XC_2DTextureManager::_LoadImageA1R5G5B5(const void* pSrcData, UINT uSrcDataSize, const D3DXIMAGE_INFO& Info,
                                                XS_2DTextureInfo** ppHead) {
  return _LoadImage(D3DFMT_A1R5G5B5, pSrcData, uSrcDataSize, Info, ppHead);
}

IDirect3DSurface9* XC_2DTextureManager::_PickScratchSurface(D3DFORMAT Format, UINT uWidth, UINT uHeight) {
  IDirect3DSurface9** ppSurfaces = Format == D3DFMT_A8R8G8B8 ? m_pSurface32 : m_pSurface16;
  for (DWORD i = 0; i < XD_ScratchSizeCount; ++i) {
    // Example: a 300 by 100 image skips 64, 128 and 256 and gets the 512 surface.
    if (XD_ScratchSides[i] >= uWidth && XD_ScratchSides[i] >= uHeight) return ppSurfaces[i];
  }
  return nullptr;
}

HRESULT XC_2DTextureManager::_LoadImage(D3DFORMAT Format, const void* pSrcData, UINT uSrcDataSize,
                                        const D3DXIMAGE_INFO& Info, XS_2DTextureInfo** ppHead) {
  const DWORD dwImageWidth = Info.Width, dwImageHeight = Info.Height;
  XC_ASSERT(dwImageWidth > 0);
  XC_ASSERT(dwImageHeight > 0);
  IDirect3DSurface9* pSurface = _PickScratchSurface(Format, dwImageWidth, dwImageHeight);
  if (!pSurface || !m_bImageSlotStateList) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  // With filtering off, the decoded image is not stretched: it starts at the surface's top-left
  // corner, and Image below describes only that corner. Pixels matching the colour-key argument
  // become transparent black, which MarkVisibleTiles treats as invisible.
  XC_FAILED_RETURN(D3DXLoadSurfaceFromFileInMemory( pSurface , 0 , 0 , pSrcData , uSrcDataSize , 0 , (1 << 0) , 0xFF00FF00 , 0 ));
  D3DLOCKED_RECT sSurfaceRect;
  XC_FAILED_RETURN(pSurface->LockRect( &sSurfaceRect , 0 , 0 ));
  // Bytes per pixel follow the surface format: 4 for A8R8G8B8, 2 for A1R5G5B5.
  const XS_2DImagePixels Image = {static_cast<const BYTE*>(sSurfaceRect.pBits), sSurfaceRect.Pitch, dwImageWidth,
                                  dwImageHeight, Format == D3DFMT_A8R8G8B8 ? 4u : 2u};
  *ppHead = nullptr;
  // Runs are linked into *ppHead as they are made, so after a failure the partial chain is still
  // reachable and freed below.
  const HRESULT hr = _PackImage(Image, Format, ppHead);
  pSurface->UnlockRect();
  if (FAILED(hr)) {
    _FreeTextureInfoChain(*ppHead);
    *ppHead = nullptr;
  }
  return hr;
}

HRESULT XC_2DTextureManager::_PackImage(const XS_2DImagePixels& Image, D3DFORMAT Format, XS_2DTextureInfo** ppHead) {
  // Tile counts are kept in members for _PlaceTiles; with 62-texel tiles, a 300 by 100 image has 5
  // by 2 tiles.
  m_dwImageSlotCountX = m_Packer.GetTileCountX(Image.dwWidth);
  m_dwImageSlotCountY = m_Packer.GetTileCountY(Image.dwHeight);
  m_dwImageSlotCount = m_dwImageSlotCountX * m_dwImageSlotCountY;
  // m_bImageSlotStateList holds only GetImageSlotStateMax entries.
  if (!XC_ASSERT(m_dwImageSlotCount <= m_Packer.GetImageSlotStateMax())) return E_FAIL;
  // Only tiles with a visible pixel are counted; fully transparent tiles get neither slot nor
  // quad.
  m_dwLoadSlotCount = m_Packer.MarkVisibleTiles(Image, m_bImageSlotStateList);
  // Shared by all runs of the image, so each run resumes the tile scan where the previous one
  // stopped.
  DWORD dwImageSlotIdx = 0;
  XS_2DTextureInfo** ppTail = ppHead;
  while (m_dwLoadSlotCount > 0) {
    // A run never exceeds one buffer's slot count: 20 visible tiles with 16 slots per buffer make
    // runs of 16 and 4.
    const DWORD dwLoadCount = std::min(m_dwLoadSlotCount, m_Packer.GetTextureSlotCount());
    // Zero-initialised, so a run that fails early has null pointers and a zero slot count when
    // _FreeTextureInfoChain walks it.
    auto* p2DTextureInfo = new XS_2DTextureInfo{};
    *ppTail = p2DTextureInfo;
    ppTail = &p2DTextureInfo->pNext;
    XC_FAILED_RETURN(_BuildRun(Image, Format, dwLoadCount, dwImageSlotIdx, p2DTextureInfo));
    m_dwLoadSlotCount -= dwLoadCount;
  }
  return S_OK;
}

HRESULT XC_2DTextureManager::_BuildRun(const XS_2DImagePixels& Image, D3DFORMAT Format, DWORD dwLoadCount,
                                       DWORD& dwImageSlotIdx, XS_2DTextureInfo* p2DTextureInfo) {
  DWORD dwTextureBufferID = 0;
  const HRESULT hrFind =
      Format == D3DFMT_A8R8G8B8
          ? XC_FAILED_REPORT(_FindTextureBufferUsability( dwLoadCount , D3DFMT_A8R8G8B8 , dwTextureBufferID ))
          : XC_FAILED_REPORT(_FindTextureBufferUsability( dwLoadCount , D3DFMT_A1R5G5B5 , dwTextureBufferID ));
  if (FAILED(hrFind)) return hrFind;
  XS_2DTextureBuffer* pTextureBuffer = m_PAL_2DTextureBuffer.GetPtr(dwTextureBufferID);
  p2DTextureInfo->pTextureBuffer = pTextureBuffer;
  p2DTextureInfo->m_pTexture = pTextureBuffer->pTexture;
  // Sized for the whole run; dwSlotCount tells how many entries are filled.
  p2DTextureInfo->pSlotIndexList = new DWORD[dwLoadCount];
  D3DLOCKED_RECT sTextureRect;
  // Level 0 of the buffer texture is written directly, and it stays locked until the vertex work
  // below is done, whatever its result.
  XC_FAILED_RETURN(p2DTextureInfo->m_pTexture->LockRect( 0, &sTextureRect, 0, 0 ));
  IDirect3DDevice9* pDevice = g_pVar->g_pD3DDevice;
  void* pVertices = nullptr;
  HRESULT hr = XC_FAILED_REPORT(pDevice->CreateVertexBuffer( dwLoadCount * 6 * sizeof(VERTEX_XYZ_TEX1 ), 0, (0x002 | 0x100), D3DPOOL_MANAGED, &p2DTextureInfo->m_pVB, 0));
  if (SUCCEEDED(hr)) hr = XC_FAILED_REPORT(p2DTextureInfo->m_pVB->Lock( 0 , 0 , &pVertices , 0 ));
  if (SUCCEEDED(hr)) {
    // If placing stops partway, dwSlotCount already counts the slots taken, so freeing the chain
    // gives back exactly those.
    hr = _PlaceTiles(Image, dwLoadCount, dwImageSlotIdx, p2DTextureInfo, sTextureRect,
                     static_cast<VERTEX_XYZ_TEX1*>(pVertices));
    p2DTextureInfo->m_pVB->Unlock();
  }
  p2DTextureInfo->m_pTexture->UnlockRect(0);
  return hr;
}

HRESULT XC_2DTextureManager::_PlaceTiles(const XS_2DImagePixels& Image, DWORD dwLoadCount, DWORD& dwImageSlotIdx,
                                         XS_2DTextureInfo* p2DTextureInfo, const D3DLOCKED_RECT& sTextureRect,
                                         VERTEX_XYZ_TEX1* pVertices) {
  XS_2DTextureBuffer* pTextureBuffer = p2DTextureInfo->pTextureBuffer;
  const XS_2DSlotTarget Target = {static_cast<BYTE*>(sTextureRect.pBits), sTextureRect.Pitch,
                                  pTextureBuffer->pColorKeyBuffer};
  // Walks image tiles in row-major order from where the previous run stopped, skipping tiles
  // without a visible pixel, until this run holds dwLoadCount tiles.
  while (p2DTextureInfo->dwSlotCount < dwLoadCount) {
    // Running out of image tiles or buffer slots before the run is full fails the load instead of
    // reading past either list.
    if (!XC_ASSERT(dwImageSlotIdx < m_dwImageSlotCount) || !XC_ASSERT(pTextureBuffer->dwFreeSlotCount > 0)) {
      return E_FAIL;
    }
    if (m_bImageSlotStateList[dwImageSlotIdx]) {
      const DWORD dwSlot = _TakeFreeSlot(pTextureBuffer);
      p2DTextureInfo->pSlotIndexList[p2DTextureInfo->dwSlotCount] = dwSlot;
      // Example: with 5 tiles per row, tile 7 is column 2, row 1.
      const DWORD dwColumn = dwImageSlotIdx % m_dwImageSlotCountX, dwRow = dwImageSlotIdx / m_dwImageSlotCountX;
      // Six vertices per tile, in the same order as pSlotIndexList.
      m_Packer.WriteTileVertices(Image, dwColumn, dwRow, dwSlot,
                                 pVertices + p2DTextureInfo->dwSlotCount * XC_2DTexturePacker::XD_VerticesPerTile);
      m_Packer.CopyTileToSlot(Image, dwColumn, dwRow, dwSlot, Target);
      ++p2DTextureInfo->dwSlotCount;
    }
    ++dwImageSlotIdx;
  }
  return S_OK;
}

DWORD XC_2DTextureManager::_TakeFreeSlot(XS_2DTextureBuffer* pTextureBuffer) {
  DWORD dwSlot = 0;
  while (pTextureBuffer->pSlotStateList[dwSlot] != 0) ++dwSlot;
  pTextureBuffer->pSlotStateList[dwSlot] = 1;
  --pTextureBuffer->dwFreeSlotCount;
  return dwSlot;
}

void XC_2DTextureManager::_FreeTextureInfoChain(XS_2DTextureInfo* p2DTextureInfo) {
  while (p2DTextureInfo) {
    XS_2DTextureInfo* pNext = p2DTextureInfo->pNext;
    XS_2DTextureBuffer* pTextureBuffer = p2DTextureInfo->pTextureBuffer;
    // A run whose buffer was never found has a null pTextureBuffer and no slots, so only the run
    // itself is freed.
    for (DWORD i = 0; pTextureBuffer && i < p2DTextureInfo->dwSlotCount; ++i) {
      const DWORD dwSlotNum = p2DTextureInfo->pSlotIndexList[i];
      if (XC_ASSERT(dwSlotNum < m_Packer.GetTextureSlotCount())) pTextureBuffer->pSlotStateList[dwSlotNum] = 0;
    }
    if (pTextureBuffer) pTextureBuffer->dwFreeSlotCount += p2DTextureInfo->dwSlotCount;
    // Only the run's vertex buffer is released; m_pTexture belongs to the texture buffer.
    if (p2DTextureInfo->m_pVB) p2DTextureInfo->m_pVB->Release();
    delete[] p2DTextureInfo->pSlotIndexList;
    delete p2DTextureInfo;
    p2DTextureInfo = pNext;
  }
}

HRESULT XC_2DTextureManager::Delete2DTexture(XC_Resource* pResourceObj) {
  auto* pTextureObj = dynamic_cast<XC_2DTexture*>(pResourceObj);
  if (!XC_ASSERT(pTextureObj)) return E_FAIL;
  // Slots go back before the texture object is deleted, since the chain is reached through it.
  _FreeTextureInfoChain(pTextureObj->Get2DTextureInfo());
  delete pTextureObj;
  return S_OK;
}

HRESULT XC_2DTextureManager::_FindTextureBufferUsability(DWORD dwLoadCount, D3DFORMAT Format,
                                                         DWORD& dwTextureBufferID) {
  // First fit in list order with a matching format, so 32-bit and 16-bit images never share a
  // buffer.
  for (DWORD i = 0; i < m_PAL_2DTextureBuffer.Count(); ++i) {
    const XS_2DTextureBuffer* pTextureBuffer = m_PAL_2DTextureBuffer.GetPtr(i);
    if (pTextureBuffer->Format == Format && pTextureBuffer->dwFreeSlotCount >= dwLoadCount) {
      dwTextureBufferID = i;
      return S_OK;
    }
  }
  const DWORD dwNeedSlotCount = dwLoadCount;
  // A new buffer has every slot free, so this holds for any run _PackImage makes.
  if (!XC_ASSERT(dwNeedSlotCount <= m_Packer.GetTextureSlotCount())) return E_FAIL;
  if (FAILED(NewTextureBuffer(Format))) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  // New buffers are appended, so the new one has the last index.
  dwTextureBufferID = m_PAL_2DTextureBuffer.Count() - 1;
  return S_OK;
}

HRESULT XC_2DTextureManager::NewTextureBuffer(D3DFORMAT Format) {
  if (Format != D3DFMT_A8R8G8B8 && Format != D3DFMT_A1R5G5B5) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  auto p2DTextureBuffer = std::make_unique<XS_2DTextureBuffer>();
  const DWORD dwSlotCount = m_Packer.GetTextureSlotCount();
  p2DTextureBuffer->Format = Format;
  p2DTextureBuffer->dwFreeSlotCount = dwSlotCount;
  // Value-initialised to 0, so every slot starts free.
  p2DTextureBuffer->pSlotStateList = new DWORD[dwSlotCount]();
  const UINT uSide = m_Packer.GetTextureWidth();
  // A failure returns early, and the unique_ptr destroys the half-made buffer, releasing nothing
  // it does not hold.
  if (FAILED(D3DXCreateTexture(g_pVar->g_pD3DDevice, uSide, uSide, 0, 0, Format, D3DPOOL_MANAGED,
                               &p2DTextureBuffer->pTexture))) {
    XC_REPORT("建造材質錯誤 , 2DTextureManager::NewTextureBuffer");
    return E_FAIL;
  }
  // One key bit per texel of the texture, zeroed so every bit reads visible until tiles are copied
  // in.
  p2DTextureBuffer->dwColorKeyBufferSize = m_Packer.GetColorKeyBufferSize();
  p2DTextureBuffer->pColorKeyBuffer = new (std::nothrow) BYTE[p2DTextureBuffer->dwColorKeyBufferSize]();
  if (!XC_ASSERT(p2DTextureBuffer->pColorKeyBuffer)) return E_FAIL;
  // The list takes ownership only after Add succeeds; on failure the unique_ptr still deletes the
  // buffer.
  XC_FAILED_RETURN(m_PAL_2DTextureBuffer.Add( p2DTextureBuffer.get() ));
  p2DTextureBuffer.release();
  return S_OK;
}

XS_2DTextureBuffer* XC_2DTextureManager::GetTextureBuffer(DWORD dwIndex) { return m_PAL_2DTextureBuffer.GetPtr(dwIndex); }

HRESULT XC_2DTextureManager::ReleaseEmptyBuffers(DWORD dwKeepCount) {
  const DWORD dwCount = m_PAL_2DTextureBuffer.Count();
  // Asking to keep more buffers than exist deletes nothing.
  if (dwKeepCount > dwCount) return S_OK;
  DWORD dwToDelete = dwCount - dwKeepCount;
  // i advances only past buffers in use, because after RemoveAt the next buffer shifts into i.
  // Example: 5 buffers, keep 2, buffers 0, 1 and 3 empty: 0 and 1 are deleted, old 2 is skipped,
  // and deleting old 3 ends the loop with 2 left. Only empty buffers go, so no run points to a
  // deleted one.
  for (DWORD i = 0; i < m_PAL_2DTextureBuffer.Count() && dwToDelete > 0;) {
    XS_2DTextureBuffer* pTextureBuffer = m_PAL_2DTextureBuffer.GetPtr(i);
    if (pTextureBuffer->dwFreeSlotCount != m_Packer.GetTextureSlotCount()) {
      ++i;
      continue;
    }
    delete pTextureBuffer;
    m_PAL_2DTextureBuffer.RemoveAt(i);
    --dwToDelete;
  }
  return S_OK;
}

HRESULT XC_2DTextureManager::RenderTextureBuffer(DWORD dwIndex) {
  XS_2DTextureBuffer* ps2DTextureBuffer = GetTextureBuffer(dwIndex);
  if (!XC_ASSERT(ps2DTextureBuffer)) return E_FAIL;
  LPDIRECT3DTEXTURE9 pTexture = ps2DTextureBuffer->pTexture;
  if (!XC_ASSERT(pTexture)) return E_FAIL;
  return XF_RenderTextureRHW(pTexture);
}

// The coordinates are those of the whole buffer texture, as stored in a run's vertices.
bool XC_2DTextureManager::IsTexelVisible(const XS_2DTextureBuffer* pTextureBuffer, float fU, float fV) const {
  return m_Packer.IsTexelVisible(pTextureBuffer->pColorKeyBuffer, pTextureBuffer->dwColorKeyBufferSize, fU, fV);
}
