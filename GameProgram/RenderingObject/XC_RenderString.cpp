/*
 * Turns text into a row of glyph, picture and line-break words, places each word relative to the
 * string's origin, and draws them tinted by the object and word colours. Every change to the words
 * or to a layout setting that calls UpdateLayout recomputes all positions and a bounding sphere;
 * IsInFrustum culls with that sphere, and Draw reads the stored positions. Tagged text, loaded
 * data and script commands are parsed here too. All of these end in the same AddString/AddWord
 * path, so the words and their layout are only ever changed through one route.
 */
#include "GameProgram/RenderingObject/XC_RenderString.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "GameProgram/CameraMan/XC_Frustum.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_Strtok.h"
#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/D3DCommon/XC_MyD3DApplication.h"
#include "GameProgram/D3DCommon/XF_D3DCommon.h"
#include "GameProgram/D3DCommon/XS_Sphere.h"
#include "GameProgram/RenderingObject/XC_RenderObjType.h"
#include "GameProgram/RenderingObject/XC_WordLineFeed.h"
#include "GameProgram/Resource/Font/XC_TextureWord.h"
#include "GameProgram/Resource/Font/XI_D3DFont.h"
#include "GameProgram/Resource/XC_Texture.h"
#include "GameProgram/Resource/XC_TextureManager.h"

namespace {

// One entry per font size; SetFontSize indexes both this table and the font table with the same
// value.
constexpr DWORD kFontSizeCount = 3;
constexpr float kLineIntervals[kFontSizeCount] = {15.0f, 19.0f, 23.0f};

// Reads the global fonts on every call, so the font in use is whatever the global holds at that
// moment. The index must be below kFontSizeCount; SetFontSize checks this before calling.
XI_D3DFont* TextFont(DWORD dwFontSize) {
  XI_D3DFont* const Fonts[kFontSizeCount] = {g_pD3DFontSmall, g_pD3DFontMedium, g_pD3DFontLarge};
  return Fonts[dwFontSize];
}

D3DXVECTOR3 Normalized(const D3DXVECTOR3& v) {
  D3DXVECTOR3 vOut;
  D3DXVec3Normalize(&vOut, &v);
  return vOut;
}

// A namespace-scope object built during static initialization that ties the name "string" to this
// class through XC_RenderObjType.
const XC_RenderObjType<XC_RenderString> g_RenderStringType("string");

}  // namespace

// A null word is accepted; the reference is then neither taken nor released.
XC_RenderString::XC_RenderWord::XC_RenderWord(XI_Word* pWord, DWORD dwColor)
    : m_dwColor(dwColor), m_vPosition(0.0f, 0.0f, 0.0f), m_pWord(pWord) {
  if (m_pWord) m_pWord->AddRef();
}

// Delegates so that the copy takes its own reference on the same word. The position is set
// afterwards because the delegated constructor zeroes it.
XC_RenderString::XC_RenderWord::XC_RenderWord(const XC_RenderWord& Source)
    : XC_RenderWord(Source.m_pWord, Source.m_dwColor) {
  m_vPosition = Source.m_vPosition;
}

// Drops the reference taken in the constructor, so deleting a render word is how the string gives
// up a word.
XC_RenderString::XC_RenderWord::~XC_RenderWord() {
  if (m_pWord) m_pWord->Release();
}

// The line interval starts at the large font's value and SetFontSize then overwrites it. If
// dwFontSize is 3 or more, SetFontSize fails and m_pFont stays null, so later glyph text fails its
// assert in AddString.
XC_RenderString::XC_RenderString(DWORD dwFontSize)
    : m_pFont(nullptr),
      m_dwAligeText(0),
      m_xyzWriteDir(1.0f, 0.0f, 0.0f),
      m_fInterval(0.0f),
      m_bAutoLineFeed(FALSE),
      m_fLineMaxLength(100.0f),
      m_fLineInterval(kLineIntervals[kFontSizeCount - 1]),
      m_xyzLineFeedDir(0.0f, -1.0f, 0.0f),
      m_vBoundCenter(0.0f, 0.0f, 0.0f),
      m_fBoundRadius(0.0f),
      m_bRenderFontFrame(FALSE),
      m_dwFontFrameColor(0xFF000000),
      m_bRenderShadow(FALSE),
      m_dwShadowColor(0xFF000000),
      m_fShadowPositionX(1.0f),
      m_fShadowPositionY(-1.0f),
      m_dwShowWordCount(255) {
  SetFontSize(dwFontSize);
  SetRenderable(TRUE);
  XC_SetDirectState* pStates = GetSetDirectStateObj();
  // These states go into the object's state store, not the device. Text is alpha-blended, taking
  // its alpha from the glyph texture.
  pStates->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  pStates->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  pStates->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  pStates->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  pStates->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TEXTURE);
}

