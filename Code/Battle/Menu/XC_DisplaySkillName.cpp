/*
 * Shows the caption animation of the skill in use. Init builds one non-repeating animation, loads
 * the no-caption file into it and places it hidden at (400, -500) in screen coordinates.
 * SetSkillNameAnimation then swaps in the named animation, falling back to the no-caption file.
 * Init must run first, because SetSkillNameAnimation fails while the object is null.
 */
#include "Code/Battle/Menu/XC_DisplaySkillName.h"

#include "Code/Battle/Menu/XD_BattleDisplay.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/Resource/XC_AnimationManager.h"
#include "GameProgram/Resource/XC_AnimationObject.h"

namespace {

constexpr const char* XD_NoCaption = "None.ant";

}  // namespace

XC_DisplaySkillName::XC_DisplaySkillName() : m_pRenderAnimation_BaseMap(nullptr) {}

HRESULT XC_DisplaySkillName::Init(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  XC_ASSERT(pEnvironmentOfRender);
  // Fini runs first, so a repeated Init empties the manager before it builds a new object.
  Fini();
  SetEnvironmentOfRender(pEnvironmentOfRender);
  SetShow(FALSE);
  m_pRenderAnimation_BaseMap = new XC_RenderAnimation;
  XC_FAILED_REPORT(m_pRenderAnimation_BaseMap->LoadAnimation( XD_NoCaption ));
  m_pRenderAnimation_BaseMap->SetRePlay(FALSE);
  m_pRenderAnimation_BaseMap->SetPositionX(400.0f);
  m_pRenderAnimation_BaseMap->SetPositionY(-500.0f);
  XC_FAILED_REPORT(AddRenderingObject( m_pRenderAnimation_BaseMap ));
  SetRenderQueueGroup(XD_DisplayQueueGroup);
  SetCoordinateSystem(CS_Screen);
  return S_OK;
}

HRESULT XC_DisplaySkillName::Fini() {
  m_pRenderAnimation_BaseMap = nullptr;
  ClearAll();
  return S_OK;
}

HRESULT XC_DisplaySkillName::SetSkillNameAnimation(const char* szAnimationName) {
  // The pointer is null before Init and after Fini, and the call then fails without touching
  // anything.
  if (!XC_ASSERT(szAnimationName) || !XC_ASSERT(g_pAnimationManager) || !m_pRenderAnimation_BaseMap) return E_FAIL;
  XC_AnimationObject* pAniObj = g_pAnimationManager->GetAnimationObjectWithDefault(szAnimationName, XD_NoCaption);
  if (!XC_ASSERT(pAniObj)) return E_FAIL;
  XC_FAILED_REPORT(m_pRenderAnimation_BaseMap->SetAnimationObject( pAniObj ));
  pAniObj->Release();
  return S_OK;
}
