/*
 * Turns a string into one textured quad. Init makes a GDI font and a memory DC holding a square
 * 32-bit DIB, its side the font height rounded up to a power of two. CreateObjct measures the
 * string, draws it white on black at the DIB's top left, copies the drawn area into a managed
 * texture of the same side and wraps texture and quad in an XC_Word. Init must come before
 * CreateObjct. Init calls Fini first, so a font can be initialised again.
 */
#include "GameProgram/Resource/Font/XC_D3DFont.h"

#include <cstring>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Resource/Font/XC_Word.h"
#include "GameProgram/Resource/Font/XF_DibSection.h"

XC_D3DFont::XC_D3DFont()
    : m_pD3DDevice(nullptr),
      m_hFont(nullptr),
      m_lTextureWidth(0),
      m_hDIBSection(nullptr),
      m_pDIBBits(nullptr),
      m_hMemDC(nullptr),
      m_DrawRect{0, 0, 0, 0} {
  SetName("XC_D3DFont");
}

XC_D3DFont::~XC_D3DFont() {
  Fini();
  DeleteAllResource();
}

HRESULT XC_D3DFont::Init(IDirect3DDevice9* pD3DDevice, const char* szFaceName, DWORD dwHeight) {
  // LF_FACESIZE counts the terminator, so the name must be shorter for the strcpy below to fit.
  if (!XC_ASSERT(szFaceName && strlen(szFaceName) < LF_FACESIZE)) return E_FAIL;
  LOGFONTA LogFont{};
  LogFont.lfHeight = static_cast<LONG>(dwHeight);
  LogFont.lfWeight = FW_NORMAL;
  LogFont.lfCharSet = CHINESEBIG5_CHARSET;
  LogFont.lfOutPrecision = OUT_TT_PRECIS;
  LogFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  LogFont.lfQuality = PROOF_QUALITY;
  std::strcpy(LogFont.lfFaceName, szFaceName);
  return Init(pD3DDevice, &LogFont);
}

HRESULT XC_D3DFont::Init(IDirect3DDevice9* pD3DDevice, const LOGFONTA* pLogFont) {
  XC_FAILED_RETURN(Fini());
  if (!pD3DDevice) {
    XC_REPORT("XC_D3DFont::Init error , pD3DDevice == NULL");
    return E_FAIL;
  }
  m_pD3DDevice = pD3DDevice;
  // A null LOGFONT is reported here like a failed CreateFontIndirectA.
  m_hFont = pLogFont ? CreateFontIndirectA(pLogFont) : nullptr;
  if (!m_hFont) {
    XC_REPORT("CreateFont Error");
    return E_FAIL;
  }
  const LONG lHeight = pLogFont->lfHeight < 0 ? -pLogFont->lfHeight : pLogFont->lfHeight;
  // Smallest power of two not below the height: 20 gives 1, 2, 4, 8, 16, 32, so 32; a height of 0
  // leaves 1.
  m_lTextureWidth = 1;
  while (m_lTextureWidth < lHeight) m_lTextureWidth *= 2;
  const HRESULT hr = CreateBitmap();
  if (FAILED(hr)) {
    // Fini frees the DC and font already made when the bitmap step fails.
    Fini();
    return hr;
  }
  SetMapMode(m_hMemDC, MM_TEXT);
  SelectObject(m_hMemDC, m_hFont);
  // White on black makes the green channel a measure of coverage, which CreateWordTexture turns
  // into alpha.
  SetTextColor(m_hMemDC, RGB(255, 255, 255));
  SetBkColor(m_hMemDC, RGB(0, 0, 0));
  SetTextAlign(m_hMemDC, TA_LEFT | TA_TOP);
  return S_OK;
}

HRESULT XC_D3DFont::CreateBitmap() {
  m_hMemDC = CreateCompatibleDC(nullptr);
  if (!XC_ASSERT(m_hMemDC)) return E_FAIL;
  // The DIB has the texture's side; m_pDIBBits points at its pixels for the copy.
  m_hDIBSection = XF_CreateDibSection32(m_hMemDC, m_lTextureWidth, m_lTextureWidth, &m_pDIBBits);
  if (!XC_ASSERT(m_hDIBSection)) return E_FAIL;
  SelectObject(m_hMemDC, m_hDIBSection);
  m_DrawRect = RECT{0, 0, m_lTextureWidth - 1, m_lTextureWidth - 1};
  return S_OK;
}

HRESULT XC_D3DFont::Fini() {
  // A failure here is only reported; the GDI objects below are still freed.
  XC_FAILED_REPORT(ClearReserveWord());
  m_pD3DDevice = nullptr;
  m_lTextureWidth = 0;
  // The DC goes first, so the bitmap is no longer selected into it when DeleteObject runs.
  if (m_hMemDC) DeleteDC(m_hMemDC);
  if (m_hDIBSection) DeleteObject(m_hDIBSection);
  if (m_hFont) DeleteObject(m_hFont);
  m_hMemDC = nullptr;
  m_hDIBSection = nullptr;
  m_pDIBBits = nullptr;
  m_hFont = nullptr;
  return S_OK;
}