XC_RenderString::~XC_RenderString() { ClearString(); }

// Copies only the layout settings and the words. On a failed Add, the words copied so far stay and
// the layout is not recomputed.
HRESULT XC_RenderString::CopyString(XC_RenderString* pSourceString) {
  if (!XC_ASSERT(pSourceString)) return E_FAIL;
  ClearString();
  m_dwAligeText = pSourceString->m_dwAligeText;
  m_xyzWriteDir = pSourceString->m_xyzWriteDir;
  m_fInterval = pSourceString->m_fInterval;
  m_bAutoLineFeed = pSourceString->m_bAutoLineFeed;
  m_fLineMaxLength = pSourceString->m_fLineMaxLength;
  m_fLineInterval = pSourceString->m_fLineInterval;
  m_xyzLineFeedDir = pSourceString->m_xyzLineFeedDir;
  for (DWORD i = 0; i < pSourceString->m_PAL_RenderWord.Count(); ++i) {
    // A deep copy: each new render word takes its own reference, so the two strings can be cleared
    // independently.
    XC_RenderWord* pCopy = new XC_RenderWord(*pSourceString->m_PAL_RenderWord.GetPtr(i));
    if (FAILED(m_PAL_RenderWord.Add(pCopy))) {
      delete pCopy;
      return E_OUTOFMEMORY;
    }
  }
  UpdateLayout();
  return XC_FAILED_REPORT(CopyRenderingObject( pSourceString ));
}

// Built with size 2, and CopyString does not copy the font, so every clone uses the large font
// whatever the source used. The CopyString result is not checked.
XC_RenderingObject* XC_RenderString::Clone() {
  XC_RenderString* pClone = new XC_RenderString(2);
  pClone->CopyString(this);
  return pClone;
}

// Neither the words already made nor their layout change. Only later text uses the new font. The
// line interval is overwritten, so a custom interval must be set after this call.
HRESULT XC_RenderString::SetFontSize(DWORD dwFontSize) {
  if (!XC_ASSERT(dwFontSize < kFontSizeCount)) return E_FAIL;
  m_pFont = TextFont(dwFontSize);
  m_fLineInterval = kLineIntervals[dwFontSize];
  return S_OK;
}

HRESULT XC_RenderString::SetString(const char* szString, DWORD dwColor) {
  XC_FAILED_REPORT(ClearString());
  return AddString(szString, dwColor);
}

// The render word takes its own reference, so the caller still owns the one it passed in. On a
// failed Add, deleting the render word gives back the reference it just took.
HRESULT XC_RenderString::AppendWord(XI_Word* pWord, DWORD dwColor) {
  XC_RenderWord* pRenderWord = new XC_RenderWord(pWord, dwColor);
  const HRESULT hr = m_PAL_RenderWord.Add(pRenderWord);
  if (FAILED(hr)) delete pRenderWord;
  return hr;
}

// Each pass takes either one line break or one glyph. For example, "A\\nB" (A, backslash, n, B)
// gives three words: A, a line break and B.
HRESULT XC_RenderString::AddString(const char* szString, DWORD dwColor) {
  if (!XC_ASSERT(szString)) return E_FAIL;
  for (const char* p = szString; *p;) {
    const bool bNewLine = *p == '\n';
    if (bNewLine || (p[0] == '\\' && p[1] == 'n')) {
      XC_WordLineFeed* pLineFeed = new XC_WordLineFeed();
      const HRESULT hr = AppendWord(pLineFeed, dwColor);
      // Drops the creator's reference, leaving the render word as the only holder.
      pLineFeed->Release();
      if (FAILED(hr)) return hr;
      p += bNewLine ? 1 : 2;
      continue;
    }
    // Checked per glyph, so text made only of line breaks works even without a font.
    if (!XC_ASSERT(m_pFont)) return E_FAIL;
    DWORD dwBytes = 0;
    XI_Word* pWord = m_pFont->GetWord(p, &dwBytes);
    if (!XC_ASSERT(pWord)) return E_FAIL;
    const HRESULT hr = AppendWord(pWord, dwColor);
    // The code treats the word from GetWord as handed over with a reference. That reference is
    // released once the render word holds its own.
    pWord->Release();
    if (FAILED(hr)) return hr;
    // Moving at least one byte keeps the loop going even if GetWord reports 0 bytes. A two-byte
    // Big5 character reports 2.
    p += std::max<DWORD>(dwBytes, 1);
  }
  // Layout runs once at the end. An early return leaves the words appended so far in the list
  // without recomputing their positions.
  UpdateLayout();
  return S_OK;
}

