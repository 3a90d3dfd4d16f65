/*
 * Builds glyphs on request and caches them by character code. GetWord turns one or two bytes into
 * a code, and an empty slot is filled by MakeWord: it measures the glyph, claims the next cell in
 * the current texture, works out texture coordinates, then draws. Glyphs come from a font file as
 * coverage bytes, or from a GDI font drawn into a 32-bit DIB the size of one texture and copied
 * texel by texel. Initiation comes before CreateFontA, and CreateFontA before GetWord.
 */
#include "ProgramCode/DirectX/D3d/JC_D3DFont.h"

#include <algorithm>
#include <cstring>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Resource/Font/XF_DibSection.h"

namespace {

// Zero and one are refused: 256 passes, 1 and 300 do not.
bool IsPowerOfTwo(DWORD dwValue) { return dwValue >= 2 && (dwValue & (dwValue - 1)) == 0; }

void EndText(char* szText, size_t nSize) { szText[nSize - 1] = 0; }

// Sum of the red, green and blue bytes of a 0xRRGGBB value: 0x808080 gives 384.
DWORD ChannelSum(DWORD dwColor) { return ((dwColor >> 16) & 0xFF) + ((dwColor >> 8) & 0xFF) + (dwColor & 0xFF); }

}  // namespace

JC_D3DFont::JC_D3DFont()
    : m_bInitiated(FALSE),
      m_bCreated(FALSE),
      m_Source(XE_SourceFace),
      m_hMemDC(nullptr),
      m_hDIBSection(nullptr),
      m_pDIBBits(nullptr),
      m_hFont(nullptr),
      m_WordTable(XD_WordTableSize),
      m_nTextureIndex(-1),
      m_pCurrentTexture(nullptr),
      m_dwX(0),
      m_dwY(0),
      m_pWorkSurface(nullptr) {}

JC_D3DFont::~JC_D3DFont() { ReleaseAll(); }

// Returns the object to its just-constructed state, apart from the saved info structures and the
// source. It is called by the destructor, on each Initiation and after a failed one.
void JC_D3DFont::ReleaseAll() {
  for (IDirect3DTexture9* pTexture : m_TextureList) pTexture->Release();
  m_TextureList.clear();
  for (auto& pWord : m_WordTable) pWord.reset();
  if (m_pWorkSurface) m_pWorkSurface->Release();
  m_pWorkSurface = nullptr;
  // The context lets its bitmap and font go before they are deleted.
  if (m_hMemDC) DeleteDC(m_hMemDC);
  if (m_hDIBSection) DeleteObject(m_hDIBSection);
  if (m_hFont) DeleteObject(m_hFont);
  m_hMemDC = nullptr;
  m_hDIBSection = nullptr;
  m_pDIBBits = nullptr;
  m_hFont = nullptr;
  m_FontFile.Close();
  m_nTextureIndex = -1;
  m_pCurrentTexture = nullptr;
  m_dwX = m_dwY = 0;
  m_bInitiated = m_bCreated = FALSE;
}

// Every check runs after ReleaseAll, so a refused call still leaves no textures, glyphs or GDI
// objects, and m_bInitiated FALSE.
HRESULT JC_D3DFont::Initiation(const XS_D3DFontInitiationInfo& Info) {
  ReleaseAll();
  if (!Info.pD3DDevice) return HR_D3DFont_Initiation_NoDevice;
  if (Info.Format != D3DFMT_A8R8G8B8 && Info.Format != D3DFMT_A4R4G4B4) return HR_D3DFont_Initiation_BadFormat;
  if (!IsPowerOfTwo(Info.dwTextureWidth)) return HR_D3DFont_Initiation_BadWidth;
  if (!IsPowerOfTwo(Info.dwTextureHeight)) return HR_D3DFont_Initiation_BadHeight;
  m_InitiationInfo = Info;
  const HRESULT hr = CreateGdiObjects();
  if (FAILED(hr)) {
    ReleaseAll();
    return hr;
  }
  m_bInitiated = TRUE;
  return S_OK;
}

