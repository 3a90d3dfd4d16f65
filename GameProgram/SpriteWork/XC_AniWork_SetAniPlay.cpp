/*
 * Copies chosen playback settings onto an animation for the length of the work. BeginWork saves
 * the current value of each setting whose m_bSet flag is on and then writes the work's own values.
 * EndWork writes the saved values back when m_bRestoreWhenFinishWork is set, so SetAniObj must
 * come before both. Steps go through StepWithAnimation, which the person-pose work also uses.
 */
#include "GameProgram/SpriteWork/XC_AniWork_SetAniPlay.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"

BOOL XC_AniWork_SetAniPlay::SetAniObj(XC_RenderAnimation* pAniObj) {
  // A null argument keeps whatever target was set before.
  if (!XC_ASSERT(pAniObj)) return FALSE;
  m_pAniObj = pAniObj;
  return TRUE;
}

DWORD XC_AniWork_SetAniPlay::StepWithAnimation(XC_SpriteWorkBase* pWork, XC_RenderAnimation* pAniObj,
                                               BOOL bLastPageEnd, float fElapsedTime) {
  if (pAniObj) {
    const LONG nMessage = pAniObj->GetAniPageMessage();
    if (nMessage != 0) pWork->SendCallBackMsg(static_cast<DWORD>(nMessage), 0);
    // The end check comes after the message, so the last page's message still goes out on the step
    // that ends the work.
    if (bLastPageEnd && pAniObj->IsLastPageEnd()) return 1;
  }
  // The qualified call skips virtual dispatch and uses the base timing, so a derived work that
  // passes itself and calls this from its own UpdateWork does not recurse.
  return pWork->XC_SpriteWorkBase::UpdateWork(fElapsedTime);
}

void XC_AniWork_SetAniPlay::BeginWork() {
  if (!XC_ASSERT(m_pAniObj)) return;
  // Only flagged settings are saved, and ApplySettings writes only those same flagged ones, so the
  // saved fields of unflagged settings are never read.
  if (m_bSetCurrentPage) m_dwSavedCurrentPage = m_pAniObj->GetCurrentPage();
  if (m_bSetRePlay) m_bSavedRePlay = m_pAniObj->GetRePlay();
  if (m_bSetPlay) m_bSavedPlay = m_pAniObj->GetPlay();
  if (m_bSetBeginPage) m_dwSavedBeginPage = m_pAniObj->GetBeginPage();
  if (m_bSetEndPage) m_dwSavedEndPage = m_pAniObj->GetEndPage();
  if (m_bSetPlaySpeed) m_fSavedPlaySpeed = m_pAniObj->GetPlaySpeed();
  if (m_bSetMirror) m_bSavedMirror = m_pAniObj->GetMirror();
  ApplySettings(false);
}

void XC_AniWork_SetAniPlay::ApplySettings(bool bSaved) {
  if (m_bSetCurrentPage) m_pAniObj->SetCurrentPage(bSaved ? m_dwSavedCurrentPage : m_dwCurrentPage);
  if (m_bSetRePlay) m_pAniObj->SetRePlay(bSaved ? m_bSavedRePlay : m_bRePlay);
  if (m_bSetPlay) m_pAniObj->SetPlay(bSaved ? m_bSavedPlay : m_bPlay);
  if (m_bSetBeginPage) m_pAniObj->SetBeginPage(bSaved ? m_dwSavedBeginPage : m_dwBeginPage);
  if (m_bSetEndPage) m_pAniObj->SetEndPage(bSaved ? m_dwSavedEndPage : m_dwEndPage);
  if (m_bSetPlaySpeed) m_pAniObj->SetPlaySpeed(bSaved ? m_fSavedPlaySpeed : m_fPlaySpeed);
  if (m_bSetMirror) m_pAniObj->SetMirror(bSaved ? m_bSavedMirror : m_bMirror);
}

DWORD XC_AniWork_SetAniPlay::UpdateWork(float fElapsedTime) {
  XC_ASSERT(m_pAniObj);
  return StepWithAnimation(this, m_pAniObj, m_bLastPageEnd, fElapsedTime);
}

void XC_AniWork_SetAniPlay::EndWork() {
  if (!XC_ASSERT(m_pAniObj)) return;
  if (m_bRestoreWhenFinishWork) ApplySettings(true);
}