HRESULT XC_RenderString::SetStringEx(const char* szData, DWORD dwColor) {
  XC_FAILED_REPORT(ClearString());
  return AddStringEx(szData, dwColor);
}

// Plain segments and tags alternate. For example, "Hi #Color 0xFFFF0000#there" adds "Hi " in
// dwColor, the tag sets dwColor to 0xFFFF0000, and "there" is added in that colour. dwColor is a
// copy, so a colour change lasts only for this call.
HRESULT XC_RenderString::AddStringEx(const char* szData, DWORD dwColor) {
  if (!XC_ASSERT(szData)) return E_FAIL;
  // '#' (0x23) is never the second byte of a Big5 character, so it can be searched for bytewise.
  for (const char* p = szData;;) {
    const char* pOpen = std::strchr(p, '#');
    if (!pOpen) return AddString(p, dwColor);
    // Each plain segment goes through AddString, so the layout is recomputed once per segment.
    HRESULT hr = AddString(std::string(p, pOpen).c_str(), dwColor);
    if (FAILED(hr)) return hr;
    p = pOpen + 1;
    const char* pClose = std::strchr(p, '#');
    if (!pClose) {
      XC_REPORT("XC_RenderString::AddStringEx Error , Can't find Token'#' ");
      // Everything after the unmatched '#' is added as plain text, and the '#' itself is dropped.
      return AddString(p, dwColor);
    }
    AnalyzeTag(std::string(p, pClose).c_str(), &dwColor);
    p = pClose + 1;
  }
}

// Tag names other than "Color" and "PicWord" are ignored. A "Color" tag with no value fails its
// assert and keeps the current colour.
void XC_RenderString::AnalyzeTag(const char* szTag, DWORD* pdwColor) {
  XC_Strtok Strtok;
  if (FAILED(Strtok.SetData(szTag)) || !Strtok.HasToken()) return;
  const std::string strName = Strtok.GetToken(true);
  if (strName == "Color") {
    if (XC_ASSERT(Strtok.HasToken())) *pdwColor = Strtok.GetDword(true);
  } else if (strName == "PicWord") {
    AddTaggedPicWord(&Strtok, *pdwColor);
  }
}

// Missing trailing fields take defaults: width and height become -1, which AddPicWord treats as
// keeping the picture's own size, and the colour becomes the current text colour.
HRESULT XC_RenderString::AddTaggedPicWord(XC_Strtok* pStrtok, DWORD dwColor) {
  if (!XC_ASSERT(pStrtok->HasToken())) return E_FAIL;
  const std::string strTextureName = pStrtok->GetToken(true);
  const char* szTextureName = strTextureName.c_str();
  const int iWidth = pStrtok->HasToken() ? pStrtok->GetInt(true) : -1;
  const int iHeight = pStrtok->HasToken() ? pStrtok->GetInt(true) : -1;
  const DWORD dwPicWordColor = pStrtok->HasToken() ? pStrtok->GetDword(true) : dwColor;
  return XC_FAILED_REPORT(AddPicWord( szTextureName , iWidth , iHeight , dwPicWordColor ));
}

HRESULT XC_RenderString::AddWord(XI_Word* pWord, DWORD dwColor) {
  if (!XC_ASSERT(pWord)) return E_FAIL;
  // The layout is recomputed even when the append failed.
  const HRESULT hr = AppendWord(pWord, dwColor);
  UpdateLayout();
  return hr;
}

HRESULT XC_RenderString::AddPicWord(const char* szTextureName, int iWidth, int iHeight, DWORD dwPicWordColor) {
  if (!XC_ASSERT(szTextureName) || !XC_ASSERT(g_pTextureManager)) return E_FAIL;
  XC_Texture* pTexture = g_pTextureManager->GetTexture(szTextureName);
  if (!XC_ASSERT(pTexture)) return E_FAIL;
  XC_TextureWord* pTextureWordObj = new XC_TextureWord();
  const HRESULT hrTexture = pTextureWordObj->SetTexture(pTexture);
  // The texture reference from the manager is released right after SetTexture. The texture word is
  // therefore left as its holder, as far as this function is concerned.
  pTexture->Release();
  if (FAILED(hrTexture)) {
    pTextureWordObj->Release();
    return hrTexture;
  }
  if (iWidth > 0) pTextureWordObj->SetWidth(static_cast<float>(iWidth));
  if (iHeight > 0) pTextureWordObj->SetHeight(static_cast<float>(iHeight));
  // A failed add is only reported; the function still returns S_OK.
  const HRESULT hr = AddWord(pTextureWordObj, dwPicWordColor);
  if (FAILED(hr)) {
    XC_REPORT(Com_FormatString("( %s ) failed , hr = %x ", "XC_RenderString::AddWord ( pTextureWordObj , dwColor )",
                               static_cast<unsigned int>(hr)));
  }
  // Drops the creator's reference. If AddWord succeeded, the render word now holds the only one
  // here.
  pTextureWordObj->Release();
  return S_OK;
}

