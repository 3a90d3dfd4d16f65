/*
 * Keeps every mip level's pixels in a memory array that LockRect hands out directly. A writing
 * lock's UnlockRect marks the level written and dirty and takes a new serial. BindForDrawing
 * creates the GL texture on first use, uploads dirty unlocked levels, and caps GL's max level at
 * the last of the levels written in order from the top. Each level owns its surface object, whose
 * references go to the texture.
 */
#include "Platform/Direct3D9/GLTexture9.h"

#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>

#include <algorithm>

#include "Platform/Direct3D9/GLDevice9.h"
#include "Platform/D3DX/ImagePixelFormat.h"

namespace {

// One counter is shared by all textures and starts at 1, so serials stay distinct until the
// unsigned value wraps.
unsigned int NextSerial() {
  static unsigned int s_nSerial = 0;
  return ++s_nSerial;
}

// Counts halvings of the longer side. For 256 x 64, 256 halves eight times down to 1, giving 9
// levels.
UINT FullChain(UINT nWidth, UINT nHeight) {
  UINT nLevels = 1;
  for (UINT nSide = std::max(nWidth, nHeight); nSide > 1; nSide /= 2) ++nLevels;
  return nLevels;
}

}  // namespace

HRESULT GLTexture9::Create(GLDevice9& Device, UINT nWidth, UINT nHeight, UINT nLevels, DWORD dwUsage,
                           D3DFORMAT Format, D3DPOOL Pool, IDirect3DTexture9** ppTexture) {
  if (!ppTexture) return D3DERR_INVALIDCALL;
  *ppTexture = nullptr;
  GLTextureFormat GLFormat;
  if (nWidth == 0 || nHeight == 0 || nWidth > 4096 || nHeight > 4096 || !GLTextureFormat::Lookup(Format, GLFormat) ||
      Pool == D3DPOOL_SCRATCH) {
    return D3DERR_INVALIDCALL;
  }
  if (GLFormat.bCompressed && (nWidth % 4 != 0 || nHeight % 4 != 0)) return D3DERR_INVALIDCALL;
  const UINT nFull = FullChain(nWidth, nHeight);
  // A request of 0 levels, or more than the chain holds, gets the full chain: 256 x 64 asked for
  // 12 makes 9.
  const UINT nMade = (nLevels == 0 || nLevels > nFull) ? nFull : nLevels;
  const D3DSURFACE_DESC Desc{Format, D3DRTYPE_SURFACE, dwUsage, Pool, D3DMULTISAMPLE_NONE, 0, nWidth, nHeight};
  *ppTexture = new GLTexture9(Device, Desc, GLFormat, nMade);
  return D3D_OK;
}

GLTexture9::GLTexture9(GLDevice9& Device, const D3DSURFACE_DESC& Desc, const GLTextureFormat& GLFormat, UINT nLevels)
    : GLResource9(&Device), m_Device(Device), m_Desc(Desc), m_GLFormat(GLFormat), m_Levels(nLevels), m_nSerial(NextSerial()) {
  for (UINT i = 0; i < nLevels; ++i) {
    Level& L = m_Levels[i];
    // Each level shifts the side and floors it at 1. Level 7 of 256 x 64 is 2 x 1.
    L.nWidth = std::max(Desc.Width >> i, 1u);
    L.nHeight = std::max(Desc.Height >> i, 1u);
    L.nPitch = ImagePixelFormat::RowBytes(Desc.Format, L.nWidth);
    // Pitch and row count come from the format, so a compressed level stores rows of blocks.
    // Pixels start zeroed.
    L.Bits.assign(static_cast<size_t>(L.nPitch) * ImagePixelFormat::RowCount(Desc.Format, L.nHeight), 0);
    L.pSurface = std::make_unique<GLTextureSurface9>(*this, i);
  }
  // Matched by the -1 in the destructor for the same pool.
  m_Device.CountResource(Desc.Pool, 1);
}

GLTexture9::~GLTexture9() {
  // The GL texture is deleted only if it was made and the device's context can be made current.
  if (m_nTexture != 0 && m_Device.MakeContextCurrent()) glDeleteTextures(1, &m_nTexture);
  m_Device.CountResource(m_Desc.Pool, -1);
}

DWORD GLTexture9::SetLOD(DWORD LODNew) {
  const DWORD dwOld = m_dwLOD;
  // Only managed textures keep a LOD, clamped to the last level. Other pools leave it at 0 but
  // still return the old value.
  if (m_Desc.Pool == D3DPOOL_MANAGED) m_dwLOD = std::min<DWORD>(LODNew, GetLevelCount() - 1);
  return dwOld;
}

HRESULT GLTexture9::SetAutoGenFilterType(D3DTEXTUREFILTERTYPE FilterType) {
  if (FilterType == D3DTEXF_NONE) return D3DERR_INVALIDCALL;
  m_AutoGenFilter = FilterType;
  return D3D_OK;
}

HRESULT GLTexture9::GetLevelDesc(UINT nLevel, D3DSURFACE_DESC* pDesc) {
  if (!pDesc || nLevel >= m_Levels.size()) return D3DERR_INVALIDCALL;
  *pDesc = m_Desc;
  pDesc->Width = m_Levels[nLevel].nWidth;
  pDesc->Height = m_Levels[nLevel].nHeight;
  return D3D_OK;
}

HRESULT GLTexture9::GetSurfaceLevel(UINT nLevel, IDirect3DSurface9** ppSurfaceLevel) {
  if (!ppSurfaceLevel || nLevel >= m_Levels.size()) return D3DERR_INVALIDCALL;
  *ppSurfaceLevel = m_Levels[nLevel].pSurface.get();
  // The level surface shares the texture's count, so the reference the caller receives is added on
  // the texture.
  AddRef();
  return D3D_OK;
}

