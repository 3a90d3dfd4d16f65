// Changes an animation's playback settings (page, replay, play, page range, speed, mirror), passes
// on its page messages and can put the settings back when the work ends.
#pragma once

#include "GameProgram/Sprite/XC_SpriteWorkBase.h"

class XC_RenderAnimation;

class XC_AniWork_SetAniPlay : public XC_SpriteWorkBase {
public:
  void BeginWork() override;
  void EndWork() override;
  DWORD UpdateWork(float fElapsedTime) override;
  // Null is reported: 0.
  virtual BOOL SetAniObj(XC_RenderAnimation* pAniObj);

  // A work's step that follows an animation: the message of a page just come up goes to the
  // work's addressees; with bLastPageEnd the animation's end ends the work, else its time does.
  static DWORD StepWithAnimation(XC_SpriteWorkBase* pWork, XC_RenderAnimation* pAniObj, BOOL bLastPageEnd,
                                 float fElapsedTime);

  BOOL m_bSetCurrentPage = FALSE;
  BOOL m_bSetRePlay = FALSE;
  BOOL m_bSetPlay = FALSE;
  BOOL m_bSetBeginPage = FALSE;
  BOOL m_bSetEndPage = FALSE;
  BOOL m_bSetPlaySpeed = FALSE;
  BOOL m_bSetMirror = FALSE;
  DWORD m_dwCurrentPage = 0;
  BOOL m_bRePlay = FALSE;
  BOOL m_bPlay = TRUE;
  DWORD m_dwBeginPage = 0;
  DWORD m_dwEndPage = 0;
  float m_fPlaySpeed = 1.0f;
  BOOL m_bMirror = FALSE;
  BOOL m_bRestoreWhenFinishWork = FALSE;
  BOOL m_bLastPageEnd = FALSE;
  DWORD m_dwSavedCurrentPage = 0;
  BOOL m_bSavedRePlay = FALSE;
  BOOL m_bSavedPlay = TRUE;
  DWORD m_dwSavedBeginPage = 0;
  DWORD m_dwSavedEndPage = 0;
  float m_fSavedPlaySpeed = 1.0f;
  BOOL m_bSavedMirror = FALSE;
  XC_RenderAnimation* m_pAniObj = nullptr;

private:
  // The work's own settings, or with bSaved the ones it keeps to put back.
  void ApplySettings(bool bSaved);
};
