// An .ant animation: its pages in file order.
#pragma once

#include "GameProgram/Common/XC_PtrArrayList.h"
#include "GameProgram/Resource/XC_AnimationPage.h"
#include "GameProgram/Resource/XC_ResourceManager.h"

class XC_AnimationObject : public XC_Resource {
public:
  XC_AnimationObject() = default;
  ~XC_AnimationObject() override;

  DWORD GetPageCount() const { return m_PAL_Page.Count(); }
  // Null past the end.
  XC_AnimationPage* GetPage(DWORD dwIndex);
  // Reads the page count, skips the second line and reads every page.
  HRESULT Load(XC_IOTextFile* pIOTextFileObj, XC_2DTextureManager* p2DTextureManager, XI_MusicManager* pMusicManager);
  void Clear();

  XC_PtrArrayList<XC_AnimationPage> m_PAL_Page;

private:
  HRESULT ReadPageCount(XC_IOTextFile* pIOTextFileObj, int* pnPageCount);
};
