/*
 * Keeps a help panel with one line of message text that is always drawn and is slid between y 30
 * (hidden) and y 0 (shown) by SetShow and OnTimer through XC_PanelSlide.
 */
#include "Code/Battle/Menu/XC_BattleExplain.h"

#include "Code/Battle/Menu/XC_PanelSlide.h"
#include "Code/XD_PlainColors.h"
#include "Code/XD_SystemFonts.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"

namespace {

constexpr DWORD XD_ExplainQueueGroup = 91;

}  // namespace

XC_BattleExplain::XC_BattleExplain()
    : XC_Timer(TR_03),
      m_pRA_Help(nullptr),
      m_pRS_Message(nullptr),
      m_vCurrent(0.0f, 30.0f, 0.0f),
      m_vHidden(0.0f, 30.0f, 0.0f),
      m_vShown(0.0f, 0.0f, 0.0f),
      m_bTargetShow(FALSE),
      m_fProgress(0.0f) {}

HRESULT XC_BattleExplain::Init(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  // Fini comes first, so a second Init drops the earlier objects and stops any slide.
  XC_FAILED_REPORT(Fini());
  m_vCurrent = m_vHidden;
  m_bTargetShow = FALSE;
  SetEnvironmentOfRender(pEnvironmentOfRender);
  // Always drawn: hidden only by lying above the screen.
  XC_RenderObjManager::SetShow(TRUE);
  m_pRA_Help = new XC_RenderAnimation;
  m_pRS_Message = new XC_RenderString(XD_MiddleFont);
  XC_FAILED_REPORT(m_pRS_Message->SetString( "123456789" , XD_White ));
  XC_FAILED_REPORT(m_pRA_Help->LoadAnimation( "Menu\\Help.ant" ));
  m_pRA_Help->SetPositionFromVector(m_vCurrent);
  m_pRA_Help->SetPlay(FALSE);
  m_pRA_Help->SetRePlay(FALSE);
  m_pRS_Message->SetPosition(90.0f, -19.0f, -50.0f);
  m_pRS_Message->SetRenderFontFrame(FALSE);
  // The message is a child of the panel, so moving the panel in OnTimer carries the text with it.
  m_pRA_Help->AddChild(m_pRS_Message);
  XC_FAILED_REPORT(AddRenderingObject( m_pRS_Message ));
  XC_FAILED_REPORT(AddRenderingObject( m_pRA_Help ));
  SetCoordinateSystem(CS_Screen);
  SetRenderQueueGroup(XD_ExplainQueueGroup);
  return S_OK;
}

HRESULT XC_BattleExplain::Fini() {
  Stop();
  m_pRA_Help = nullptr;
  m_pRS_Message = nullptr;
  return ClearAll();
}

HRESULT XC_BattleExplain::SetMessage(const char* szMessage) {
  // Before Init or after Fini the message is ignored, and S_OK is still returned.
  if (!XC_ASSERT(szMessage) || !m_pRS_Message) return S_OK;
  XC_FAILED_REPORT(m_pRS_Message->SetString( szMessage , XD_White ));
  return S_OK;
}

void XC_BattleExplain::SetShow(BOOL bShow) {
  m_fProgress = 0.0f;
  m_bTargetShow = bShow;
  Start();
}

void XC_BattleExplain::OnTimer(float fElapsedTime) {
  // The position is applied on every tick, including the last one that stops the timer.
  if (XC_PanelSlide::Step(fElapsedTime, m_bTargetShow ? m_vShown : m_vHidden, m_vCurrent, m_fProgress)) Stop();
  if (m_pRA_Help) m_pRA_Help->SetPositionFromVector(m_vCurrent);
}
