// The caption of the skill being used, shown by the attack work while the action plays.
#pragma once

#include "GameProgram/RenderingObject/XC_RenderObjManager.h"

class XC_RenderAnimation;

class XC_DisplaySkillName : public XC_RenderObjManager {
public:
  XC_DisplaySkillName();

  virtual HRESULT Init(XC_EnvironmentOfRender* pEnvironmentOfRender);
  virtual HRESULT Fini();
  // Played from its start; a caption file that does not exist shows "None.ant".
  virtual HRESULT SetSkillNameAnimation(const char* szAnimationName);

  XC_RenderAnimation* GetBaseMapObj() { return m_pRenderAnimation_BaseMap; }

private:
  XC_RenderAnimation* m_pRenderAnimation_BaseMap;
};
