/*
 * Ramps a light manager's brightness over the work's time. BeginWork turns a target into a change
 * from the current brightness. Each step adds the difference between the change due at the
 * progress and what it has already added.
 */
#include "GameProgram/SpriteWork/XC_LightManWork_BrightnessControl.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/LightMan/XC_LightMan.h"

BOOL XC_LightManWork_BrightnessControl::SetLightMan(XC_LightMan* pLightManObj) {
  if (!XC_ASSERT(pLightManObj)) return FALSE;
  m_pLightManObj = pLightManObj;
  return TRUE;
}

void XC_LightManWork_BrightnessControl::BeginWork() {
  m_fApplied = 0.0f;
  if (!XC_ASSERT(m_pLightManObj)) return;
  if (!m_bAbsBrightness) return;
  m_fBrightnessControl -= m_pLightManObj->GetBrightness();
  // Clearing the flag keeps a second begin from subtracting the brightness again.
  m_bAbsBrightness = FALSE;
}

DWORD XC_LightManWork_BrightnessControl::UpdateWork(float fElapsedTime) {
  const DWORD dwDone = XC_SpriteWorkBase::UpdateWork(fElapsedTime);
  if (!XC_ASSERT(m_pLightManObj)) return dwDone;
  const float fDue = m_fBrightnessControl * GetProgress();
  // The add goes onto the live brightness, so changes made meanwhile stay. For example, a change
  // of 0.5 at progress 0.4 with 0.1 applied adds 0.1.
  m_pLightManObj->SetBrightness(m_pLightManObj->GetBrightness() + fDue - m_fApplied);
  m_fApplied = fDue;
  return dwDone;
}
