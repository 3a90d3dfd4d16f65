/*
 * Builds a texture atlas of a system font's characters with GDI and draws strings from it as
 * screen-space quads through Direct3D 9. InitDeviceObjects paints the glyphs into a 32-bit DIB,
 * records each glyph's texture box in m_fTexCoords and converts the pixels into a managed A4R4G4B4
 * texture. RestoreDeviceObjects then creates the dynamic vertex buffer and two state blocks; these
 * need that texture, and InvalidateDeviceObjects releases them around a device reset. DrawText
 * saves the caller's state, fills the locked buffer with six vertices per glyph, draws in batches
 * and then restores the caller's state.
 */
#include "GameProgram/D3DCommon/XC_SystemFont.h"

#include <cmath>
#include <cstring>

namespace {

// The layout follows kFontFVF field for field: XYZRHW as four floats, DIFFUSE as one DWORD and
// TEX1 as two floats, which makes the 28-byte stride given to SetStreamSource.
struct XS_FontVertex {
  float x, y, z, rhw;
  DWORD dwColor;
  float u, v;
};
static_assert(sizeof(XS_FontVertex) == 28);

constexpr DWORD kFontFVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr DWORD kMaxVertices = 300;
// A batch is drawn once it holds fifty glyphs.
constexpr DWORD kFlushAfterVertices = 294;

// Square texture side by font height: 20 gives 512, 40 gives 1024 and anything above 60 gives
// 2048.
DWORD TextureSizeFor(DWORD dwHeight) {
  if (dwHeight > 60) return 2048;
  if (dwHeight > 30) return 1024;
  if (dwHeight > 15) return 512;
  return 256;
}

template <class T>
void ReleaseRef(T** ppObject) {
  // The pointer is nulled, so a second release of the same member does nothing.
  if (!*ppObject) return;
  (*ppObject)->Release();
  *ppObject = nullptr;
}

// Two triangles over the glyph's box, every corner moved by half a pixel.
XS_FontVertex* AddQuad(XS_FontVertex* pV, float fX, float fY, float fW, float fH, DWORD dwColor, const float* pfUV) {
  // Both triangles wind clockwise on screen (y grows downward), so the recorded D3DCULL_CCW keeps
  // them.
  const float l = fX - 0.5f, t = fY - 0.5f, r = fX + fW - 0.5f, b = fY + fH - 0.5f;
  const float tl = pfUV[0], tt = pfUV[1], tr = pfUV[2], tb = pfUV[3];
  *pV++ = {l, b, 0.9f, 1.0f, dwColor, tl, tb};
  *pV++ = {l, t, 0.9f, 1.0f, dwColor, tl, tt};
  *pV++ = {r, b, 0.9f, 1.0f, dwColor, tr, tb};
  *pV++ = {r, t, 0.9f, 1.0f, dwColor, tr, tt};
  *pV++ = {r, b, 0.9f, 1.0f, dwColor, tr, tb};
  *pV++ = {l, t, 0.9f, 1.0f, dwColor, tl, tt};
  return pV;
}

}  // namespace

XC_SystemFont::XC_SystemFont(const char* szFaceName, DWORD dwHeight, DWORD dwFlags)
    : m_szFaceName{},
      m_dwFontHeight(dwHeight),
      m_dwFontFlags(dwFlags),
      m_pd3dDevice(nullptr),
      m_pTexture(nullptr),
      m_dwTexWidth(0),
      m_dwTexHeight(0),
      m_fTextScale(1.0f),
      m_fTexCoords{},
      m_dwSpacing(0),
      m_pVB(nullptr),
      m_pStateBlockSaved(nullptr),
      m_pStateBlockDrawText(nullptr) {
  // The array is zero-filled and at most 79 bytes are copied, so the name always stays terminated.
  if (szFaceName) strncpy(m_szFaceName, szFaceName, sizeof(m_szFaceName) - 1);
}

XC_SystemFont::~XC_SystemFont() {
  InvalidateDeviceObjects();
  DeleteDeviceObjects();
}

