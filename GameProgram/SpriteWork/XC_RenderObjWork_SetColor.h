// Fades a rendering object's colour, channel by channel, from its colour at the start to a target.
#pragma once

#include "GameProgram/Sprite/XC_SpriteWorkBase.h"

class XC_RenderingObject;

class XC_RenderObjWork_SetColor final : public XC_SpriteWorkBase {
public:
  void BeginWork() override;
  DWORD UpdateWork(float fElapsedTime) override;
  // Null is reported: 0.
  virtual BOOL SetRenderingObject(XC_RenderingObject* pRenderingObject);

  // Each ARGB channel start x (1 - u) + end x u, cut toward zero.
  static DWORD BlendColor(DWORD dwStart, DWORD dwEnd, float fShare);

  DWORD m_dwColor = 0xFFFFFFFF;
  DWORD m_dwColorStart = 0xFFFFFFFF;
  XC_RenderingObject* m_pRenderingObject = nullptr;
};
