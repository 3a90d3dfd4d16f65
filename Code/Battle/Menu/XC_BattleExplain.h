// The one-line help bar at the top-left of the battle screen: the explanation of the entry under
// the cursor in the tools and skill menus, and the player's prompts.  It is always drawn; showing
// slides it down into view, hiding slides it up above the screen's edge.
#pragma once

#include "GameProgram/Common/XC_Timer.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"

class XC_RenderAnimation;
class XC_RenderString;

class XC_BattleExplain : public XC_RenderObjManager, public XC_Timer {
public:
  XC_BattleExplain();

  virtual HRESULT Init(XC_EnvironmentOfRender* pEnvironmentOfRender);
  virtual HRESULT Fini();
  // White; a null message is reported.
  virtual HRESULT SetMessage(const char* szMessage);
  // Starts a slide down (1) or up (0) from where the bar stands.
  void SetShow(BOOL bShow) override;
  void OnTimer(float fElapsedTime) override;

  XC_RenderAnimation* GetHelpObj() { return m_pRA_Help; }
  XC_RenderString* GetMessageObj() { return m_pRS_Message; }
  const D3DXVECTOR3& GetCurrentPosition() const { return m_vCurrent; }

private:
  XC_RenderAnimation* m_pRA_Help;
  XC_RenderString* m_pRS_Message;
  D3DXVECTOR3 m_vCurrent;
  D3DXVECTOR3 m_vHidden;
  D3DXVECTOR3 m_vShown;
  BOOL m_bTargetShow;
  float m_fProgress;
};
