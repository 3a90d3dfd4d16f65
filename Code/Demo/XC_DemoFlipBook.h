// The demonstration's looping animation: an .ant animation of the animation manager whose pages
// come up in turn for their time; a page with a sound rings it when it comes up.
#pragma once

#include "GameProgram/DirectState/XC_SetDirectState.h"
#include "GameProgram/RenderingObject/XC_RenderingObject.h"

class XC_AnimationObject;
class XC_AnimationPic;

class XC_DemoFlipBook : public XC_RenderingObject {
public:
  XC_DemoFlipBook();
  ~XC_DemoFlipBook() override;

  // E_FAIL after a report when the animation manager cannot give the animation.
  HRESULT SetAnimation(const char* szFileName);
  void Advance(float fElapsedTime);
  void Draw() override;
  BOOL IsAlphaBlend() override;
  DWORD GetCurrentPage() const { return m_dwCurrentPage; }

private:
  void Release();
  void PlayPageSound();
  // The i-th picture of a page lies i units behind the one before it.
  void DrawPic(XC_AnimationPic* pPic, DWORD dwIndex);
  // The picture's colour tinted by the object's.
  DWORD GetTint(const XC_AnimationPic* pPic);

  XC_AnimationObject* m_pAniObj;
  DWORD m_dwCurrentPage;
  float m_fPageTime;
  XC_SetDirectState m_TintState;
};
