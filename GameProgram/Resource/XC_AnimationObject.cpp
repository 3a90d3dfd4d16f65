/*
 * Holds the pages of one animation, each allocated by Load and deleted by Clear. Load reads the
 * first line as the page count and throws the second line away. Then each page reads its own line
 * and its pictures' lines in turn, so the file must list pages in order, each followed directly by
 * its picture lines.
 */
#include "GameProgram/Resource/XC_AnimationObject.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_IOTextFile.h"
#include "GameProgram/Resource/XC_AnimationLineReader.h"

XC_AnimationObject::~XC_AnimationObject() { Clear(); }

XC_AnimationPage* XC_AnimationObject::GetPage(DWORD dwIndex) {
  if (!XC_ASSERT(dwIndex < GetPageCount())) return nullptr;
  return m_PAL_Page.GetPtr(dwIndex);
}

void XC_AnimationObject::Clear() {
  // Deletes every page, then empties the list from the back.
  for (DWORD i = 0; i < m_PAL_Page.Count(); ++i) {
    XC_AnimationPage* pPage = m_PAL_Page.GetPtr(i);
    if (XC_ASSERT(m_PAL_Page.GetPtr(i))) delete pPage;
  }
  while (m_PAL_Page.Count() > 0) m_PAL_Page.RemoveAt(m_PAL_Page.Count() - 1);
}

HRESULT XC_AnimationObject::ReadPageCount(XC_IOTextFile* pIOTextFileObj, int* pnPageCount) {
  const char* lpctstrGetLine = pIOTextFileObj->GetNextLine();
  if (!XC_ASSERT(lpctstrGetLine)) return E_FAIL;
  const int dwSNum = XC_AnimationLineReader::ReadPageCount(lpctstrGetLine, pnPageCount);
  // Exactly one field must convert: "abc" gives 0 and an empty line gives EOF.
  if (dwSNum != 1) {
    XC_REPORT(Com_FormatString("( %s ) failed \r\n%s", "dwSNum == 1", "讀取Ani參數 PageCount 錯誤"));
    return E_FAIL;
  }
  // A negative count would give an animation without pages as well.
  if (*pnPageCount <= 0) {
    XC_REPORT("讀取Ani參數 PageCount 錯誤 , Ani 張數不得為0");
    return E_FAIL;
  }
  return S_OK;
}

HRESULT XC_AnimationObject::Load(XC_IOTextFile* pIOTextFileObj, XC_2DTextureManager* p2DTextureManager,
                                 XI_MusicManager* pMusicManager) {
  Clear();
  int nPageCount = 0;
  if (!XC_ASSERT(pIOTextFileObj) || FAILED(ReadPageCount(pIOTextFileObj, &nPageCount))) return E_FAIL;
  // The second line is read and discarded.
  pIOTextFileObj->GetNextLine();
  for (int i = 0; i < nPageCount; ++i) {
    XC_AnimationPage* pPage = new XC_AnimationPage();
    if (FAILED(pPage->LoadPage(pIOTextFileObj, p2DTextureManager, pMusicManager))) {
      XC_REPORT(nullptr);
      // Pages already added stay until Clear or the destructor.
      delete pPage;
      return E_FAIL;
    }
    m_PAL_Page.Add(pPage);
  }
  return S_OK;
}