HRESULT XC_SystemFont::InitDeviceObjects(IDirect3DDevice9* pDevice) {
  if (!pDevice) return E_FAIL;
  m_pd3dDevice = pDevice;
  m_dwTexWidth = m_dwTexHeight = TextureSizeFor(m_dwFontHeight);
  m_fTextScale = 1.0f;
  D3DCAPS9 Caps{};
  m_pd3dDevice->GetDeviceCaps(&Caps);
  // Example: a device limited to 1024 with a 2048 request gets m_fTextScale 0.5 and a 1024
  // texture. PaintAlphabet then draws the glyphs at half size, and DrawText divides by the scale
  // to restore their on-screen size.
  if (m_dwTexWidth > Caps.MaxTextureWidth && Caps.MaxTextureWidth > 0) {
    m_fTextScale = static_cast<float>(Caps.MaxTextureWidth) / static_cast<float>(m_dwTexWidth);
    m_dwTexWidth = m_dwTexHeight = Caps.MaxTextureWidth;
  }
  ReleaseRef(&m_pTexture);
  HRESULT hr = m_pd3dDevice->CreateTexture(m_dwTexWidth, m_dwTexHeight, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED,
                                           &m_pTexture, nullptr);
  if (FAILED(hr)) return hr;

  BITMAPINFO Info{};
  Info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  Info.bmiHeader.biWidth = static_cast<LONG>(m_dwTexWidth);
  // A negative height makes the DIB top-down, so row y of the bits is row y of the texture in
  // CopyAlphabet.
  Info.bmiHeader.biHeight = -static_cast<LONG>(m_dwTexHeight);
  Info.bmiHeader.biPlanes = 1;
  Info.bmiHeader.biCompression = BI_RGB;
  Info.bmiHeader.biBitCount = 32;
  HDC hDC = CreateCompatibleDC(nullptr);
  void* pvBits = nullptr;
  HBITMAP hBitmap = CreateDIBSection(hDC, &Info, DIB_RGB_COLORS, &pvBits, nullptr, 0);
  SetMapMode(hDC, MM_TEXT);
  HGDIOBJ hOldBitmap = SelectObject(hDC, hBitmap);
  hr = hBitmap ? PaintAlphabet(hDC) : E_FAIL;
  if (SUCCEEDED(hr)) hr = CopyAlphabet(static_cast<const DWORD*>(pvBits));
  // GDI cannot delete a bitmap while it is selected into a DC, so the old one goes back first.
  SelectObject(hDC, hOldBitmap);
  DeleteObject(hBitmap);
  DeleteDC(hDC);
  return hr;
}

HRESULT XC_SystemFont::PaintAlphabet(HDC hDC) {
  // Converts points to pixels at the DC's DPI, scaled down with the texture; the negative value
  // asks for the character height. Example: 12 points at 96 DPI give -16.
  const int nHeight = -MulDiv(static_cast<int>(m_dwFontHeight),
                              static_cast<int>(GetDeviceCaps(hDC, LOGPIXELSY) * m_fTextScale), 72);
  HFONT hFont = CreateFontA(nHeight, 0, 0, 0, (m_dwFontFlags & D3DFONT_BOLD) ? FW_BOLD : FW_NORMAL,
                            (m_dwFontFlags & D3DFONT_ITALIC) ? TRUE : FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH, m_szFaceName);
  if (!hFont) return E_FAIL;
  HGDIOBJ hOldFont = SelectObject(hDC, hFont);
  SetTextColor(hDC, RGB(255, 255, 255));
  SetBkColor(hDC, 0x00000000);
  SetTextAlign(hDC, TA_TOP);

  SIZE Size{};
  GetTextExtentPoint32A(hDC, " ", 1, &Size);
  // The padding on each side of a glyph box is 30% of the line height: a 16-pixel line gives
  // ceil(4.8) = 5.
  m_dwSpacing = static_cast<DWORD>(std::ceil(Size.cy * 0.3f));
  const LONG nSpacing = static_cast<LONG>(m_dwSpacing);
  LONG x = nSpacing;
  LONG y = 0;
  // Covers blank through '~', 95 characters; the last table slot keeps the zeros from the
  // constructor.
  for (DWORD c = XD_FirstChar; c < XD_FirstChar + XD_CharCount - 1; ++c) {
    const char szChar[2] = {static_cast<char>(c), 0};
    GetTextExtentPoint32A(hDC, szChar, 1, &Size);
    // A glyph that would overrun the right edge, padding included, starts a new row one pixel
    // below the last.
    if (x + Size.cx + nSpacing > static_cast<LONG>(m_dwTexWidth)) {
      x = nSpacing;
      y += Size.cy + 1;
    }
    ExtTextOutA(hDC, x, y, ETO_OPAQUE, nullptr, szChar, 1, nullptr);
    float* pfUV = m_fTexCoords[c - XD_FirstChar];
    pfUV[0] = static_cast<float>(x - nSpacing) / static_cast<float>(m_dwTexWidth);
    pfUV[1] = static_cast<float>(y) / static_cast<float>(m_dwTexHeight);
    pfUV[2] = static_cast<float>(x + Size.cx + nSpacing) / static_cast<float>(m_dwTexWidth);
    pfUV[3] = static_cast<float>(y + Size.cy) / static_cast<float>(m_dwTexHeight);
    // Each texture box spans the glyph plus the padding on both sides, and the next glyph starts
    // after both paddings, so neighbouring boxes do not overlap.
    x += Size.cx + 2 * nSpacing;
  }
  SelectObject(hDC, hOldFont);
  DeleteObject(hFont);
  return S_OK;
}