// Two passes are needed because deleting a render word does not remove its list entry. The entries
// are then removed from the end. The bounding sphere is not reset here; it is reset at the next
// UpdateLayout.
HRESULT XC_RenderString::ClearString() {
  for (DWORD i = 0; i < m_PAL_RenderWord.Count(); ++i) {
    XC_RenderWord* pRenderWord = m_PAL_RenderWord.GetPtr(i);
    XC_ASSERT(m_PAL_RenderWord.GetPtr(i));
    delete pRenderWord;
  }
  while (m_PAL_RenderWord.Count() > 0) m_PAL_RenderWord.RemoveAt(m_PAL_RenderWord.Count() - 1);
  return S_OK;
}

// Any value above 2 is reported during layout.
HRESULT XC_RenderString::SetAligeText(DWORD dwAligeText) {
  m_dwAligeText = dwAligeText;
  return UpdateLayout();
}

DWORD XC_RenderString::GetAligeText() { return m_dwAligeText; }

HRESULT XC_RenderString::SetInterval(float fInterval) {
  m_fInterval = fInterval;
  return UpdateLayout();
}

float XC_RenderString::GetInterval() { return m_fInterval; }

HRESULT XC_RenderString::SetWriteDir(float fX, float fY, float fZ) { return SetWriteDir(D3DXVECTOR3(fX, fY, fZ)); }

// Normalized, so the interval, widths and line length are measured in whole units along the
// direction.
HRESULT XC_RenderString::SetWriteDir(const D3DXVECTOR3& vWriteDir) {
  m_xyzWriteDir = Normalized(vWriteDir);
  return UpdateLayout();
}

D3DXVECTOR3 XC_RenderString::GetWriteDir() { return m_xyzWriteDir; }

// Unlike the alignment and direction setters, this one and the two line setters below do not
// re-lay out. They take effect at the next call that reaches UpdateLayout.
HRESULT XC_RenderString::SetAutoLineFeed(BOOL bAutoLineFeed) {
  m_bAutoLineFeed = bAutoLineFeed;
  return S_OK;
}

HRESULT XC_RenderString::SetLineMaxLength(float fLineMaxLength) {
  // A negative length is clamped to 0, and the assert reports a zero result. With auto line feed,
  // a zero length breaks the line after every word, because the running length is always at least
  // 0.
  m_fLineMaxLength = std::max(fLineMaxLength, 0.0f);
  XC_ASSERT(m_fLineMaxLength);
  return S_OK;
}

HRESULT XC_RenderString::SetLineInterval(float fLineInterval) {
  m_fLineInterval = fLineInterval;
  return S_OK;
}

HRESULT XC_RenderString::SetLineFeedDir(float fX, float fY, float fZ) {
  return SetLineFeedDir(D3DXVECTOR3(fX, fY, fZ));
}

HRESULT XC_RenderString::SetLineFeedDir(const D3DXVECTOR3& vLineFeedDir) {
  m_xyzLineFeedDir = Normalized(vLineFeedDir);
  return UpdateLayout();
}

BOOL XC_RenderString::GetAutoLineFeed() { return m_bAutoLineFeed; }

float XC_RenderString::GetLineMaxLength() { return m_fLineMaxLength; }

float XC_RenderString::GetLineInterval() { return m_fLineInterval; }

D3DXVECTOR3 XC_RenderString::GetLineFeedDir() { return m_xyzLineFeedDir; }

// Only Draw reads this count; the layout and bounds always cover every word. The default of 255
// draws up to 255 words.
HRESULT XC_RenderString::SetShowWordCount(DWORD dwShowWordCount) {
  m_dwShowWordCount = dwShowWordCount;
  return S_OK;
}

DWORD XC_RenderString::GetShowWordCount() { return m_dwShowWordCount; }

DWORD XC_RenderString::GetWordCount() { return m_PAL_RenderWord.Count(); }

XC_RenderString::XC_RenderWord* XC_RenderString::GetRenderWord(DWORD dwIndex) {
  return dwIndex < m_PAL_RenderWord.Count() ? m_PAL_RenderWord.GetPtr(dwIndex) : nullptr;
}

