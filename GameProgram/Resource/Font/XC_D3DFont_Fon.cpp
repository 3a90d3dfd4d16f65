/*
 * Builds a bitmap font over a JC_D3DFont and hands out each character as a word made from one cell
 * of the font's glyph textures. Init must run first: it sets up the JC_D3DFont on the global
 * device and then loads the font file. After that, CreateObjct turns a character key into a word
 * and DeleteResource drops one. Each word shares a glyph texture held by the JC_D3DFont and owns
 * only its quad's vertex buffer. The font object therefore has to outlive its words, which the
 * destructor's order keeps.
 */
#include "GameProgram/Resource/Font/XC_D3DFont_Fon.h"

#include <cstdio>
#include <cstring>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/Resource/Font/XC_Word_Fon.h"

namespace {

constexpr DWORD XD_GlyphTextureSide = 128;

}  // namespace

XC_D3DFont_Fon::XC_D3DFont_Fon() : m_dwHeight(0) { SetName("XC_D3DFont_Fon"); }

XC_D3DFont_Fon::~XC_D3DFont_Fon() {
  // Words go before the glyph textures they show.
  ClearReserveWord();
  DeleteAllResource();
  m_pJC_D3DFontObj.reset();
}

HRESULT XC_D3DFont_Fon::Init(DWORD dwHeight, const char* szFaceName, const char* szFontFilePathName) {
  // Fini runs first so that Init can be called again on a used font: it drops the reserved words
  // and the previous JC_D3DFont.
  Fini();
  m_dwHeight = dwHeight;
  m_strFaceName = szFaceName ? szFaceName : "";
  m_strFontFilePathName = szFontFilePathName ? szFontFilePathName : "";
  m_pJC_D3DFontObj = std::make_unique<JC_D3DFont>();

  m_D3DFontInitiationInfoObj = XS_D3DFontInitiationInfo();
  // With no g_pVar the device handed to Initiation is null.
  m_D3DFontInitiationInfoObj.pD3DDevice = g_pVar ? g_pVar->g_pD3DDevice : nullptr;
  m_D3DFontInitiationInfoObj.Format = D3DFMT_A4R4G4B4;
  m_D3DFontInitiationInfoObj.dwTextureWidth = XD_GlyphTextureSide;
  m_D3DFontInitiationInfoObj.dwTextureHeight = XD_GlyphTextureSide;
  m_D3DFontInitiationInfoObj.dwTextureLimit = 0;
  XC_FAILED_RETURN(m_pJC_D3DFontObj->Initiation( m_D3DFontInitiationInfoObj ));

  m_D3DFontCreateInfoObj = XS_D3DFontCreateInfo();
  // snprintf cuts a path or face name that is longer than the fixed buffer and always ends it with
  // a terminator; a null argument was turned into an empty string above.
  snprintf(m_D3DFontCreateInfoObj.szFileName, sizeof(m_D3DFontCreateInfoObj.szFileName), "%s",
           m_strFontFilePathName.c_str());
  snprintf(m_D3DFontCreateInfoObj.szFaceName, sizeof(m_D3DFontCreateInfoObj.szFaceName), "%s", m_strFaceName.c_str());
  m_D3DFontCreateInfoObj.dwCharSet = 1;
  // The requested glyph size is the height Init was given.
  m_D3DFontCreateInfoObj.dwSize = dwHeight;
  m_D3DFontCreateInfoObj.dwColor = 0xFFFFFFFF;
  XC_FAILED_RETURN(m_pJC_D3DFontObj->CreateFontA( m_D3DFontCreateInfoObj ));
  return S_OK;
}

HRESULT XC_D3DFont_Fon::Fini() {
  XC_FAILED_REPORT(ClearReserveWord());
  m_pJC_D3DFontObj.reset();
  return S_OK;
}

HRESULT XC_D3DFont_Fon::CreateObjct(const char* szResourceName, XC_Resource** ppResourceObj) {
  // A null key counts as length 0, so null and empty names both fail the assertion below.
  const DWORD dwStrLen = szResourceName ? static_cast<DWORD>(strlen(szResourceName)) : 0;
  if (!XC_ASSERT(dwStrLen > 0) || !XC_ASSERT(m_pJC_D3DFontObj)) return E_FAIL;
  XS_D3DFontWord Glyph{};
  // The JC_D3DFont fills in the glyph's texture, its size and the texture coordinates of its
  // cell's corners.
  const HRESULT hr = m_pJC_D3DFontObj->GetWord(szResourceName, dwStrLen, &Glyph);
  if (FAILED(hr)) {
    XC_REPORT(Com_FormatString("GetWord error , hr %x", static_cast<unsigned int>(hr)));
    return hr;
  }
  IDirect3DVertexBuffer9* pVertexBuffer = nullptr;
  // The quad is as big as the glyph, with U0,V0 at its top-left and U1,V1 at its bottom-right; a
  // 16 x 16 glyph gives corners from (0,0) to (16,16).
  const HRESULT hrQuad = CreateWordQuad(g_pVar ? g_pVar->g_pD3DDevice : nullptr, Glyph.fWidth, Glyph.fHeight,
                                        Glyph.fLeftU, Glyph.fTopV, Glyph.fRightU, Glyph.fBottomV, &pVertexBuffer);
  // Nothing has been created yet when the quad fails, so there is nothing to free.
  if (FAILED(hrQuad)) return hrQuad;
  XC_Word_Fon* pWordObj = new XC_Word_Fon(Glyph.pTexture, pVertexBuffer);
  // The word's size is the glyph's, the same figures the quad was built with.
  pWordObj->SetWidth(Glyph.fWidth);
  pWordObj->SetHeight(Glyph.fHeight);
  *ppResourceObj = pWordObj;
  return S_OK;
}

HRESULT XC_D3DFont_Fon::DeleteResource(XC_Resource* pResourceObj) {
  if (!XC_ASSERT(pResourceObj)) return E_FAIL;
  // The cast keeps this from deleting a resource of another kind; the word is deleted directly,
  // not through its own reference count.
  XC_Word_Fon* pWordObj = dynamic_cast<XC_Word_Fon*>(pResourceObj);
  if (!XC_ASSERT(pWordObj)) return E_FAIL;
  // Deleting releases the word's vertex buffer and leaves the shared glyph texture untouched.
  delete pWordObj;
  return S_OK;
}