// White with the glyph's coverage in 4 bits of alpha.
HRESULT XC_SystemFont::CopyAlphabet(const DWORD* pdwBits) {
  D3DLOCKED_RECT Locked{};
  const HRESULT hr = m_pTexture->LockRect(0, &Locked, nullptr, 0);
  if (FAILED(hr)) return hr;
  BYTE* pbyRow = static_cast<BYTE*>(Locked.pBits);
  for (DWORD y = 0; y < m_dwTexHeight; ++y, pbyRow += Locked.Pitch) {
    WORD* pwTexel = reinterpret_cast<WORD*>(pbyRow);
    for (DWORD x = 0; x < m_dwTexWidth; ++x) {
      // GDI drew white on black, so the low (blue) byte is the coverage; its top four bits become
      // alpha over white. 0xFF gives 0xFFFF, 0x80 gives 0x8FFF, and anything below 0x10 gives a
      // fully clear texel.
      const BYTE byAlpha = static_cast<BYTE>((pdwBits[m_dwTexWidth * y + x] & 0xFF) >> 4);
      pwTexel[x] = byAlpha > 0 ? static_cast<WORD>((byAlpha << 12) | 0x0FFF) : 0;
    }
  }
  m_pTexture->UnlockRect(0);
  return S_OK;
}

HRESULT XC_SystemFont::RestoreDeviceObjects() {
  if (!m_pd3dDevice) return E_FAIL;
  const HRESULT hr = m_pd3dDevice->CreateVertexBuffer(kMaxVertices * sizeof(XS_FontVertex),
                                                      D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC, 0, D3DPOOL_DEFAULT,
                                                      &m_pVB, nullptr);
  if (FAILED(hr)) return hr;
  RecordStateBlock(&m_pStateBlockSaved);
  RecordStateBlock(&m_pStateBlockDrawText);
  // Both blocks record the same draw-text states. The saved one has those states overwritten with
  // the caller's values by Capture in DrawText, so applying it afterwards puts back exactly what
  // the font changed.
  return m_pStateBlockSaved && m_pStateBlockDrawText ? S_OK : E_FAIL;
}

void XC_SystemFont::RecordStateBlock(IDirect3DStateBlock9** ppStateBlock) {
  IDirect3DDevice9* pDevice = m_pd3dDevice;
  pDevice->BeginStateBlock();
  pDevice->SetTexture(0, m_pTexture);
  pDevice->SetRenderState(D3DRS_ZENABLE, (m_dwFontFlags & D3DFONT_ZENABLE) ? TRUE : FALSE);
  pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  pDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  pDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  pDevice->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
  // Fragments whose modulated alpha is below 8/255 are discarded instead of being blended.
  pDevice->SetRenderState(D3DRS_ALPHAREF, 0x08);
  pDevice->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
  pDevice->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
  pDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
  pDevice->SetRenderState(D3DRS_STENCILENABLE, FALSE);
  pDevice->SetRenderState(D3DRS_CLIPPING, TRUE);
  pDevice->SetRenderState(D3DRS_CLIPPLANEENABLE, FALSE);
  pDevice->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_DISABLE);
  pDevice->SetRenderState(D3DRS_INDEXEDVERTEXBLENDENABLE, FALSE);
  pDevice->SetRenderState(D3DRS_FOGENABLE, FALSE);
  pDevice->SetRenderState(D3DRS_COLORWRITEENABLE, 0x0000000F);
  pDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  pDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  pDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  pDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  pDevice->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
  pDevice->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
  pDevice->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  pDevice->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
  pDevice->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
  pDevice->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  pDevice->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
  pDevice->EndStateBlock(ppStateBlock);
}

HRESULT XC_SystemFont::InvalidateDeviceObjects() {
  ReleaseRef(&m_pVB);
  ReleaseRef(&m_pStateBlockSaved);
  ReleaseRef(&m_pStateBlockDrawText);
  return S_OK;
}

HRESULT XC_SystemFont::DeleteDeviceObjects() {
  ReleaseRef(&m_pTexture);
  m_pd3dDevice = nullptr;
  return S_OK;
}

float XC_SystemFont::GlyphWidth(BYTE c) const {
  const float* pfUV = m_fTexCoords[c - XD_FirstChar];
  // The box width in screen pixels, padding included: a glyph 8 pixels wide with padding 5 at
  // scale 1 gives 18, of which DrawText advances 8.
  return (pfUV[2] - pfUV[0]) * static_cast<float>(m_dwTexWidth) / m_fTextScale;
}

// The blank's height.
float XC_SystemFont::LineHeight() const {
  return (m_fTexCoords[0][3] - m_fTexCoords[0][1]) * static_cast<float>(m_dwTexHeight);
}

