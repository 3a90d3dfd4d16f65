// Ramps a light set's brightness by a change, or to a target, over the work's time.
#pragma once

#include "GameProgram/Sprite/XC_SpriteWorkBase.h"

class XC_LightMan;

class XC_LightManWork_BrightnessControl : public XC_SpriteWorkBase {
public:
  void BeginWork() override;
  DWORD UpdateWork(float fElapsedTime) override;
  // Null is reported: 0.
  virtual BOOL SetLightMan(XC_LightMan* pLightManObj);

  float m_fBrightnessControl = 1.0f;
  BOOL m_bAbsBrightness = TRUE;
  XC_LightMan* m_pLightManObj = nullptr;
  float m_fApplied = 0.0f;
};
