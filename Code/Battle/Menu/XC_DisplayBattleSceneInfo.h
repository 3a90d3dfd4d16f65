// The round plate: a two-digit number drawn from digit pictures, which slides in from the left
// edge and out again.  Shown from Init on; only its place changes.
#pragma once

#include "GameProgram/Common/XC_Timer.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"

class XC_RenderAnimation;
class XC_RenderPic;

class XC_DisplayBattleSceneInfo : public XC_RenderObjManager, public XC_Timer {
public:
  XC_DisplayBattleSceneInfo();

  virtual HRESULT Init(XC_EnvironmentOfRender* pEnvironmentOfRender);
  virtual HRESULT Fini();
  // The last two decimal digits; a negative number names digit pictures that do not exist, which
  // show the texture loader's placeholder.
  virtual HRESULT SetRoundNumber(int nNumber);
  // The plate shows no floor; the scene controller's calls are accepted.
  virtual HRESULT SetFloorPosition(int nFloorX, int nFloorZ);
  // Slides in (1) or out (0) from where the plate stands.
  virtual HRESULT SlideShow(BOOL bShow);
  void OnTimer(float fElapsedTime) override;

  XC_RenderAnimation* GetBaseMapObj() { return m_pRA_BaseMap; }
  XC_RenderPic* GetTensObj() { return m_pRP_TimeTen; }
  XC_RenderPic* GetOnesObj() { return m_pRP_TimeOne; }
  const D3DXVECTOR3& GetCurrentPosition() const { return m_vCurrent; }

private:
  XC_RenderAnimation* m_pRA_BaseMap;
  XC_RenderPic* m_pRP_TimeTen;
  XC_RenderPic* m_pRP_TimeOne;
  D3DXVECTOR3 m_vHidden;
  D3DXVECTOR3 m_vShown;
  D3DXVECTOR3 m_vCurrent;
  float m_fProgress;
  BOOL m_bTargetShow;
};
