/*
 * Reads one page of an animation. Its page line gives time, value, sound name, picture count and
 * bounding sphere, and the next picture-count lines go to XC_AnimationPic::LoadPic. The page owns
 * its pictures and the music object it got from the music manager. Clear gives both back, and
 * every load runs it first, so reading a page twice leaks nothing.
 */
#include "GameProgram/Resource/XC_AnimationPage.h"

#include <cstring>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_IOTextFile.h"
#include "GameProgram/Resource/XC_AnimationLineReader.h"
#include "GameProgram/Resource/XI_MusicManager.h"

XC_AnimationPage::XC_AnimationPage()
    : m_fTime(0.0f), m_nPageValue(0), m_bHasAlphaPic(FALSE), m_pMusicObj(nullptr), m_BoundingSphere() {}

XC_AnimationPage::~XC_AnimationPage() { Clear(); }

XC_AnimationPic* XC_AnimationPage::GetPic(DWORD dwIndex) {
  if (!XC_ASSERT(dwIndex < GetPicCount())) return nullptr;
  return m_PAL_Pic.GetPtr(dwIndex);
}

void XC_AnimationPage::Clear() {
  // Gives back the object GetMusicObj handed to LoadPage.
  if (m_pMusicObj) m_pMusicObj->Release();
  m_pMusicObj = nullptr;
  for (DWORD i = 0; i < m_PAL_Pic.Count(); ++i) {
    XC_AnimationPic* pPic = m_PAL_Pic.GetPtr(i);
    if (XC_ASSERT(m_PAL_Pic.GetPtr(i))) delete pPic;
  }
  while (m_PAL_Pic.Count() > 0) m_PAL_Pic.RemoveAt(m_PAL_Pic.Count() - 1);
  m_bHasAlphaPic = FALSE;
}

HRESULT XC_AnimationPage::LoadPage(XC_IOTextFile* pIOTextFileObj, XC_2DTextureManager* p2DTextureManager,
                                   XI_MusicManager* pMusicManager) {
  Clear();
  const char* lpctstrGetLine = pIOTextFileObj ? pIOTextFileObj->GetNextLine() : nullptr;
  if (!XC_ASSERT(lpctstrGetLine)) return E_FAIL;
  XS_AnimationPageLine Line{};
  if (XC_AnimationLineReader::ReadPageLine(lpctstrGetLine, &Line) != XC_AnimationLineReader::XD_PageFieldCount) {
    XC_REPORT("ANI::LoadPage錯誤");
    return E_FAIL;
  }
  // "-1" means no sound. With no music manager, the assert reports it and the sound is skipped.
  if (std::strcmp(Line.szSoundName, "-1") != 0 && XC_ASSERT(pMusicManager)) {
    m_pMusicObj = pMusicManager->GetMusicObj(Line.szSoundName);
    XC_ASSERT(m_pMusicObj);
  }
  const int iTime = Line.iTime;
  XC_ASSERT(iTime >= 0);
  // Milliseconds to seconds: 1500 becomes 1.5.
  m_fTime = static_cast<float>(iTime) / 1000.0f;
  m_nPageValue = Line.nPageValue;
  m_BoundingSphere.vCenter = D3DXVECTOR3(Line.fSphere[0], Line.fSphere[1], Line.fSphere[2]);
  m_BoundingSphere.fRadius = Line.fSphere[3];
  return LoadPics(Line.nPicCount, pIOTextFileObj, p2DTextureManager);
}

HRESULT XC_AnimationPage::LoadPics(int nPicCount, XC_IOTextFile* pIOTextFileObj,
                                   XC_2DTextureManager* p2DTextureManager) {
  // A zero or negative count gives a page without pictures.
  for (int i = 0; i < nPicCount; ++i) {
    XC_AnimationPic* pPic = new XC_AnimationPic();
    if (FAILED(pPic->LoadPic(pIOTextFileObj, p2DTextureManager))) {
      XC_REPORT(nullptr);
      delete pPic;
      return E_FAIL;
    }
    // Any one alpha-blended picture marks the whole page.
    if (pPic->m_bAlphaBlend == 1) m_bHasAlphaPic = TRUE;
    m_PAL_Pic.Add(pPic);
  }
  return S_OK;
}