HRESULT XC_D3DFont::MeasureWord(const char* szText, int nBytes, SIZE* pSize) {
  if (!m_hMemDC || !GetTextExtentPoint32A(m_hMemDC, szText, nBytes, pSize)) {
    XC_REPORT(Com_FormatString("( %s ) failed", "GetTextExtentPoint32( m_hMemDC , szResourceName , dwStrLen , &sSize )"));
    return E_FAIL;
  }
  // A character larger than the texture is refused: nothing may be written outside it.
  const LONG iWordWidth = pSize->cx;
  const LONG iWordHeight = pSize->cy;
  // With a 32-texel texture, a 40-pixel-wide string is refused here.
  if (!XC_ASSERT(iWordWidth > 0 && iWordWidth <= m_lTextureWidth)) return E_FAIL;
  if (!XC_ASSERT(iWordHeight > 0 && iWordHeight <= m_lTextureWidth)) return E_FAIL;
  return S_OK;
}

HRESULT XC_D3DFont::CreateWordTexture(const SIZE& Size, IDirect3DTexture9** ppTexture) {
  IDirect3DTexture9* pD3DTexture = nullptr;
  // One level, managed pool, so the runtime keeps the contents over a device reset.
  HRESULT hr = m_pD3DDevice->CreateTexture(static_cast<UINT>(m_lTextureWidth), static_cast<UINT>(m_lTextureWidth), 1,
                                           0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, &pD3DTexture, nullptr);
  if (FAILED(hr)) {
    XC_REPORT(Com_FormatString("( %s ) failed , hr = %x ", "hr", static_cast<unsigned int>(hr)));
    return hr;
  }
  D3DLOCKED_RECT sLockedRectTexture{};
  hr = XC_FAILED_REPORT(pD3DTexture->LockRect( 0 , &sLockedRectTexture , 0 , 0 ));
  if (FAILED(hr)) {
    pD3DTexture->Release();
    return hr;
  }
  // Only the cx by cy corner is written; the other texels stay as created.
  for (LONG y = 0; y < Size.cy; ++y) {
    // Texture row y reads bitmap row m_lTextureWidth-1-y: with side 32, row 0 reads bitmap row 31.
    const DWORD* pBitmapRow = m_pDIBBits + static_cast<size_t>(m_lTextureWidth - 1 - y) * m_lTextureWidth;
    WORD* pTexelRow = reinterpret_cast<WORD*>(static_cast<BYTE*>(sLockedRectTexture.pBits) + y * sLockedRectTexture.Pitch);
    for (LONG x = 0; x < Size.cx; ++x) {
      const DWORD dwGreen = (pBitmapRow[x] >> 8) & 0xFF;
      // Green 0..255 divided by 16 fills the alpha nibble and 0x0FFF makes the colour white: green
      // 200 gives 12, so 0xCFFF.
      pTexelRow[x] = static_cast<WORD>((dwGreen / 16) * 4096 + 0x0FFF);
    }
  }
  XC_FAILED_REPORT(pD3DTexture->UnlockRect( 0 ));
  *ppTexture = pD3DTexture;
  return S_OK;
}

HRESULT XC_D3DFont::CreateObjct(const char* szResourceName, XC_Resource** ppResourceObj) {
  const int dwStrLen = szResourceName ? static_cast<int>(strlen(szResourceName)) : 0;
  // A null or empty string, or a font never initialised, fails.
  if (!XC_ASSERT(dwStrLen > 0) || !m_pD3DDevice) return E_FAIL;
  SIZE sSize{};
  if (FAILED(MeasureWord(szResourceName, dwStrLen, &sSize))) return E_FAIL;
  RECT DrawRect = m_DrawRect;
  // DrawTextA returns the text height, so zero means nothing was drawn.
  const int iRe = DrawTextA(m_hMemDC, szResourceName, dwStrLen, &DrawRect, DT_LEFT | DT_TOP);
  if (!XC_ASSERT(iRe != 0)) return E_FAIL;

  IDirect3DTexture9* pD3DTexture = nullptr;
  HRESULT hr = CreateWordTexture(sSize, &pD3DTexture);
  if (FAILED(hr)) return hr;
  const float fWidth = static_cast<float>(sSize.cx);
  const float fHeight = static_cast<float>(sSize.cy);
  const float fTextureWidth = static_cast<float>(m_lTextureWidth);
  IDirect3DVertexBuffer9* pVertexBuffer = nullptr;
  // The quad is in pixels and its UVs cover only the drawn part: 20 by 24 on a 32 texture gives u
  // up to 0.625, v up to 0.75.
  hr = CreateWordQuad(m_pD3DDevice, fWidth, fHeight, 0.0f, 0.0f, fWidth / fTextureWidth, fHeight / fTextureWidth,
                      &pVertexBuffer);
  if (FAILED(hr)) {
    // The texture is released if the quad cannot be made.
    pD3DTexture->Release();
    return hr;
  }
  XC_Word* pWordObj = new XC_Word(m_pD3DDevice, pD3DTexture, pVertexBuffer);
  pWordObj->SetWidth(fWidth);
  pWordObj->SetHeight(fHeight);
  *ppResourceObj = pWordObj;
  return S_OK;
}

HRESULT XC_D3DFont::DeleteResource(XC_Resource* pResourceObj) {
  // Every resource CreateObjct hands out is an XC_Word made with new, so a plain delete matches
  // it.
  delete pResourceObj;
  return S_OK;
}
