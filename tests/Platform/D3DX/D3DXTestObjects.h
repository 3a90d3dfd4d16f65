// Surfaces and textures kept in plain memory, for tests of the D3DX functions without a device.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Direct3D9/D3D9.h"
#include "Platform/D3DX/ImagePixelFormat.h"

namespace D3DXTest {

// Counts its own references like any COM object; never deletes itself (the test owns it).
template <class Interface>
class Unowned : public Interface {
public:
  // QueryInterface refuses every interface and clears the output, so D3DX code under test cannot
  // reach other interfaces through it.
  HRESULT QueryInterface(REFIID, void** ppvObject) override {
    *ppvObject = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++m_nReferences; }
  // Release only counts down. A test can compare References() before and after a call to see
  // whether the code balanced its AddRef and Release.
  ULONG Release() override { return --m_nReferences; }
  HRESULT GetDevice(IDirect3DDevice9** ppDevice) override {
    *ppDevice = nullptr;
    return D3DERR_INVALIDCALL;
  }
  DWORD SetPriority(DWORD) override { return 0; }
  DWORD GetPriority() override { return 0; }
  void PreLoad() override {}
  ULONG References() const { return m_nReferences; }

private:
  // Starts at one, for the reference the test itself holds.
  ULONG m_nReferences = 1;
};

// A surface whose pixels live in a byte vector, with no device behind it. Locks are tracked so a
// test can see whether a call left the surface locked.
class MemorySurface : public Unowned<IDirect3DSurface9> {
public:
  MemorySurface(UINT uWidth, UINT uHeight, D3DFORMAT Format, DWORD dwFill = 0xCDCDCDCD)
      : m_Desc{Format, D3DRTYPE_SURFACE, 0, D3DPOOL_SCRATCH, D3DMULTISAMPLE_NONE, 0, uWidth, uHeight},
        m_nPitch(static_cast<INT>(ImagePixelFormat::IsBlockCompressed(Format) ? ImagePixelFormat::RowBytes(Format, uWidth)
                                                                              : uWidth * ImagePixelFormat::BytesPerPixel(Format))),
        m_Bits(static_cast<size_t>(m_nPitch) * (ImagePixelFormat::IsBlockCompressed(Format) ? ImagePixelFormat::RowCount(Format, uHeight) : uHeight)) {
    // The four bytes of dwFill repeat lowest first, so byte i takes bits 8*(i%4); for example i =
    // 5 takes bits 8 to 15.
    for (size_t i = 0; i < m_Bits.size(); ++i) m_Bits[i] = static_cast<BYTE>(dwFill >> (8 * (i % 4)));
  }

  D3DRESOURCETYPE GetType() override { return D3DRTYPE_SURFACE; }
  HRESULT GetContainer(REFIID, void** ppContainer) override {
    *ppContainer = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT GetDesc(D3DSURFACE_DESC* pDesc) override {
    *pDesc = m_Desc;
    return D3D_OK;
  }
  HRESULT LockRect(D3DLOCKED_RECT* pLocked, const RECT* pRect, DWORD) override {
    // Only one lock may be open at a time; a second LockRect before UnlockRect returns
    // D3DERR_INVALIDCALL. The lock flags are ignored.
    if (m_bLocked) return D3DERR_INVALIDCALL;
    m_bLocked = true;
    const UINT uBytes = ImagePixelFormat::BytesPerPixel(m_Desc.Format);
    // The offset is top times pitch plus left times bytes per pixel. For an A8R8G8B8 surface 4
    // wide (pitch 16), a rect at left 1, top 2 starts at byte 36.
    const size_t nOffset = pRect ? static_cast<size_t>(pRect->top) * m_nPitch + static_cast<size_t>(pRect->left) * uBytes : 0;
    pLocked->Pitch = m_nPitch;
    pLocked->pBits = m_Bits.data() + nOffset;
    return D3D_OK;
  }
  HRESULT UnlockRect() override {
    if (!m_bLocked) return D3DERR_INVALIDCALL;
    m_bLocked = false;
    return D3D_OK;
  }

  // A pixel as A8R8G8B8.
  DWORD Argb(UINT x, UINT y) const {
    // Reads straight from the buffer at row y times pitch plus x times pixel size, whether or not
    // the surface is locked.
    return ImagePixelFormat::ReadArgb(m_Desc.Format, m_Bits.data() + static_cast<size_t>(y) * m_nPitch +
                                                         x * ImagePixelFormat::BytesPerPixel(m_Desc.Format));
  }
  const std::vector<BYTE>& Bits() const { return m_Bits; }
  bool IsLocked() const { return m_bLocked; }

private:
  D3DSURFACE_DESC m_Desc;
  INT m_nPitch;
  std::vector<BYTE> m_Bits;
  bool m_bLocked = false;
};

// A texture whose levels are separately owned MemorySurface objects, each filled with the
// surface's default pattern.
class MemoryTexture : public Unowned<IDirect3DTexture9> {
public:
  MemoryTexture(UINT uWidth, UINT uHeight, UINT uLevels, D3DFORMAT Format) {
    for (UINT i = 0; i < uLevels; ++i) {
      m_Levels.push_back(std::make_unique<MemorySurface>(uWidth, uHeight, Format));
      // Each level halves both sides and never goes below 1, so 8x2 with four levels gives 8x2,
      // 4x1, 2x1 and 1x1.
      uWidth = uWidth > 1 ? uWidth / 2 : 1;
      uHeight = uHeight > 1 ? uHeight / 2 : 1;
    }
  }

  D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }
  DWORD SetLOD(DWORD) override { return 0; }
  DWORD GetLOD() override { return 0; }
  DWORD GetLevelCount() override { return static_cast<DWORD>(m_Levels.size()); }
  HRESULT SetAutoGenFilterType(D3DTEXTUREFILTERTYPE) override { return D3D_OK; }
  D3DTEXTUREFILTERTYPE GetAutoGenFilterType() override { return static_cast<D3DTEXTUREFILTERTYPE>(0); }
  void GenerateMipSubLevels() override {}
  HRESULT GetLevelDesc(UINT uLevel, D3DSURFACE_DESC* pDesc) override {
    return uLevel < m_Levels.size() ? m_Levels[uLevel]->GetDesc(pDesc) : D3DERR_INVALIDCALL;
  }
  HRESULT GetSurfaceLevel(UINT uLevel, IDirect3DSurface9** ppSurface) override {
    if (uLevel >= m_Levels.size()) return D3DERR_INVALIDCALL;
    *ppSurface = m_Levels[uLevel].get();
    (*ppSurface)->AddRef();
    return D3D_OK;
  }
  HRESULT LockRect(UINT uLevel, D3DLOCKED_RECT* pLocked, const RECT* pRect, DWORD dwFlags) override {
    // Locking and unlocking forward to the level's surface. A level past the end returns
    // D3DERR_INVALIDCALL.
    return uLevel < m_Levels.size() ? m_Levels[uLevel]->LockRect(pLocked, pRect, dwFlags) : D3DERR_INVALIDCALL;
  }
  HRESULT UnlockRect(UINT uLevel) override {
    return uLevel < m_Levels.size() ? m_Levels[uLevel]->UnlockRect() : D3DERR_INVALIDCALL;
  }
  HRESULT AddDirtyRect(const RECT*) override { return D3D_OK; }

  // Gives a test direct access to a level's bits and lock state.
  MemorySurface& Level(UINT uLevel) { return *m_Levels[uLevel]; }

private:
  std::vector<std::unique_ptr<MemorySurface>> m_Levels;
};

}  // namespace D3DXTest
