/*
 * Shows an animation it owns for the length of the work: BeginWork shows it, each update ends the
 * work once the last page has ended, and EndWork hides it. Init gives it its render environment
 * and its animation, by name or by object.
 */
#include "GameProgram/SpriteWork/XC_SpriteWork_ShowAni.h"

#include "GameProgram/Common/XC_ErrorReport.h"

HRESULT XC_SpriteWork_ShowAni::Init(XC_EnvironmentOfRender* pEnvironmentOfRender, const char* szAnimationName) {
  XC_FAILED_RETURN(m_RA_Object.SetEnvironmentOfRender( pEnvironmentOfRender ));
  XC_FAILED_RETURN(m_RA_Object.LoadAnimation( szAnimationName ));
  return S_OK;
}

HRESULT XC_SpriteWork_ShowAni::Init(XC_EnvironmentOfRender* pEnvironmentOfRender, XC_AnimationObject* pAniObj) {
  XC_FAILED_RETURN(m_RA_Object.SetEnvironmentOfRender( pEnvironmentOfRender ));
  XC_FAILED_RETURN(m_RA_Object.SetAnimationObject( pAniObj , TRUE ));
  return S_OK;
}

XC_RenderAnimation* XC_SpriteWork_ShowAni::GetRenderAnimation() { return &m_RA_Object; }

void XC_SpriteWork_ShowAni::BeginWork() { m_RA_Object.SetShow(TRUE); }

DWORD XC_SpriteWork_ShowAni::UpdateWork(float) {
  if (!m_RA_Object.IsLastPageEnd()) return 0;
  // Progress is forced full so it reads 1 however little time has passed.
  SetProgress(1.0f);
  return 1;
}

void XC_SpriteWork_ShowAni::EndWork() { m_RA_Object.SetShow(FALSE); }