HRESULT XC_SystemFont::FlushBatch(DWORD* pdwTriangles, void** ppVertices) {
  m_pVB->Unlock();
  if (*pdwTriangles > 0) m_pd3dDevice->DrawPrimitive(D3DPT_TRIANGLELIST, 0, *pdwTriangles);
  *pdwTriangles = 0;
  // A null ppVertices leaves the buffer unlocked, which is how the final flush ends a DrawText.
  return ppVertices ? m_pVB->Lock(0, 0, ppVertices, D3DLOCK_DISCARD) : S_OK;
}

HRESULT XC_SystemFont::DrawText(float fX, float fY, DWORD dwColor, const char* szText, DWORD dwFlags) {
  // Requires both InitDeviceObjects and RestoreDeviceObjects to have succeeded.
  if (!m_pd3dDevice || !m_pVB || !m_pStateBlockSaved || !m_pStateBlockDrawText) return E_FAIL;
  if (!szText) return S_OK;
  // The stream is put back too, so the device never keeps the font's buffer (a reset needs it gone).
  IDirect3DVertexBuffer9* pOldStream = nullptr;
  UINT nOldOffset = 0;
  UINT nOldStride = 0;
  // GetStreamSource adds a reference to the returned buffer, which is released after it is
  // restored.
  m_pd3dDevice->GetStreamSource(0, &pOldStream, &nOldOffset, &nOldStride);
  m_pStateBlockSaved->Capture();
  m_pStateBlockDrawText->Apply();
  m_pd3dDevice->SetFVF(kFontFVF);
  m_pd3dDevice->SetPixelShader(nullptr);
  m_pd3dDevice->SetStreamSource(0, m_pVB, 0, sizeof(XS_FontVertex));
  // This is applied after the draw-text block, and the saved block records both filters, so the
  // caller's filters come back too.
  if (dwFlags & D3DFONT_FILTERED) {
    m_pd3dDevice->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    m_pd3dDevice->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
  }
  const float fSpacing = static_cast<float>(m_dwSpacing);
  if (dwFlags & (D3DFONT_CENTERED_X | D3DFONT_CENTERED_Y)) {
    D3DVIEWPORT9 Viewport{};
    m_pd3dDevice->GetViewport(&Viewport);
    if (dwFlags & D3DFONT_CENTERED_X) {
      float fLineWidth = 0.0f;
      for (const char* p = szText; *p && *p != '\n'; ++p) {
        const BYTE c = static_cast<BYTE>(*p);
        if (c >= XD_FirstChar && c < XD_FirstChar + XD_CharCount) fLineWidth += GlyphWidth(c) - 2.0f * fSpacing;
      }
      fX = (static_cast<float>(Viewport.Width) - fLineWidth) / 2.0f;
    }
    if (dwFlags & D3DFONT_CENTERED_Y) fY = (static_cast<float>(Viewport.Height) - LineHeight()) / 2.0f;
  }
  // Every box starts one padding to the left of its glyph, so moving left by the padding puts the
  // first glyph's ink at fX.
  fX -= fSpacing;
  const float fStartX = fX;

  void* pvVertices = nullptr;
  HRESULT hr = m_pVB->Lock(0, 0, &pvVertices, D3DLOCK_DISCARD);
  DWORD dwTriangles = 0;
  for (const char* p = szText; *p && SUCCEEDED(hr); ++p) {
    const BYTE c = static_cast<BYTE>(*p);
    if (c == '\n') {
      fX = fStartX;
      fY += LineHeight();
      continue;
    }
    if (c < XD_FirstChar || c >= XD_FirstChar + XD_CharCount) continue;
    const float* pfUV = m_fTexCoords[c - XD_FirstChar];
    const float fW = GlyphWidth(c);
    const float fH = (pfUV[3] - pfUV[1]) * static_cast<float>(m_dwTexHeight) / m_fTextScale;
    if (c != ' ') {
      XS_FontVertex* pV = static_cast<XS_FontVertex*>(pvVertices) + dwTriangles * 3;
      AddQuad(pV, fX, fY, fW, fH, dwColor, pfUV);
      dwTriangles += 2;
      // Checks after each glyph: 49 glyphs fill 294 vertices and do not flush, while the fiftieth
      // brings the count to 300, exactly kMaxVertices, and flushes.
      if (dwTriangles * 3 > kFlushAfterVertices) hr = FlushBatch(&dwTriangles, &pvVertices);
    }
    fX += fW - 2.0f * fSpacing;
  }
  if (SUCCEEDED(hr)) FlushBatch(&dwTriangles, nullptr);
  m_pStateBlockSaved->Apply();
  m_pd3dDevice->SetStreamSource(0, pOldStream, nOldOffset, nOldStride);
  if (pOldStream) pOldStream->Release();
  return hr;
}
