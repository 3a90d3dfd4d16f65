// Shows an animation of its own from the work's begin until the animation has played its last page.
#pragma once

#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/Sprite/XC_SpriteWorkBase.h"

class XC_AnimationObject;
class XC_EnvironmentOfRender;

class XC_SpriteWork_ShowAni : public XC_SpriteWorkBase {
public:
  void BeginWork() override;
  void EndWork() override;
  // Done once the last page ended in the animation's latest step; the work time plays no part.
  DWORD UpdateWork(float fElapsedTime) override;
  virtual HRESULT Init(XC_EnvironmentOfRender* pEnvironmentOfRender, const char* szAnimationName);
  virtual HRESULT Init(XC_EnvironmentOfRender* pEnvironmentOfRender, XC_AnimationObject* pAniObj);
  virtual XC_RenderAnimation* GetRenderAnimation();

private:
  XC_RenderAnimation m_RA_Object;
};