// An empty list leaves a sphere of radius 0 at the origin, which is what IsInFrustum then tests.
HRESULT XC_RenderString::UpdateLayout() {
  m_vBoundCenter = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  m_fBoundRadius = 0.0f;
  if (m_PAL_RenderWord.Count() == 0) return S_OK;
  return m_bAutoLineFeed ? LayoutMultiLine() : LayoutSingleLine();
}

// Widths 10, 12 and 8 with interval 2 along (1,0,0) give positions 0, 12 and 26. The total length
// is 36 because the trailing interval is included, so the radius is 18.
HRESULT XC_RenderString::LayoutSingleLine() {
  float fLength = 0.0f;
  for (DWORD i = 0; i < m_PAL_RenderWord.Count(); ++i) {
    XC_RenderWord* pRenderWord = m_PAL_RenderWord.GetPtr(i);
    pRenderWord->m_vPosition = fLength * m_xyzWriteDir;
    fLength += pRenderWord->m_pWord->GetWidth() + m_fInterval;
  }
  m_fBoundRadius = fLength / 2.0f;
  AlignSingleLine(fLength);
  return S_OK;
}

// For start alignment the row stays where it is, and the sphere's centre moves to the middle of
// the row. For end alignment the row shifts back by its whole length, and the centre moves to
// minus the radius. Centre alignment keeps the centre at the origin that UpdateLayout set.
void XC_RenderString::AlignSingleLine(float fLength) {
  D3DXVECTOR3 vOffset(0.0f, 0.0f, 0.0f);
  switch (m_dwAligeText) {
    case 0:
      m_vBoundCenter = m_fBoundRadius * m_xyzWriteDir;
      return;
    case 1:
      // Whole units keep screen text on pixel boundaries.
      vOffset = -fLength * m_xyzWriteDir * 0.5f;
      // std::trunc rounds toward zero. For example, a length of 35 gives an offset of -17.5, which
      // becomes -17.
      vOffset = D3DXVECTOR3(std::trunc(vOffset.x), std::trunc(vOffset.y), std::trunc(vOffset.z));
      break;
    case 2:
      m_vBoundCenter = -m_fBoundRadius * m_xyzWriteDir;
      vOffset = -fLength * m_xyzWriteDir;
      break;
    default:
      XC_ASSERT(m_dwAligeText <= 2);
      return;
  }
  for (DWORD i = 0; i < m_PAL_RenderWord.Count(); ++i) m_PAL_RenderWord.GetPtr(i)->m_vPosition += vOffset;
}

// The alignment uses the full line length, not each line's own width. With a length of 100, centre
// alignment starts every line at -50 along the writing direction.
D3DXVECTOR3 XC_RenderString::MultiLineOrigin() {
  switch (m_dwAligeText) {
    case 0:
      return D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    case 1:
      return -m_fLineMaxLength * m_xyzWriteDir * 0.5f;
    case 2:
      return -m_fLineMaxLength * m_xyzWriteDir;
    default:
      XC_ASSERT(m_dwAligeText <= 2);
      return D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  }
}

// A word is placed before the running length grows, so the word that reaches the limit stays on
// its line and the next word starts a new one. For example, with a maximum of 100, widths of 40
// each and interval 0, the words sit at 0, 40 and 80, and the fourth goes to the next line.
// dwLines counts these breaks.
HRESULT XC_RenderString::LayoutMultiLine() {
  D3DXVECTOR3 vOrigin = MultiLineOrigin();
  float fLength = 0.0f;
  DWORD dwLines = 0;
  for (DWORD i = 0; i < m_PAL_RenderWord.Count(); ++i) {
    XC_RenderWord* pRenderWord = m_PAL_RenderWord.GetPtr(i);
    pRenderWord->m_vPosition = fLength * m_xyzWriteDir + vOrigin;
    fLength += pRenderWord->m_pWord->GetWidth() + m_fInterval;
    if (fLength >= m_fLineMaxLength) {
      fLength = 0.0f;
      ++dwLines;
      vOrigin += m_fLineInterval * m_xyzLineFeedDir;
    }
  }
  // The first word marks the start of the first line. The centre lies half a line along the
  // writing direction and half the line-feed extent down. For example, a start-aligned string with
  // length 100, interval 23, two breaks and feed (0,-1,0) gets centre (50,-23,0) and radius
  // max(55.04, 23).
  const D3DXVECTOR3 vFirst = m_PAL_RenderWord.GetPtr(0)->m_vPosition;
  const D3DXVECTOR3 vHalfLine = m_fLineMaxLength * m_xyzWriteDir * 0.5f;
  m_vBoundCenter = vFirst + vHalfLine + m_fLineInterval * m_xyzLineFeedDir * static_cast<float>(dwLines) * 0.5f;
  m_fBoundRadius = std::max(XF_Distance(m_vBoundCenter, vFirst), XF_Distance(m_vBoundCenter, vFirst + vHalfLine));
  return S_OK;
}