HRESULT JC_D3DFont::CreateGdiObjects() {
  m_hMemDC = CreateCompatibleDC(nullptr);
  if (!m_hMemDC) return HR_D3DFont_Initiation_NoMemoryDC;
  SetMapMode(m_hMemDC, MM_TEXT);
  m_hDIBSection = XF_CreateDibSection32(m_hMemDC, static_cast<LONG>(m_InitiationInfo.dwTextureWidth),
                                        static_cast<LONG>(m_InitiationInfo.dwTextureHeight), &m_pDIBBits);
  if (!m_hDIBSection) return HR_D3DFont_Initiation_NoDIBSection;
  // Starts the whole bitmap at 0, which FaceTexel reads as no coverage.
  std::memset(m_pDIBBits, 0,
              static_cast<size_t>(m_InitiationInfo.dwTextureWidth) * m_InitiationInfo.dwTextureHeight * sizeof(DWORD));
  // Selecting the DIB section makes GDI text drawn on m_hMemDC land in m_pDIBBits.
  SelectObject(m_hMemDC, m_hDIBSection);
  return S_OK;
}

HRESULT JC_D3DFont::CreateFontA(const XS_D3DFontCreateInfo& Info) {
  if (!m_bInitiated) return HR_D3DFont_CreateFont_NotInitiated;
  if (m_bCreated) return HR_D3DFont_CreateFont_AlreadyCreated;
  m_CreateInfo = Info;
  EndText(m_CreateInfo.szFileName, sizeof(m_CreateInfo.szFileName));
  EndText(m_CreateInfo.szFaceName, sizeof(m_CreateInfo.szFaceName));
  // A non-empty file name picks the file as the source; only an empty file name falls back to the
  // face name.
  const HRESULT hr = m_CreateInfo.szFileName[0] ? OpenFontFile() : CreateFaceFont();
  if (FAILED(hr)) return hr;
  m_bCreated = TRUE;
  return S_OK;
}

// Every cell, the first included, must leave the texture's last row and column free.
HRESULT JC_D3DFont::CheckCellSize() const {
  const DWORD dwCell = m_CreateInfo.dwSize;
  // Example: with 256 × 256 textures, a cell of 255 passes, while 256 is refused, as is 0.
  if (dwCell == 0 || dwCell >= m_InitiationInfo.dwTextureWidth || dwCell >= m_InitiationInfo.dwTextureHeight) {
    return HR_D3DFont_CreateFont_CellTooLarge;
  }
  return S_OK;
}

HRESULT JC_D3DFont::CreateFaceFont() {
  if (!m_CreateInfo.szFaceName[0]) return HR_D3DFont_CreateFont_NoSource;
  if (FAILED(CheckCellSize())) return HR_D3DFont_CreateFont_CellTooLarge;
  m_hFont = ::CreateFontA(static_cast<int>(m_CreateInfo.dwSize), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                          m_CreateInfo.dwCharSet, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH,
                          m_CreateInfo.szFaceName);
  if (!m_hFont) return HR_D3DFont_CreateFont_NoGdiFont;
  const DWORD dwColor = m_CreateInfo.dwColor;
  // dwColor is 0xRRGGBB, while RGB takes the channels one by one: 0xFF8040 becomes red 0xFF, green
  // 0x80, blue 0x40.
  SetTextColor(m_hMemDC, RGB((dwColor >> 16) & 0xFF, (dwColor >> 8) & 0xFF, dwColor & 0xFF));
  SetTextAlign(m_hMemDC, TA_LEFT | TA_TOP);
  SetBkMode(m_hMemDC, TRANSPARENT);
  SelectObject(m_hMemDC, m_hFont);
  if (FAILED(m_InitiationInfo.pD3DDevice->CreateOffscreenPlainSurface(m_CreateInfo.dwSize, m_CreateInfo.dwSize,
                                                                       D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM,
                                                                       &m_pWorkSurface, nullptr))) {
    return HR_D3DFont_CreateFont_NoWorkSurface;
  }
  m_Source = XE_SourceFace;
  return S_OK;
}

HRESULT JC_D3DFont::OpenFontFile() {
  if (!m_FontFile.Open(m_CreateInfo.szFileName)) return HR_D3DFont_CreateFont_FileNotOpened;
  if (!m_FontFile.ReadHeader(&m_FileCreateInfo)) {
    m_FontFile.Close();
    return HR_D3DFont_CreateFont_FileTooShort;
  }
  // The file's cell size must win, because its records are laid out for that size; the mismatch is
  // only reported.
  if (m_CreateInfo.dwSize != m_FileCreateInfo.dwSize) {
    XC_REPORT("HR_D3DFont_CreateFont_FontFileDataSizeNotMatch");
    m_CreateInfo.dwSize = m_FileCreateInfo.dwSize;
  }
  std::memcpy(m_CreateInfo.szFaceName, m_FileCreateInfo.szFaceName, sizeof(m_CreateInfo.szFaceName));
  // A cell that cannot fit the texture would put glyphs outside it.
  if (FAILED(CheckCellSize())) {
    m_FontFile.Close();
    return HR_D3DFont_CreateFont_CellTooLarge;
  }
  m_Source = XE_SourceFile;
  return S_OK;
}

