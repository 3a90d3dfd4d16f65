// The hit preview shown while the player picks a target: the chance to hit, what the action does
// to the target and by how much its HP changes.  Visible exactly between a SetHitDmg and the next
// ClearHitDmg; each part is shown and hidden on its own.
#pragma once

#include "GameProgram/RenderingObject/XC_RenderObjManager.h"

class XC_RenderAnimation;
class XC_RenderString;

class XC_DisplayHitDmg : public XC_RenderObjManager {
public:
  XC_DisplayHitDmg();

  HRESULT Init(XC_EnvironmentOfRender* pEnvironmentOfRender);
  HRESULT Fini();
  // The rate is clamped to 0..100; the size of the change shows without its sign, the label says
  // whether it is damage or recovery.
  HRESULT SetHitDmg(int nHitRate, BOOL bHaveHpChange, int nHpChange, DWORD dwEffectType);
  HRESULT ClearHitDmg();

  XC_RenderString* GetHitObj() { return m_pRS_Hit; }
  XC_RenderString* GetHitValueObj() { return m_pRS_HitValue; }
  XC_RenderString* GetDmgObj() { return m_pRS_Dmg; }
  XC_RenderString* GetDmgValueObj() { return m_pRS_DmgValue; }
  XC_RenderAnimation* GetBaseMapObj() { return m_pRA_HitBaseMap; }

private:
  // The label of a skill-effect kind; empty for a kind without one.
  static const char* EffectLabel(DWORD dwEffectType);

  XC_RenderString* m_pRS_Hit;
  XC_RenderString* m_pRS_HitValue;
  XC_RenderString* m_pRS_Dmg;
  XC_RenderString* m_pRS_DmgValue;
  XC_RenderAnimation* m_pRA_HitBaseMap;
};