BOOL XC_RenderString::IsInFrustum(XC_Frustum* pFrustumObj) {
  if (!XC_ASSERT(pFrustumObj)) return FALSE;
  XS_Sphere Sphere;
  Sphere.vCenter = m_vBoundCenter;
  Sphere.fRadius = m_fBoundRadius;
  // The sphere is kept in the string's own space, and is moved by the world matrix and scale only
  // for this test.
  Sphere.Transform(*GetWorldMatrix(), GetWorldScale());
  return pFrustumObj->TestSphere(&Sphere.vCenter, Sphere.fRadius) != 0;
}

// Multiplies channel by channel and divides by 255 with integer truncation; the largest product,
// 255*255, fits easily. A channel of 0x80 against 0x80 gives 128*128/255, which is 64. Against
// 0xFF, a channel stays unchanged.
DWORD XC_RenderString::ModulateColor(DWORD dwColorA, DWORD dwColorB) {
  DWORD dwResult = 0;
  for (int nShift = 0; nShift < 32; nShift += 8) {
    dwResult |= (((dwColorA >> nShift) & 0xFF) * ((dwColorB >> nShift) & 0xFF) / 255) << nShift;
  }
  return dwResult;
}

void XC_RenderString::SetTextureFactor(IDirect3DDevice9* pDevice, DWORD dwFactor) {
  pDevice->SetRenderState(D3DRS_TEXTUREFACTOR, dwFactor);
}

// The texture factor becomes the second colour and alpha argument of stage 0. This is how the
// object colour and word colours tint the glyphs.
void XC_RenderString::Draw() {
  IDirect3DDevice9* pDevice = g_pVar->g_pD3DDevice;
  if (!XC_ASSERT(pDevice)) return;
  const DWORD dwObjectColor = GetColor();
  SetTextureFactor(pDevice, dwObjectColor);
  pDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
  pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
  const DWORD dwCount = std::min(m_PAL_RenderWord.Count(), m_dwShowWordCount);
  // The white starting value lets white words skip the first factor change. That is correct
  // because the factor already holds the object colour, and modulating by white leaves it
  // unchanged.
  DWORD dwPreviousColor = 0xFFFFFFFF;
  for (DWORD i = 0; i < dwCount; ++i) {
    XC_RenderWord* pRenderWord = m_PAL_RenderWord.GetPtr(i);
    if (!XC_ASSERT(pRenderWord)) continue;
    D3DXMATRIX matWorld;
    // The word's offset is applied in the string's own space, before the world placement.
    D3DXMatrixTranslation(&matWorld, pRenderWord->m_vPosition.x, pRenderWord->m_vPosition.y,
                          pRenderWord->m_vPosition.z);
    matWorld *= *GetWorldMatrix();
    if (m_bRenderShadow) DrawShadow(pRenderWord, matWorld);
    if (m_bRenderFontFrame) DrawFontFrame(pRenderWord, matWorld);
    // The shadow and frame overwrite the factor, so when either is on the colour is set again for
    // every word.
    if (pRenderWord->m_dwColor != dwPreviousColor || m_bRenderShadow || m_bRenderFontFrame) {
      SetTextureFactor(pDevice, ModulateColor(dwObjectColor, pRenderWord->m_dwColor));
      dwPreviousColor = pRenderWord->m_dwColor;
    }
    pRenderWord->m_pWord->Render(&matWorld);
  }
  // Restores a white factor and diffuse arguments, so later objects drawn with the same stage are
  // not tinted.
  SetTextureFactor(pDevice, 0xFFFFFFFF);
  pDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
}

HRESULT XC_RenderString::DrawFontFrame(XC_RenderWord* pRenderWord, const D3DXMATRIX& matWorld) {
  IDirect3DDevice9* pDevice = g_pVar->g_pD3DDevice;
  if (!XC_ASSERT(pRenderWord) || !XC_ASSERT(pDevice)) return E_FAIL;
  const DWORD dwObjectColor = GetColor();
  // For a string that is not opaque white, the frame keeps the object's alpha with the frame's
  // RGB. For example, object 0x80FFFFFF with frame 0xFF000000 gives 0x80000000, so the frame fades
  // with the text.
  SetTextureFactor(pDevice, dwObjectColor == 0xFFFFFFFF ? m_dwFontFrameColor
                                                        : (dwObjectColor & 0xFF000000) | (m_dwFontFrameColor & 0x00FFFFFF));
  // The four copies leave the depth buffer as it was for the word drawn over them. The state
  // object's own value is put back afterwards.
  pDevice->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  // One copy each to the right, left, up and down.
  const float Offsets[4][2] = {{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}};
  for (const auto& Offset : Offsets) {
    D3DXMATRIX matOffset, matFrame;
    D3DXMatrixTranslation(&matOffset, Offset[0], Offset[1], 0.0f);
    // A screen pixel after the placement, a unit of the word's own space before it in the world.
    matFrame = GetCoordinateSystem() == CS_Screen ? matWorld * matOffset : matOffset * matWorld;
    pRenderWord->m_pWord->Render(&matFrame);
  }
  GetSetDirectStateObj()->ApplyRenderState(D3DRS_ZWRITEENABLE);
  return S_OK;
}