HRESULT JC_D3DFont::GetWord(const char* szText, DWORD dwBytes, XS_D3DFontWord* pWord) {
  if (!m_bCreated) return HR_D3DFont_GetWord_NotCreated;
  if (!szText) return S_OK;
  if (dwBytes != 1 && dwBytes != 2) return HR_D3DFont_GetWord_BadByteCount;
  const BYTE* pBytes = reinterpret_cast<const BYTE*>(szText);
  // Example: the pair 0x12, 0x34 gives code 0x1234, and the single byte 0x41 gives 0x41. A pair
  // whose first byte is 0 shares its slot with the single byte.
  const DWORD dwCode = dwBytes == 1 ? pBytes[0] : pBytes[0] * 256u + pBytes[1];
  // Only an empty slot is built; a filled one is returned as cached, so each code is drawn once
  // per Initiation.
  if (!m_WordTable[dwCode]) {
    const HRESULT hr = MakeWord(dwCode, szText, dwBytes);
    if (FAILED(hr)) return hr;
  }
  if (!m_WordTable[dwCode]) return HR_D3DFont_GetWord_NoGlyph;
  if (pWord) *pWord = *m_WordTable[dwCode];
  return S_OK;
}

HRESULT JC_D3DFont::MakeWord(DWORD dwCode, const char* szText, DWORD dwBytes) {
  if (!szText) return HR_D3DFont_MakeWord_NullText;
  if (dwBytes != 1 && dwBytes != 2) return HR_D3DFont_MakeWord_BadByteCount;
  // The word is built off-table and stored only once it has a cell, so a failed measure or
  // placement leaves the slot empty and takes no cell.
  auto pWord = std::make_unique<XS_D3DFontWord>();
  HRESULT hr = MeasureWord(dwCode, szText, dwBytes, pWord.get());
  if (FAILED(hr)) return hr;
  pWord->dwFlag = 1;
  hr = PlaceCell(pWord.get());
  if (FAILED(hr)) return hr;
  const float fTextureWidth = static_cast<float>(m_InitiationInfo.dwTextureWidth);
  const float fTextureHeight = static_cast<float>(m_InitiationInfo.dwTextureHeight);
  pWord->fLeftU = static_cast<float>(pWord->dwX) / fTextureWidth;
  // Coordinates span the glyph's measured size, not the whole cell: with a 256-wide texture, x 32
  // and width 16 give U from 0.125 to 0.1875.
  pWord->fRightU = static_cast<float>(pWord->dwX + static_cast<DWORD>(pWord->fWidth)) / fTextureWidth;
  pWord->fTopV = static_cast<float>(pWord->dwY) / fTextureHeight;
  pWord->fBottomV = static_cast<float>(pWord->dwY + static_cast<DWORD>(pWord->fHeight)) / fTextureHeight;
  const XS_D3DFontWord& Word = *pWord;
  m_WordTable[dwCode] = std::move(pWord);
  hr = m_Source == XE_SourceFile ? DrawFileGlyph(dwCode, Word) : DrawFaceGlyph(szText, dwBytes, Word);
  // The cell stays taken.
  if (FAILED(hr)) m_WordTable[dwCode].reset();
  return hr;
}

// Sizes are kept within the cell, whatever a file or the face claims.
HRESULT JC_D3DFont::MeasureWord(DWORD dwCode, const char* szText, DWORD dwBytes, XS_D3DFontWord* pWord) {
  LONG lWidth = 0;
  LONG lHeight = 0;
  if (m_Source == XE_SourceFile) {
    if (!m_FontFile.ReadGlyphSize(dwCode, m_CreateInfo.dwSize, &lWidth, &lHeight)) return HR_D3DFont_MakeWord_NoSize;
  } else {
    SIZE Extent{};
    if (!GetTextExtentPoint32A(m_hMemDC, szText, static_cast<int>(dwBytes), &Extent)) {
      return HR_D3DFont_MakeWord_NoSize;
    }
    lWidth = Extent.cx;
    lHeight = Extent.cy;
  }
  // Example: a cell of 24 turns a claimed width of 30 into 24 and a negative height into 0, so
  // drawing never leaves the cell.
  const LONG lCell = static_cast<LONG>(m_CreateInfo.dwSize);
  pWord->fWidth = static_cast<float>(std::clamp<LONG>(lWidth, 0, lCell));
  pWord->fHeight = static_cast<float>(std::clamp<LONG>(lHeight, 0, lCell));
  return S_OK;
}

