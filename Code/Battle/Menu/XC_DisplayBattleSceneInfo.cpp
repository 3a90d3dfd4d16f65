/*
 * Runs the round plate's slide. SlideShow sets which of two places to head for, resets the
 * progress and starts the timer. Each OnTimer tick steps the plate toward that place with
 * XC_PanelSlide::Step and moves the background, which carries both digit pictures as children. The
 * timer stops once Step reports the slide done.
 */
#include "Code/Battle/Menu/XC_DisplayBattleSceneInfo.h"

#include "Code/Battle/Menu/XC_PanelSlide.h"
#include "Code/Battle/Menu/XD_BattleDisplay.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderPic.h"

XC_DisplayBattleSceneInfo::XC_DisplayBattleSceneInfo()
    : XC_Timer(TR_03),
      m_pRA_BaseMap(nullptr),
      m_pRP_TimeTen(nullptr),
      m_pRP_TimeOne(nullptr),
      m_vHidden(-150.0f, -15.0f, 0.0f),
      m_vShown(0.0f, -15.0f, 0.0f),
      m_vCurrent(m_vHidden),
      m_fProgress(0.0f),
      m_bTargetShow(FALSE) {}

HRESULT XC_DisplayBattleSceneInfo::Init(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  XC_ASSERT(pEnvironmentOfRender);
  Fini();
  // A re-Init puts the plate back at the hidden place, 150 units left of the shown one, whatever a
  // slide left.
  m_vHidden = D3DXVECTOR3(-150.0f, -15.0f, 0.0f);
  m_vShown = D3DXVECTOR3(0.0f, -15.0f, 0.0f);
  m_vCurrent = m_vHidden;
  m_bTargetShow = FALSE;
  SetEnvironmentOfRender(pEnvironmentOfRender);
  // The manager stays shown; the plate comes into view only by sliding.
  SetShow(TRUE);
  m_pRA_BaseMap = new XC_RenderAnimation;
  m_pRP_TimeTen = new XC_RenderPic;
  m_pRP_TimeOne = new XC_RenderPic;
  m_pRA_BaseMap->AddChild(m_pRP_TimeTen);
  m_pRA_BaseMap->AddChild(m_pRP_TimeOne);
  XC_FAILED_REPORT(m_pRP_TimeTen->SetTexture( "timenum\\0.bmp" ));
  // Both digits start at 0, so the plate reads 00 until SetRoundNumber.
  XC_FAILED_REPORT(m_pRP_TimeOne->SetTexture( "timenum\\0.bmp" ));
  XC_FAILED_REPORT(m_pRA_BaseMap->LoadAnimation( "menu\\TimeMenu.ant" ));
  m_pRA_BaseMap->StopPlay();
  m_pRA_BaseMap->SetPositionFromVector(m_vCurrent);
  m_pRP_TimeTen->SetPosition(30.0f, -40.0f, -10.0f);
  m_pRP_TimeOne->SetPosition(50.0f, -40.0f, -10.0f);
  XC_FAILED_REPORT(AddRenderingObject( m_pRA_BaseMap ));
  XC_FAILED_REPORT(AddRenderingObject( m_pRP_TimeTen ));
  XC_FAILED_REPORT(AddRenderingObject( m_pRP_TimeOne ));
  SetRenderQueueGroup(XD_DisplayQueueGroup);
  SetCoordinateSystem(CS_Screen);
  return S_OK;
}

HRESULT XC_DisplayBattleSceneInfo::Fini() {
  // Stopping first keeps a running slide from ticking on after the objects are dropped.
  Stop();
  m_pRA_BaseMap = nullptr;
  m_pRP_TimeTen = m_pRP_TimeOne = nullptr;
  ClearAll();
  return S_OK;
}

HRESULT XC_DisplayBattleSceneInfo::SetRoundNumber(int nNumber) {
  if (!m_pRP_TimeTen) return E_FAIL;
  // Round 123 gives tens 2 and ones 3, so the plate shows 23.
  const int nTen = (nNumber / 10) % 10;
  const int nOen = nNumber % 10;
  XC_FAILED_REPORT(m_pRP_TimeTen->SetTexture( Com_FormatString( "timenum\\%d.bmp" , nTen ) ));
  XC_FAILED_REPORT(m_pRP_TimeOne->SetTexture( Com_FormatString( "timenum\\%d.bmp" , nOen ) ));
  return S_OK;
}

HRESULT XC_DisplayBattleSceneInfo::SetFloorPosition(int, int) { return S_OK; }

HRESULT XC_DisplayBattleSceneInfo::SlideShow(BOOL bShow) {
  // Each slide restarts its progress from the plate's current place, so a reversal mid-slide
  // begins where the plate stands.
  m_fProgress = 0.0f;
  m_bTargetShow = bShow;
  Start();
  return S_OK;
}

void XC_DisplayBattleSceneInfo::OnTimer(float fElapsedTime) {
  if (XC_PanelSlide::Step(fElapsedTime, m_bTargetShow ? m_vShown : m_vHidden, m_vCurrent, m_fProgress)) Stop();
  // Applied on every tick, including the one that ends the slide.
  if (m_pRA_BaseMap) m_pRA_BaseMap->SetPositionFromVector(m_vCurrent);
}