HRESULT XC_RenderString::DrawShadow(XC_RenderWord* pRenderWord, const D3DXMATRIX& matWorld) {
  IDirect3DDevice9* pDevice = g_pVar->g_pD3DDevice;
  if (!XC_ASSERT(pRenderWord) || !XC_ASSERT(pDevice)) return E_FAIL;
  // The shadow colour is used as it is, without the object's alpha.
  SetTextureFactor(pDevice, m_dwShadowColor);
  pDevice->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  D3DXMATRIX matShadow;
  // The offset comes before the world matrix, so it is in the word's own space in both coordinate
  // systems. The z of 1 puts the shadow one unit behind the word.
  D3DXMatrixTranslation(&matShadow, m_fShadowPositionX, m_fShadowPositionY, 1.0f);
  matShadow *= matWorld;
  pRenderWord->m_pWord->Render(&matShadow);
  GetSetDirectStateObj()->ApplyRenderState(D3DRS_ZWRITEENABLE);
  return S_OK;
}

HRESULT XC_RenderString::AnalyzeDataFromNode(XC_TextNode* pTNode) {
  if (FAILED(XC_RenderingObject::AnalyzeDataFromNode(pTNode))) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  // The font is set before the text, so the loaded glyphs come from it.
  SetFontSize(pTNode->GetLeafDword("dwFontSize", 2));
  if (FAILED(AnalyzeDataText(pTNode))) return E_FAIL;
  SetAligeText(pTNode->GetLeafDword("dwAligeText", 0));
  SetInterval(pTNode->GetLeafFloat("fInterval", 0.0f));
  D3DXVECTOR3 v;
  if (pTNode->GetLeafXYZ("xyzWriteDir", &v.x, &v.y, &v.z)) SetWriteDir(v);
  SetAutoLineFeed(pTNode->GetLeafBool("bAutoLineFeed", false));
  SetLineMaxLength(pTNode->GetLeafFloat("fLineMaxLength", 100.0f));
  // The default of 23 replaces the interval SetFontSize chose, whatever the font size.
  SetLineInterval(pTNode->GetLeafFloat("fLineInterval", 23.0f));
  if (pTNode->GetLeafXYZ("xyzLineFeedDir", &v.x, &v.y, &v.z)) SetLineFeedDir(v);
  SetRenderFontFrame(pTNode->GetLeafBool("bRenderFontFrame", false));
  SetRenderShadow(pTNode->GetLeafBool("bRenderShadow", false));
  // These defaults are 0, unlike the constructor's 1 and -1, so a loaded shadow without these keys
  // sits directly under its word.
  SetShadowPositionX(pTNode->GetLeafFloat("fShadowPositionX", 0.0f));
  SetShadowPositionY(pTNode->GetLeafFloat("fShadowPositionY", 0.0f));
  return S_OK;
}

// The "Data" key is required; without it loading fails.
HRESULT XC_RenderString::AnalyzeDataText(XC_TextNode* pTNode) {
  const char* lpctstrGetStr = pTNode->GetLeafStr("Data", nullptr);
  if (!XC_ASSERT(lpctstrGetStr)) return E_FAIL;
  // The private copy holds at most its size less the closing zero, cut before a character that
  // would not fit whole.
  char szData[XD_DataTextSize];
  DWORD dwLength = 0;
  while (lpctstrGetStr[dwLength]) {
    // A byte above 127 followed by a nonzero byte is counted as a two-byte character. With a size
    // of 264, up to 263 bytes fit; a two-byte character starting at byte 262 would need up to 264,
    // so the copy stops at 262.
    const DWORD dwBytes = static_cast<BYTE>(lpctstrGetStr[dwLength]) > 127 && lpctstrGetStr[dwLength + 1] ? 2 : 1;
    if (dwLength + dwBytes >= XD_DataTextSize) break;
    dwLength += dwBytes;
  }
  XC_ASSERT(std::strlen(lpctstrGetStr) < XD_DataTextSize);
  std::memcpy(szData, lpctstrGetStr, dwLength);
  szData[dwLength] = 0;
  return XC_FAILED_REPORT(SetString( szData , 0xFFFFFFFF ));
}

