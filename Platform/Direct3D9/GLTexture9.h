// A 2-D texture with its levels.  Every level keeps its pixels in memory in the texture's own
// format (LockRect hands them out) and goes to GL when a draw binds the texture after a write.
// Levels never written are never sampled: GL's top level stops before the first of them.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Direct3D9/GLResource9.h"
#include "Platform/Direct3D9/GLTextureFormat.h"
#include "Platform/Direct3D9/GLTextureSurface9.h"

class GLDevice9;

class GLTexture9 : public GLResource9<IDirect3DTexture9> {
public:
  // D3DERR_INVALIDCALL for an empty size, a format the layer cannot make or DXT sides that are
  // not multiples of 4; Levels 0 is the whole chain down to 1 x 1.
  static HRESULT Create(GLDevice9& Device, UINT nWidth, UINT nHeight, UINT nLevels, DWORD dwUsage, D3DFORMAT Format,
                        D3DPOOL Pool, IDirect3DTexture9** ppTexture);

  D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }
  DWORD SetLOD(DWORD LODNew) override;
  DWORD GetLOD() override { return m_dwLOD; }
  DWORD GetLevelCount() override { return static_cast<DWORD>(m_Levels.size()); }
  HRESULT SetAutoGenFilterType(D3DTEXTUREFILTERTYPE FilterType) override;
  D3DTEXTUREFILTERTYPE GetAutoGenFilterType() override { return m_AutoGenFilter; }
  void GenerateMipSubLevels() override {}
  HRESULT GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc) override;
  HRESULT GetSurfaceLevel(UINT Level, IDirect3DSurface9** ppSurfaceLevel) override;
  HRESULT LockRect(UINT Level, D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) override;
  HRESULT UnlockRect(UINT Level) override;
  HRESULT AddDirtyRect(const RECT* pDirtyRect) override;

  // Binds the texture to GL_TEXTURE_2D of the active unit, uploading what was written since.
  void BindForDrawing();
  // Different for every texture and after every write, so a draw can tell it is bound already.
  unsigned int Serial() const { return m_nSerial; }

private:
  struct Level {
    UINT nWidth = 0;
    UINT nHeight = 0;
    UINT nPitch = 0;
    std::vector<BYTE> Bits;
    bool bWritten = false;
    bool bDirty = true;
    bool bLocked = false;
    bool bLockWrites = false;
    std::unique_ptr<GLTextureSurface9> pSurface;
  };

  GLTexture9(GLDevice9& Device, const D3DSURFACE_DESC& Desc, const GLTextureFormat& GLFormat, UINT nLevels);
  ~GLTexture9() override;

  void Upload(UINT nLevel);
  // The levels from the top that have been written, at least one.
  UINT SampledLevels() const;

  GLDevice9& m_Device;
  D3DSURFACE_DESC m_Desc;
  GLTextureFormat m_GLFormat;
  std::vector<Level> m_Levels;
  DWORD m_dwLOD = 0;
  D3DTEXTUREFILTERTYPE m_AutoGenFilter = D3DTEXF_LINEAR;
  unsigned int m_nTexture = 0;
  UINT m_nUploadedTopLevel = 0xFFFFFFFF;
  unsigned int m_nSerial;
};