HRESULT JC_D3DFont::PlaceCell(XS_D3DFontWord* pWord) {
  // Cells are handed out left to right, then row by row. Example with 256 × 256 textures and a
  // cell of 24: x runs 0, 24, …, 216, since the next start 240 plus 24 reaches 256. Rows run the
  // same way from 0 to 216; a row after 216 would end at 264, so a new texture is taken instead.
  const DWORD dwCell = m_CreateInfo.dwSize;
  if (!m_pCurrentTexture) {
    const HRESULT hr = NewTexture();
    if (FAILED(hr)) return hr;
  } else if (m_dwX + dwCell >= m_InitiationInfo.dwTextureWidth) {
    // The cursor moves only once the next row or texture is had, so a refused texture is
    // refused again on the next call.
    if (m_dwY + 2 * dwCell >= m_InitiationInfo.dwTextureHeight) {
      const HRESULT hr = NewTexture();
      if (FAILED(hr)) return hr;
    } else {
      m_dwX = 0;
      m_dwY += dwCell;
    }
  }
  pWord->pTexture = m_pCurrentTexture;
  pWord->dwTextureIndex = static_cast<DWORD>(m_nTextureIndex);
  pWord->dwX = m_dwX;
  pWord->dwY = m_dwY;
  m_dwX += dwCell;
  return S_OK;
}

HRESULT JC_D3DFont::NewTexture() {
  const DWORD dwLimit = m_InitiationInfo.dwTextureLimit;
  // A limit of 0 means no limit.
  if (dwLimit != 0 && m_TextureList.size() > dwLimit) return HR_D3DFont_NewTexture_LimitReached;
  IDirect3DTexture9* pTexture = nullptr;
  if (FAILED(m_InitiationInfo.pD3DDevice->CreateTexture(m_InitiationInfo.dwTextureWidth,
                                                        m_InitiationInfo.dwTextureHeight, 1, 0,
                                                        m_InitiationInfo.Format, D3DPOOL_MANAGED, &pTexture,
                                                        nullptr)) ||
      !pTexture) {
    return HR_D3DFont_NewTexture_NotCreated;
  }
  m_TextureList.push_back(pTexture);
  m_pCurrentTexture = pTexture;
  m_nTextureIndex = static_cast<int>(m_TextureList.size()) - 1;
  m_dwX = m_dwY = 0;
  return S_OK;
}

DWORD JC_D3DFont::CoverageTexel(BYTE byCoverage) const {
  // The glyph is white and coverage becomes alpha. In A4R4G4B4 the coverage lands in bits 8 to 15:
  // coverage 0xC8 gives 0xCFFF, so alpha is 0xC, and the low nibble merges into the already full
  // red.
  if (m_InitiationInfo.Format == D3DFMT_A8R8G8B8) return (static_cast<DWORD>(byCoverage) << 24) | 0xFFFFFF;
  return (static_cast<DWORD>(byCoverage) << 8) | 0x0FFF;
}

void JC_D3DFont::PutTexel(const D3DLOCKED_RECT& Locked, DWORD x, DWORD y, DWORD dwTexel) const {
  // Rows step by the lock's pitch, which may exceed the texel row; a texel is 4 bytes in A8R8G8B8
  // and 2 in A4R4G4B4.
  BYTE* pRow = static_cast<BYTE*>(Locked.pBits) + static_cast<size_t>(y) * static_cast<size_t>(Locked.Pitch);
  if (m_InitiationInfo.Format == D3DFMT_A8R8G8B8) {
    reinterpret_cast<DWORD*>(pRow)[x] = dwTexel;
  } else {
    reinterpret_cast<WORD*>(pRow)[x] = static_cast<WORD>(dwTexel);
  }
}

HRESULT JC_D3DFont::DrawFileGlyph(DWORD dwCode, const XS_D3DFontWord& Word) {
  const DWORD dwCell = m_CreateInfo.dwSize;
  std::vector<BYTE> Coverage(static_cast<size_t>(dwCell) * dwCell);
  IDirect3DTexture9* pTexture = Word.pTexture;
  D3DLOCKED_RECT Locked{};
  // Reading comes first, so a failed read never locks the texture; both failures give the same
  // code.
  if (!m_FontFile.ReadGlyphCoverage(dwCode, dwCell, Coverage.data()) || FAILED(pTexture->LockRect(0, &Locked, nullptr, 0))) {
    return HR_D3DFont_FileGlyph_NotLocked;
  }
  // The file holds a full cell of coverage per glyph, but only the measured width and height from
  // its top-left corner are copied.
  const DWORD dwWidth = static_cast<DWORD>(Word.fWidth);
  const DWORD dwHeight = static_cast<DWORD>(Word.fHeight);
  for (DWORD dwRow = 0; dwRow < dwHeight; ++dwRow) {
    for (DWORD dwCol = 0; dwCol < dwWidth; ++dwCol) {
      PutTexel(Locked, Word.dwX + dwCol, Word.dwY + dwRow, CoverageTexel(Coverage[dwRow * dwCell + dwCol]));
    }
  }
  pTexture->UnlockRect(0);
  return S_OK;
}

