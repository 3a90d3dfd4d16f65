// The resource manager of flat images.  An image is cut into square tiles; tiles with a visible
// pixel are copied, each with a one-texel border, into free slots of large shared textures (the
// texture buffers), and the image becomes a list of textured quads.  Every buffer keeps a one-bit
// colour-key mask for hit tests by pixel.
#pragma once

#include "GameProgram/Common/XC_PtrArrayList.h"
#include "GameProgram/Resource/PackFile/XI_PackFile.h"
#include "GameProgram/Resource/XC_2DTexture.h"
#include "GameProgram/Resource/XC_2DTexturePacker.h"
#include "GameProgram/Resource/XC_ResourceManager.h"
#include "Platform/Direct3D9/D3D9.h"
#include "Platform/D3DX/D3DX9Tex.h"

struct XS_2DTextureBuffer {
  XS_2DTextureBuffer();
  // Releases the texture and frees the two arrays.
  virtual ~XS_2DTextureBuffer();
  XS_2DTextureBuffer(const XS_2DTextureBuffer&) = delete;
  XS_2DTextureBuffer& operator=(const XS_2DTextureBuffer&) = delete;

  LPDIRECT3DTEXTURE9 pTexture;
  DWORD* pSlotStateList;  // 0 free, 1 used
  DWORD dwFreeSlotCount;
  D3DFORMAT Format;
  BYTE* pColorKeyBuffer;  // 1 = transparent texel, least significant bit first
  DWORD dwColorKeyBufferSize;
};

class XC_2DTextureManager : public XC_ResourceManager {
public:
  XC_2DTextureManager();
  // Finishes what Fini has not.
  ~XC_2DTextureManager() override;

  // Both widths round up to powers of two; a texture above 1024 or a slot wider than it fails.
  virtual HRESULT Init(XI_PackFile* pPackFile, DWORD dwTextureWidth, DWORD dwSlotWidth, BOOL bIsUse32bitMode);
  virtual HRESULT Fini();
  // One reference for the caller; "error.bmp" when the name cannot be had.
  virtual XC_2DTexture* Get2DTexture(const char* szFileName);
  virtual HRESULT Create2DTexture(const char* szResourceName, XC_Resource** ppResourceObj);
  // Gives the image's slots back; buffers stay allocated when they empty.
  virtual HRESULT Delete2DTexture(XC_Resource* pResourceObj);
  HRESULT CreateObjct(const char* szResourceName, XC_Resource** ppResourceObj) override {
    return Create2DTexture(szResourceName, ppResourceObj);
  }
  HRESULT DeleteResource(XC_Resource* pResourceObj) override { return Delete2DTexture(pResourceObj); }

  // The first buffer of the format with dwLoadCount free slots, or a new one.
  virtual HRESULT _FindTextureBufferUsability(DWORD dwLoadCount, D3DFORMAT Format, DWORD& dwTextureBufferID);
  virtual HRESULT NewTextureBuffer(D3DFORMAT Format);
  // Null past the end.
  virtual XS_2DTextureBuffer* GetTextureBuffer(DWORD dwIndex);
  DWORD GetTextureBufferCount() const { return m_PAL_2DTextureBuffer.Count(); }
  // Deletes empty buffers from the front until only dwKeepCount buffers would be left.
  virtual HRESULT ReleaseEmptyBuffers(DWORD dwKeepCount);
  // Debug view: the whole buffer texture on screen.
  virtual HRESULT RenderTextureBuffer(DWORD dwIndex);

  // The key bit under texture coordinates of the buffer.
  bool IsTexelVisible(const XS_2DTextureBuffer* pTextureBuffer, float fU, float fV) const;
  const XC_2DTexturePacker& GetPacker() const { return m_Packer; }

private:
  static constexpr DWORD XD_ScratchSizeCount = 5;  // 64, 128, 256, 512, 1024

  HRESULT _LoadImageA8R8G8B8(const void* pSrcData, UINT uSrcDataSize, const D3DXIMAGE_INFO& Info,
                             XS_2DTextureInfo** ppHead);
  HRESULT _LoadImageA1R5G5B5(const void* pSrcData, UINT uSrcDataSize, const D3DXIMAGE_INFO& Info,
                             XS_2DTextureInfo** ppHead);
  // A failure gives back every slot taken and leaves nothing locked.
  HRESULT _LoadImage(D3DFORMAT Format, const void* pSrcData, UINT uSrcDataSize, const D3DXIMAGE_INFO& Info,
                     XS_2DTextureInfo** ppHead);
  HRESULT _PackImage(const XS_2DImagePixels& Image, D3DFORMAT Format, XS_2DTextureInfo** ppHead);
  HRESULT _BuildRun(const XS_2DImagePixels& Image, D3DFORMAT Format, DWORD dwLoadCount, DWORD& dwImageSlotIdx,
                    XS_2DTextureInfo* p2DTextureInfo);
  HRESULT _PlaceTiles(const XS_2DImagePixels& Image, DWORD dwLoadCount, DWORD& dwImageSlotIdx,
                      XS_2DTextureInfo* p2DTextureInfo, const D3DLOCKED_RECT& sTextureRect, VERTEX_XYZ_TEX1* pVertices);
  // Lowest free slot of the buffer, now used.
  DWORD _TakeFreeSlot(XS_2DTextureBuffer* pTextureBuffer);
  // Gives each run's slots back and frees the runs.
  void _FreeTextureInfoChain(XS_2DTextureInfo* p2DTextureInfo);
  // The smallest scratch surface of the format holding the image; null above 1024.
  IDirect3DSurface9* _PickScratchSurface(D3DFORMAT Format, UINT uWidth, UINT uHeight);
  void _ReleaseScratchSurfaces();
  void _DeleteTextureBuffers();

  XC_PtrArrayList<XS_2DTextureBuffer> m_PAL_2DTextureBuffer;
  XI_PackFile* m_pPackFile;
  XC_2DTexturePacker m_Packer;
  DWORD m_dwImageSlotCountX;
  DWORD m_dwImageSlotCountY;
  DWORD m_dwImageSlotCount;
  DWORD m_dwLoadSlotCount;
  DWORD* m_bImageSlotStateList;
  BOOL m_bIsUse32bitMode;
  // The scratch surfaces 64 to 1024 square, A8R8G8B8 and A1R5G5B5.
  IDirect3DSurface9* m_pSurface32[XD_ScratchSizeCount];
  IDirect3DSurface9* m_pSurface16[XD_ScratchSizeCount];
};

extern XC_2DTextureManager* g_p2DTextureManager;
