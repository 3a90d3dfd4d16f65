/*
 * Builds a text button by loading the base button and then adding a centred string under the
 * button animation. PlaceLabel reads the translation of the first picture on the animation's first
 * page and puts the label there, lowered by a drop that depends on the font size. SetText writes
 * only the label, and SetColor passes the colour to both the button and the label.
 */
#include "Code/Ui/XC_TextButton.h"

#include "Code/XD_SystemFonts.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/Resource/XC_AnimationObject.h"
#include "GameProgram/Resource/XC_AnimationPage.h"
#include "GameProgram/Resource/XC_AnimationPic.h"

namespace {

constexpr DWORD XD_LabelColor = 0xFF000000;
constexpr DWORD XD_ButtonTextColor = 0xFFFFFFFF;
constexpr DWORD XD_CenteredText = 1;

// How far below the picture's centre a label's baseline sits for a font size.
float LabelDrop(DWORD nFontSize) { return nFontSize == XD_LargeFont ? -7.0f : -5.0f; }

}  // namespace

XC_TextButton::XC_TextButton() : m_pRS_Text(nullptr) {}

HRESULT XC_TextButton::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, const char* szButtonAni,
                                DWORD nFontSize) {
  XC_FAILED_RETURN(XC_Button::Initiate( pEnvironmentOfRender , szButtonAni ));
  // The label goes into m_RenderObjManager and becomes a child of the button animation, so it
  // moves with the button.
  m_pRS_Text = new XC_RenderString(nFontSize);
  m_RenderObjManager.AddRenderingObject(m_pRS_Text);
  m_pRS_Text->SetAligeText(XD_CenteredText);
  m_pRS_Text->SetColor(XD_LabelColor);
  m_pRA_Button->AddChild(m_pRS_Text);
  // The coordinate system is set after the label exists so the call covers it too. A placing
  // failure is still returned after that.
  const HRESULT hr = PlaceLabel(nFontSize);
  m_RenderObjManager.SetCoordinateSystem(CS_Screen);
  return hr;
}

HRESULT XC_TextButton::PlaceLabel(DWORD nFontSize) {
  XC_AnimationObject* pAniObj = nullptr;
  XC_FAILED_RETURN(m_pRA_Button->GetAnimationObject( &pAniObj ));
  HRESULT hr = E_FAIL;
  if (XC_ASSERT(pAniObj->GetPageCount() >= 1)) {
    XC_AnimationPage* pPage = pAniObj->GetPage(0);
    if (XC_ASSERT(pPage->GetPicCount() >= 1)) {
      XC_AnimationPic* pPic = pPage->GetPic(0);
      XC_FAILED_REPORT(pPic->CheckTextureExist());
      // The picture's translation: where its centre stands in the button.
      const float fX = static_cast<float>(static_cast<int>(pPic->m_matTransform._41));
      const float fY = static_cast<float>(static_cast<int>(pPic->m_matTransform._42));
      // With a picture at (0, 20), the large font puts the label at (0, 13) and any other font at
      // (0, 15).
      m_pRS_Text->SetPosition(fX, fY + LabelDrop(nFontSize), -40.0f);
      hr = S_OK;
    }
  }
  // Released on both the success path and the failed-assert path; only the early return above
  // skips it.
  pAniObj->Release();
  return hr;
}

HRESULT XC_TextButton::SetText(const char* szText) {
  if (XC_ASSERT(m_pRS_Text)) XC_FAILED_REPORT(m_pRS_Text->SetString( szText , XD_ButtonTextColor ));
  return S_OK;
}

void XC_TextButton::SetColor(DWORD dwColor) {
  XC_Button::SetColor(dwColor);
  if (m_pRS_Text) m_pRS_Text->SetColor(dwColor);
}
