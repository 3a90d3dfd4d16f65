/*
 * Builds its pages from a text tree, asking the texture manager for each page's shared texture and
 * holding one reference per page. The timer base calls OnTimer each frame, which moves the current
 * page on. GetTexture, Render and so HitTest follow that page, while GetTextureAtTime picks a page
 * from a time alone. The list itself is never put in the manager's map, so its own count decides
 * its life.
 */
#include "GameProgram/Resource/XC_TextureList.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextLeaf.h"
#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/Resource/XC_TextureBatch.h"
#include "GameProgram/Resource/XC_TextureManager.h"

XC_TextureList::XC_TextureList() : XC_Timer(TR_07), fFrameTime(XD_DefaultFrameTime), m_dwCurrentPage(0) {
  // Starts with the creator's reference, so one Release ends the list.
  m_dwReferenceCount = 1;
}

XC_TextureList::~XC_TextureList() { ClearTexture(); }

void XC_TextureList::Release() {
  if (!XC_ASSERT(m_dwReferenceCount > 0)) return;
  if (--m_dwReferenceCount == 0) delete this;
}

LPDIRECT3DTEXTURE9 XC_TextureList::GetTexture() {
  if (m_PAL_Texture.Count() == 0) return nullptr;
  if (!XC_ASSERT(m_dwCurrentPage < m_PAL_Texture.Count())) return nullptr;
  XC_Texture* pPage = m_PAL_Texture.GetPtr(m_dwCurrentPage);
  return XC_ASSERT(pPage) ? pPage->GetTexture() : nullptr;
}

void XC_TextureList::Render(const D3DXMATRIX& matWorld) {
  if (!XC_ASSERT(m_dwCurrentPage < m_PAL_Texture.Count())) return;
  m_PAL_Texture.GetPtr(m_dwCurrentPage)->Render(matWorld);
}

HRESULT XC_TextureList::LoadFromMemory(const void* pData, DWORD dwSize) {
  XC_TextTree TTree;
  XC_FAILED_REPORT(TTree.LoadMem( pData , dwSize ));
  XC_TextNode* pSys = TTree.FindChildNode("[Sys]");
  if (!pSys) {
    XC_REPORT("");
    return E_FAIL;
  }
  return LoadFromNode(pSys);
}

HRESULT XC_TextureList::LoadFromNode(XC_TextNode* pTNode) {
  if (!XC_ASSERT(pTNode) || !XC_ASSERT(g_pTextureManager)) return E_FAIL;
  // The batch is tried only when [List] fails. With no TextureBatch leaf it succeeds with no
  // pages, which the count check below catches.
  if (FAILED(LoadList(pTNode)) && FAILED(LoadTextureBatch(pTNode))) {
    XC_REPORT("載入材質清單錯誤");
    return E_FAIL;
  }
  if (m_PAL_Texture.Count() == 0) {
    XC_REPORT("");
    return E_FAIL;
  }
  fFrameTime = pTNode->GetLeafFloat("fFrameTime", XD_DefaultFrameTime);
  // The list reports the first page's picture size as its own.
  m_fImageWidth = m_PAL_Texture.GetPtr(0)->GetImageWidth();
  m_fImageHeight = m_PAL_Texture.GetPtr(0)->GetImageHeight();
  return S_OK;
}

HRESULT XC_TextureList::ClearTexture() {
  // Each page gives back the reference it got from the manager before the array is emptied.
  for (DWORD i = 0; i < m_PAL_Texture.Count(); ++i) m_PAL_Texture.GetPtr(i)->Release();
  while (m_PAL_Texture.Count() > 0) m_PAL_Texture.RemoveAt(m_PAL_Texture.Count() - 1);
  m_dwCurrentPage = 0;
  return S_OK;
}

HRESULT XC_TextureList::AddTexture(XC_Texture* pTextureObj) {
  if (!XC_ASSERT(pTextureObj)) return E_FAIL;
  return m_PAL_Texture.Add(pTextureObj);
}

LPDIRECT3DTEXTURE9 XC_TextureList::GetTextureAtTime(float fTime) {
  const DWORD dwCount = m_PAL_Texture.Count();
  if (dwCount == 0) return nullptr;
  const float fPages = fFrameTime > 0.0f ? fTime / fFrameTime : 0.0f;
  // A negative or unbounded time has no page of its own: the first stands in.
  const DWORD dwPage = (fPages >= 0.0f && fPages < 4294967040.0f) ? static_cast<DWORD>(fPages) % dwCount : 0;
  return m_PAL_Texture.GetPtr(dwPage)->GetTexture();
}

LPDIRECT3DTEXTURE9 XC_TextureList::GetTextureOfPage(DWORD dwPage) {
  if (!XC_ASSERT(dwPage < m_PAL_Texture.Count())) return nullptr;
  return m_PAL_Texture.GetPtr(dwPage)->GetTexture();
}

HRESULT XC_TextureList::AddPageByName(const char* szName) {
  XC_Texture* pTextureObj = g_pTextureManager->GetTexture(szName);
  if (!XC_ASSERT(pTextureObj)) {
    // When a page cannot be had, not even as the placeholder, the pages already added are dropped,
    // so a failed load leaves no half list.
    ClearTexture();
    return E_FAIL;
  }
  return AddTexture(pTextureObj);
}

HRESULT XC_TextureList::LoadList(XC_TextNode* pTNode) {
  XC_TextNode* pList = pTNode->FindChildNode("[List]");
  if (!pList) return E_FAIL;
  for (int i = 0; i < pList->GetLeafCount(); ++i) {
    XC_TextLeaf* pLeaf = pList->GetLeaf(i);
    if (!XC_ASSERT(pLeaf) || !XC_ASSERT(pLeaf->GetStr())) continue;
    XC_FAILED_RETURN(AddPageByName(pLeaf->GetStr()));
  }
  return S_OK;
}

HRESULT XC_TextureList::LoadTextureBatch(XC_TextNode* pTNode) {
  XC_TextLeaf* pLeaf = pTNode->FindLeaf("TextureBatch");
  if (!pLeaf) return S_OK;
  XC_TextureBatch Batch;
  if (FAILED(Batch.Parse(pLeaf->GetStr()))) return E_FAIL;
  for (DWORD dwNumber = Batch.GetNumStart(); dwNumber <= Batch.GetNumEnd(); ++dwNumber) {
    XC_String strName;
    if (FAILED(Batch.GetPageName(dwNumber, strName))) {
      ClearTexture();
      return E_FAIL;
    }
    XC_FAILED_RETURN(AddPageByName(strName.c_str()));
    // Stops before the increment would wrap to 0, which would keep the loop condition true.
    if (dwNumber == 0xFFFFFFFFu) break;
  }
  return S_OK;
}

void XC_TextureList::AdvancePage(float) {
  if (GetTime() <= fFrameTime) return;
  SetTime(0.0f);
  const DWORD dwCount = m_PAL_Texture.Count();
  // The modulo wraps the last page back to the first.
  m_dwCurrentPage = dwCount > 0 ? (m_dwCurrentPage + 1) % dwCount : 0;
}