HRESULT GLTexture9::LockRect(UINT nLevel, D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD dwFlags) {
  // A level can be locked only once at a time; different levels may be locked together.
  if (!pLockedRect || nLevel >= m_Levels.size() || m_Levels[nLevel].bLocked) return D3DERR_INVALIDCALL;
  Level& L = m_Levels[nLevel];
  const RECT Whole{0, 0, static_cast<LONG>(L.nWidth), static_cast<LONG>(L.nHeight)};
  const RECT Area = pRect ? *pRect : Whole;
  if (Area.left < 0 || Area.top < 0 || Area.right > Whole.right || Area.bottom > Whole.bottom ||
      Area.left >= Area.right || Area.top >= Area.bottom) {
    return D3DERR_INVALIDCALL;
  }
  size_t uOffset;
  if (m_GLFormat.bCompressed) {
    // Compressed levels lock whole 4 x 4 blocks.
    if (Area.left % 4 != 0 || Area.top % 4 != 0) return D3DERR_INVALIDCALL;
    // Offsets count whole blocks: a rectangle at (8, 4) starts at block row 1, block column 2.
    uOffset = static_cast<size_t>(Area.top / 4) * L.nPitch +
              static_cast<size_t>(Area.left / 4) * ImagePixelFormat::BytesPerBlock(m_Desc.Format);
  } else {
    uOffset = static_cast<size_t>(Area.top) * L.nPitch +
              static_cast<size_t>(Area.left) * ImagePixelFormat::BytesPerPixel(m_Desc.Format);
  }
  pLockedRect->Pitch = static_cast<INT>(L.nPitch);
  pLockedRect->pBits = L.Bits.data() + uOffset;
  L.bLocked = true;
  // A read-only lock leaves the level clean when it is unlocked.
  L.bLockWrites = !(dwFlags & D3DLOCK_READONLY);
  return D3D_OK;
}

HRESULT GLTexture9::UnlockRect(UINT nLevel) {
  if (nLevel >= m_Levels.size() || !m_Levels[nLevel].bLocked) return D3DERR_INVALIDCALL;
  Level& L = m_Levels[nLevel];
  L.bLocked = false;
  if (L.bLockWrites) {
    L.bWritten = true;
    L.bDirty = true;
    m_nSerial = NextSerial();
  }
  return D3D_OK;
}

HRESULT GLTexture9::AddDirtyRect(const RECT*) {
  // The rectangle is ignored and only level 0 is marked. Nothing is set written, so the sampled
  // levels do not change.
  m_Levels[0].bDirty = true;
  m_nSerial = NextSerial();
  return D3D_OK;
}

UINT GLTexture9::SampledLevels() const {
  UINT nCount = 1;
  while (nCount < m_Levels.size() && m_Levels[nCount].bWritten) ++nCount;
  return nCount;
}

void GLTexture9::Upload(UINT nLevel) {
  Level& L = m_Levels[nLevel];
  const GLint nLevelGL = static_cast<GLint>(nLevel);
  const GLsizei nWidth = static_cast<GLsizei>(L.nWidth);
  const GLsizei nHeight = static_cast<GLsizei>(L.nHeight);
  // Unpack state belongs to the context, so it is reset here. Alignment 1 lets rows of any width
  // be read without padding.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  if (m_GLFormat.bCompressed) {
    glCompressedTexImage2D(GL_TEXTURE_2D, nLevelGL, m_GLFormat.nInternalFormat, nWidth, nHeight, 0,
                           static_cast<GLsizei>(L.Bits.size()), L.Bits.data());
  } else if (m_GLFormat.bConvert) {
    // Converted formats go to GL as one ARGB DWORD per pixel, each row read from the level's
    // pitch.
    std::vector<DWORD> Argb(static_cast<size_t>(L.nWidth) * L.nHeight);
    for (UINT y = 0; y < L.nHeight; ++y) {
      ImagePixelFormat::ReadRow(m_Desc.Format, L.Bits.data() + static_cast<size_t>(y) * L.nPitch, L.nWidth,
                                Argb.data() + static_cast<size_t>(y) * L.nWidth);
    }
    glTexImage2D(GL_TEXTURE_2D, nLevelGL, static_cast<GLint>(m_GLFormat.nInternalFormat), nWidth, nHeight, 0,
                 m_GLFormat.nFormat, m_GLFormat.nType, Argb.data());
  } else {
    glTexImage2D(GL_TEXTURE_2D, nLevelGL, static_cast<GLint>(m_GLFormat.nInternalFormat), nWidth, nHeight, 0,
                 m_GLFormat.nFormat, m_GLFormat.nType, L.Bits.data());
  }
  L.bDirty = false;
}

void GLTexture9::BindForDrawing() {
  const bool bNew = m_nTexture == 0;
  if (bNew) glGenTextures(1, &m_nTexture);
  glBindTexture(GL_TEXTURE_2D, m_nTexture);
  bool bUploaded = false;
  for (UINT i = 0; i < m_Levels.size(); ++i) {
    // Locked levels stay dirty and are uploaded on a later bind after their unlock.
    if (m_Levels[i].bDirty && !m_Levels[i].bLocked) {
      Upload(i);
      bUploaded = true;
    }
  }
  // Without an upload, an existing texture keeps its level range.
  if (!bUploaded && !bNew) return;
  const UINT nTop = SampledLevels() - 1;
  // With only the top written, nTop is 0, so GL samples level 0 alone even when the chain exists.
  // The initial 0xFFFFFFFF makes the first pass set the range.
  if (nTop != m_nUploadedTopLevel) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(nTop));
    m_nUploadedTopLevel = nTop;
  }
}
