/*
 * Turns text into words one character at a time and builds the vertex buffers the derived fonts
 * give their words. GetWord cuts the leading character's bytes into a key and fetches that word
 * from the resource manager. ReserveWord walks a whole string through GetWord and keeps each word
 * in a list, which ClearReserveWord releases. CreateWordQuad is the shared step a font uses when
 * it makes a word.
 */
#include "GameProgram/Resource/Font/XI_D3DFont.h"

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

XI_D3DFont::XI_D3DFont() : XC_ResourceManager("XI_D3DFont") {}

void XI_D3DFont::NormalizeResourceName(XC_String&) {}

XI_Word* XI_D3DFont::GetWord(const char* szText, DWORD* pdwBytes) {
  if (!szText) {
    XC_REPORT("GetWord Error , pWord == NULL");
    return nullptr;
  }
  // A lead byte makes a two-byte character. pdwBytes is set before the check below, so a caller
  // still learns 2 when the second byte is missing.
  const DWORD dwBytes = Com_IsWordLeadByte(szText[0]) ? 2 : 1;
  if (pdwBytes) *pdwBytes = dwBytes;
  if (dwBytes == 2 && szText[1] == 0) {
    XC_REPORT("GetWord Error");
    return nullptr;
  }
  // The key is the character's bytes plus a terminator: for the text "AB" it is "A", and for a
  // lead byte followed by its second byte it is those two bytes.
  const char szCharacter[3] = {szText[0], dwBytes == 2 ? szText[1] : '\0', '\0'};
  // A resource that is not a word gives null.
  return dynamic_cast<XI_Word*>(GetResource(szCharacter));
}

HRESULT XI_D3DFont::ReserveWord(const char* szText) {
  if (!XC_ASSERT(szText)) return E_FAIL;
  while (*szText) {
    DWORD dwBytes = 1;
    // A character that yields no word stops the walk with E_FAIL; the words reserved before it
    // stay in the list until ClearReserveWord.
    XI_Word* pWordObj = GetWord(szText, &dwBytes);
    if (!XC_ASSERT(pWordObj)) return E_FAIL;
    m_ReserveList.push_back(pWordObj);
    // Steps over one or two bytes, as GetWord reported.
    szText += dwBytes;
  }
  return S_OK;
}

HRESULT XI_D3DFont::ClearReserveWord() {
  std::vector<XI_Word*> ReserveList;
  // The member is emptied before any Release runs, so whatever a Release does, the list holds no
  // released word.
  ReserveList.swap(m_ReserveList);
  for (XI_Word* pWordObj : ReserveList) pWordObj->Release();
  return S_OK;
}

HRESULT XI_D3DFont::CreateWordQuad(IDirect3DDevice9* pDevice, float fWidth, float fHeight, float fU0, float fV0,
                                   float fU1, float fV1, IDirect3DVertexBuffer9** ppVertexBuffer) {
  IDirect3DVertexBuffer9* pVertexBuffer = nullptr;
  // The buffer holds four vertices of 20 bytes each. The managed pool keeps a system copy that
  // Direct3D restores after a device loss.
  HRESULT hr = pDevice ? pDevice->CreateVertexBuffer(4 * sizeof(XS_WordVertex), 0, XD_WordFVF, D3DPOOL_MANAGED,
                                                     &pVertexBuffer, nullptr)
                       : E_FAIL;
  if (FAILED(hr)) {
    XC_REPORT(Com_FormatString("GetWord CreateVertexBuffer error , hr= %x", static_cast<unsigned int>(hr)));
    return hr;
  }
  XS_WordVertex* pVertices = nullptr;
  // An offset and size of 0 lock the whole buffer.
  hr = pVertexBuffer->Lock(0, 0, reinterpret_cast<void**>(&pVertices), 0);
  if (FAILED(hr)) {
    XC_REPORT(Com_FormatString("( %s ) failed , hr = %x ", "pVertexBuffer->Lock( 0, 0, (void**)&pVertices, 0 )",
                               static_cast<unsigned int>(hr)));
    // The buffer is released here because it never reaches the caller.
    pVertexBuffer->Release();
    return hr;
  }
  XI_Word::FillQuad(pVertices, fWidth, fHeight, fU0, fV0, fU1, fV1);
  XC_FAILED_REPORT(pVertexBuffer->Unlock());
  *ppVertexBuffer = pVertexBuffer;
  return S_OK;
}
