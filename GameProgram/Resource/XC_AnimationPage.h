// One page of an animation: pictures drawn together for a time, an optional sound and a bounding
// sphere.
#pragma once

#include "GameProgram/Common/XC_PtrArrayList.h"
#include "GameProgram/D3DCommon/XS_Sphere.h"
#include "GameProgram/Resource/XC_AnimationPic.h"

class XC_2DTextureManager;
class XC_IOTextFile;
class XI_MusicManager;
class XI_MusicObj;

class XC_AnimationPage {
public:
  XC_AnimationPage();
  virtual ~XC_AnimationPage();
  XC_AnimationPage(const XC_AnimationPage&) = delete;
  XC_AnimationPage& operator=(const XC_AnimationPage&) = delete;

  DWORD GetPicCount() const { return m_PAL_Pic.Count(); }
  // Null past the end.
  XC_AnimationPic* GetPic(DWORD dwIndex);
  // Reads the page line and the page's picture lines.
  HRESULT LoadPage(XC_IOTextFile* pIOTextFileObj, XC_2DTextureManager* p2DTextureManager,
                   XI_MusicManager* pMusicManager);
  void Clear();

  float m_fTime;  // seconds
  LONG m_nPageValue;
  BOOL m_bHasAlphaPic;
  XI_MusicObj* m_pMusicObj;
  XS_Sphere m_BoundingSphere;
  XC_PtrArrayList<XC_AnimationPic> m_PAL_Pic;

private:
  HRESULT LoadPics(int nPicCount, XC_IOTextFile* pIOTextFileObj, XC_2DTextureManager* p2DTextureManager);
};