HRESULT XC_RenderString::AnalyzeScriptToken(XC_Strtok* pStrtok) {
  if (!XC_ASSERT(pStrtok)) return E_FAIL;
  // Reading with false leaves the token in place, so the base sees the tokens unchanged. The token
  // is removed only when it is "RenderString".
  const char* szToken = pStrtok->GetToken(false);
  if (!XC_ASSERT(szToken)) return E_FAIL;
  if (std::strcmp(szToken, "RenderString") != 0) return XC_RenderingObject::AnalyzeScriptToken(pStrtok);
  pStrtok->RemoveToken();
  return AnalyzeRenderStringScript(pStrtok);
}

HRESULT XC_RenderString::AnalyzeRenderStringScript(XC_Strtok* pStrtok) {
  if (!XC_ASSERT(pStrtok) || !pStrtok->HasToken()) return E_FAIL;
  const std::string strCommand = pStrtok->GetToken(true);
  // These two take the text and then a colour. The text goes through AddString or SetString, so
  // '#' is not read as a tag here.
  if (strCommand == "SetStringEX") return AnalyzeColoredTextScript(pStrtok, false);
  if (strCommand == "AddStringEX") return AnalyzeColoredTextScript(pStrtok, true);
  return AnalyzeSetterScript(strCommand.c_str(), pStrtok);
}

HRESULT XC_RenderString::AnalyzeColoredTextScript(XC_Strtok* pStrtok, bool bAdd) {
  if (!pStrtok->HasToken()) return E_FAIL;
  const std::string strString = pStrtok->GetToken(true);
  const char* szString = strString.c_str();
  if (!pStrtok->HasToken()) return E_FAIL;
  const DWORD dwColor = pStrtok->GetDword(true);
  if (bAdd) {
    XC_FAILED_RETURN(AddString( szString , dwColor ));
  } else {
    XC_FAILED_RETURN(SetString( szString , dwColor ));
  }
  return S_OK;
}

HRESULT XC_RenderString::AnalyzeSetterScript(const char* szCommand, XC_Strtok* pStrtok) {
  const std::string strCommand = szCommand;
  // Every command needs at least one argument token.
  if (!pStrtok->HasToken()) return E_FAIL;
  if (strCommand == "SetString" || strCommand == "AddString") {
    const std::string strText = pStrtok->GetToken(true);
    // Script text is always added in white.
    return strCommand == "SetString" ? SetString(strText.c_str(), 0xFFFFFFFF) : AddString(strText.c_str(), 0xFFFFFFFF);
  }
  if (strCommand == "dwAligeText") return SetAligeText(pStrtok->GetDword(true));
  if (strCommand == "bAutoLineFeed") return SetAutoLineFeed(pStrtok->GetBool(true));
  if (strCommand == "bRenderFontFrame") {
    SetRenderFontFrame(pStrtok->GetBool(true));
    return S_OK;
  }
  if (strCommand == "bRenderShadow") {
    SetRenderShadow(pStrtok->GetBool(true));
    return S_OK;
  }
  // The two direction commands read three floats and the rest read one. For example, "RenderString
  // xyzWriteDir 0 1 0" calls SetWriteDir(0,1,0).
  const bool bVector = strCommand == "xyzWriteDir" || strCommand == "xyzLineFeedDir";
  float fValues[3] = {0.0f, 0.0f, 0.0f};
  for (int n = 0; n < (bVector ? 3 : 1); ++n) {
    if (!pStrtok->HasToken()) return E_FAIL;
    fValues[n] = static_cast<float>(pStrtok->GetFloat(true));
  }
  if (strCommand == "xyzWriteDir") return SetWriteDir(fValues[0], fValues[1], fValues[2]);
  if (strCommand == "xyzLineFeedDir") return SetLineFeedDir(fValues[0], fValues[1], fValues[2]);
  if (strCommand == "fInterval") return SetInterval(fValues[0]);
  if (strCommand == "fLineMaxLength") return SetLineMaxLength(fValues[0]);
  if (strCommand == "fLineInterval") return SetLineInterval(fValues[0]);
  if (strCommand == "fShadowPositionX") {
    SetShadowPositionX(fValues[0]);
    return S_OK;
  }
  if (strCommand == "fShadowPositionY") {
    SetShadowPositionY(fValues[0]);
    return S_OK;
  }
  // An unknown command has already consumed one float token by this point.
  return E_FAIL;
}
