/*
 * Builds a hidden screen-space window: a dialog-box animation held still, with a wrapping text
 * string as its child, both registered with this manager. Initiate must run first; until then
 * SetMessage finds no string and only reports it.
 */
#include "Code/Menu/Component/XC_MessageSignboard.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"

namespace {

// The large system font.
constexpr DWORD XD_MessageFont = 2;
constexpr DWORD XD_MessageColor = 0xFFFFFFFF;
constexpr DWORD XD_SignboardQueueGroup = 91;

}  // namespace

XC_MessageSignboard::XC_MessageSignboard() : m_pRA_Box(nullptr), m_pRS_Message(nullptr) {}

HRESULT XC_MessageSignboard::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  // Cleared before anything is added, so a repeated Initiate starts from an empty manager.
  XC_FAILED_REPORT(ClearAll());
  SetEnvironmentOfRender(pEnvironmentOfRender);
  SetShow(FALSE);
  m_pRA_Box = new XC_RenderAnimation;
  m_pRS_Message = new XC_RenderString(XD_MessageFont);
  // The text shown until SetMessage replaces it.
  XC_FAILED_REPORT(m_pRS_Message->SetString( "123456789" , XD_MessageColor ));
  XC_FAILED_REPORT(m_pRA_Box->LoadAnimation( "ui\\askWindow.ant" ));
  m_pRS_Message->SetAutoLineFeed(TRUE);
  m_pRS_Message->SetLineMaxLength(170.0f);
  // These are offsets inside the box, because the string becomes the box's child below.
  m_pRS_Message->SetPosition(12.0f, -40.0f, -10.0f);
  m_pRS_Message->SetRenderFontFrame(TRUE);
  // Shown frozen: the box neither loops nor plays on its own.
  m_pRA_Box->SetRePlay(FALSE);
  m_pRA_Box->StopPlay();
  m_pRA_Box->AddChild(m_pRS_Message);
  XC_FAILED_REPORT(AddRenderingObject( m_pRS_Message ));
  XC_FAILED_REPORT(AddRenderingObject( m_pRA_Box ));
  SetCoordinateSystem(CS_Screen);
  SetRenderQueueGroup(XD_SignboardQueueGroup);
  return S_OK;
}

HRESULT XC_MessageSignboard::SetMessage(const char* szMessage) {
  XC_ASSERT(szMessage);
  // Without Initiate the string is null, and the message is only reported.
  if (XC_ASSERT(m_pRS_Message)) XC_FAILED_REPORT(m_pRS_Message->SetString( szMessage , XD_MessageColor ));
  return S_OK;
}
