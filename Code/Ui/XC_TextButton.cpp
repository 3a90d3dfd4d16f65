#include "Code/Ui/XC_TextButton.h"

#include <cmath>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/Resource/XC_AnimationObject.h"
#include "GameProgram/Resource/XC_AnimationPage.h"
#include "GameProgram/Resource/XC_AnimationPic.h"

XC_TextButton::XC_TextButton() : m_pRS_Text(nullptr) {}

void XC_TextButton::SetColor(DWORD dwColor) {
  XC_Button::SetColor(dwColor);
  if (m_pRS_Text) m_pRS_Text->SetColor(dwColor);
}

HRESULT XC_TextButton::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, const char* szButtonAni, int nFontSize) {
  XC_FAILED_RETURN(XC_Button::Initiate( pEnvironmentOfRender , szButtonAni ));
  m_pRS_Text = new XC_RenderString(static_cast<DWORD>(nFontSize));
  m_RenderObjManager.AddRenderingObject(m_pRS_Text);
  m_pRS_Text->SetAligeText(1);
  m_pRS_Text->SetColor(0xFF000000);
  m_pRS_Text->SetParent(m_pRA_Button);

  XC_AnimationObject* pAniObj = nullptr;
  XC_FAILED_RETURN(m_pRA_Button->GetAnimationObject( &pAniObj ));
  XC_AnimationPage* pPage = pAniObj->GetPageCount() >= 1 ? pAniObj->GetPage(0) : nullptr;
  XC_AnimationPic* pPic = pPage && pPage->GetPicCount() >= 1 ? pPage->GetPic(0) : nullptr;
  HRESULT hr = S_OK;
  if (!XC_ASSERT(pAniObj->GetPageCount() >= 1) || !XC_ASSERT(pPage && pPage->GetPicCount() >= 1) || !pPic) {
    hr = E_FAIL;
  } else {
    // The label stands on the picture's centre, a little lower for the text to sit in the middle.
    const float fDY = nFontSize == 2 ? -7.0f : -5.0f;
    m_pRS_Text->SetPosition(std::trunc(pPic->m_matTransform._41), std::trunc(pPic->m_matTransform._42) + fDY, -40.0f);
  }
  pAniObj->Release();
  m_RenderObjManager.SetCoordinateSystem(CS_Screen);
  return hr;
}

HRESULT XC_TextButton::SetText(const char* szText) {
  if (!XC_ASSERT(m_pRS_Text)) return E_FAIL;
  m_pRS_Text->SetString(szText, 0xFFFFFFFF);
  return S_OK;
}