void JC_D3DFont::ClearDibRect(const RECT& Rect) {
  const DWORD dwTextureHeight = m_InitiationInfo.dwTextureHeight;
  for (LONG y = Rect.top; y < Rect.bottom; ++y) {
    // DIB rows are stored bottom-up, so texture row y sits at DIB row height − 1 − y. The DIB is
    // the size of one texture, so a cell has the same coordinates in both.
    DWORD* pRow = m_pDIBBits + static_cast<size_t>(dwTextureHeight - 1 - y) * m_InitiationInfo.dwTextureWidth;
    std::fill(pRow + Rect.left, pRow + Rect.right, 0u);
  }
}

// Alpha is the pixel's channel sum over the colour's, capped at full. Example: for white text in
// A8R8G8B8, a pixel of 0x808080 gives 255 × 384 / 765 = alpha 128; in A4R4G4B4, 15 × 384 / 765
// gives 7.
bool JC_D3DFont::FaceTexel(DWORD dwPixel, DWORD* pdwTexel) const {
  if (dwPixel == 0) return false;
  const DWORD dwColor = m_CreateInfo.dwColor & 0xFFFFFF;
  const DWORD dwFull = m_InitiationInfo.Format == D3DFMT_A8R8G8B8 ? 255 : 15;
  const DWORD dwColorSum = ChannelSum(dwColor);
  DWORD dwAlpha = dwFull;
  if (dwPixel != dwColor && dwColorSum > 0) dwAlpha = std::min(dwFull, dwFull * ChannelSum(dwPixel) / dwColorSum);
  // A4R4G4B4 keeps the top 4 bits of each channel: colour 0xFF8040 with alpha 15 gives 0xFF84.
  if (m_InitiationInfo.Format == D3DFMT_A8R8G8B8) {
    *pdwTexel = (dwAlpha << 24) + dwColor;
  } else {
    *pdwTexel = (dwAlpha << 12) + (((dwColor >> 20) & 0xF) << 8) + (((dwColor >> 12) & 0xF) << 4) + ((dwColor >> 4) & 0xF);
  }
  return true;
}

HRESULT JC_D3DFont::DrawFaceGlyph(const char* szText, DWORD dwBytes, const XS_D3DFontWord& Word) {
  const RECT Rect{static_cast<LONG>(Word.dwX), static_cast<LONG>(Word.dwY),
                  static_cast<LONG>(Word.dwX + static_cast<DWORD>(Word.fWidth)),
                  static_cast<LONG>(Word.dwY + static_cast<DWORD>(Word.fHeight))};
  // What an earlier glyph texture left in this part of the bitmap must not show.
  ClearDibRect(Rect);
  // ETO_CLIPPED keeps the text inside the cell's rectangle, so a wide glyph cannot spill into a
  // neighbour.
  if (!ExtTextOutA(m_hMemDC, Rect.left, Rect.top, ETO_CLIPPED, &Rect, szText, dwBytes, nullptr)) {
    return HR_D3DFont_FaceGlyph_NotDrawn;
  }
  IDirect3DTexture9* pTexture = Word.pTexture;
  D3DLOCKED_RECT Locked{};
  if (FAILED(pTexture->LockRect(0, &Locked, nullptr, 0))) return HR_D3DFont_FaceGlyph_NotLocked;
  const DWORD dwTextureHeight = m_InitiationInfo.dwTextureHeight;
  // Only pixels the text touched change the texture; pixels still at 0 leave their texels as they
  // are.
  for (LONG y = Rect.top; y < Rect.bottom; ++y) {
    const DWORD* pDibRow = m_pDIBBits + static_cast<size_t>(dwTextureHeight - 1 - y) * m_InitiationInfo.dwTextureWidth;
    for (LONG x = Rect.left; x < Rect.right; ++x) {
      DWORD dwTexel = 0;
      if (FaceTexel(pDibRow[x], &dwTexel)) PutTexel(Locked, x, y, dwTexel);
    }
  }
  pTexture->UnlockRect(0);
  return S_OK;
}
