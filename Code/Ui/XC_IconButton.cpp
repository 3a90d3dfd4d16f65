/*
 * Adds an icon picture and a caption to a button. After XC_Button::Initiate loads the button
 * animation, both parts are created, registered with the button's object manager for drawing and
 * attached as children of the button animation. Colour changes go to the button, the icon and the
 * caption together. Every setter asserts that the parts exist, so they only take effect after
 * Initiate.
 */
#include "Code/Ui/XC_IconButton.h"

#include "Code/Ui/XC_Button.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderPic.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"

namespace {

// The middle of the three system fonts.
constexpr DWORD XD_CaptionFont = 1;

}  // namespace

XC_IconButton::XC_IconButton() : m_pRP_Icon(nullptr), m_pRS_Text(nullptr) {}

HRESULT XC_IconButton::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, const char* szButtonAni) {
  // On failure the parts are never created, and the setters below report instead of acting.
  XC_FAILED_RETURN(XC_Button::Initiate( pEnvironmentOfRender , szButtonAni ));
  m_pRP_Icon = new XC_RenderPic;
  m_pRS_Text = new XC_RenderString(XD_CaptionFont);
  m_RenderObjManager.AddRenderingObject(m_pRP_Icon);
  m_RenderObjManager.AddRenderingObject(m_pRS_Text);
  m_pRP_Icon->SetPosition(15.0f, -11.0f, -10.0f);
  // A half-transparent button colour fades the icon with the picture.
  BlendByAlpha(m_pRP_Icon);
  m_pRS_Text->SetAligeText(0);
  m_pRS_Text->SetRenderFontFrame(TRUE);
  m_pRS_Text->SetPosition(45.0f, -18.0f, -20.0f);
  m_pRA_Button->AddChild(m_pRP_Icon);
  m_pRA_Button->AddChild(m_pRS_Text);
  m_RenderObjManager.SetCoordinateSystem(CS_Screen);
  // Both parts start in the colour the button already holds.
  m_pRP_Icon->SetColor(m_dwColor);
  m_pRS_Text->SetColor(m_dwColor);
  return S_OK;
}

void XC_IconButton::SetSelected(BOOL bSelected) {
  // The selected page is shown, and the button is disabled so a selected choice cannot be chosen
  // again.
  if (m_pRA_Button) m_pRA_Button->SetCurrentPage(bSelected ? XD_SelectedPage : 0);
  bSelected ? Disable() : Enable();
}

void XC_IconButton::SetColor(DWORD dwColor) {
  XC_Button::SetColor(dwColor);
  if (m_pRP_Icon) m_pRP_Icon->SetColor(dwColor);
  if (m_pRS_Text) m_pRS_Text->SetColor(dwColor);
}

HRESULT XC_IconButton::SetIcon(const char* szIconBmp) {
  if (!XC_ASSERT(m_pRP_Icon)) return E_FAIL;
  // A failed texture load is returned to the caller.
  XC_FAILED_RETURN(m_pRP_Icon->SetTexture( szIconBmp ));
  return S_OK;
}

HRESULT XC_IconButton::SetText(const char* szText, DWORD dwColor) {
  // Returns S_OK even when the caption is missing or SetStringEx fails; both cases are only
  // reported.
  if (XC_ASSERT(m_pRS_Text)) XC_FAILED_REPORT(m_pRS_Text->SetStringEx( szText , dwColor ));
  return S_OK;
}

HRESULT XC_IconButton::SetTextOption(BOOL bFontFrame) {
  if (XC_ASSERT(m_pRS_Text)) m_pRS_Text->SetRenderFontFrame(bFontFrame);
  return S_OK;
}

void XC_IconButton::SetIconPosition(float fX, float fY, float fZ) {
  if (XC_ASSERT(m_pRP_Icon)) m_pRP_Icon->Move(D3DXVECTOR3(fX, fY, fZ));
}

void XC_IconButton::SetTextPosition(float fX, float fY, float fZ) {
  if (XC_ASSERT(m_pRS_Text)) m_pRS_Text->Move(D3DXVECTOR3(fX, fY, fZ));
}
