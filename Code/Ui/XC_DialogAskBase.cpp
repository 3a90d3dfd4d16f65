#include "Code/Ui/XC_DialogAskBase.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/Input/XC_Mouse.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/Resource/XC_AnimationObject.h"

namespace {

// The middle of the three system fonts.
constexpr DWORD XD_DialogFont = 1;
constexpr DWORD XD_QuestionColor = 0xFFFFFFFF;

}  // namespace

XC_DialogAskBase::XC_DialogAskBase()
    : m_bMouseShow(FALSE),
      m_pRS_Message(nullptr),
      m_pRA_Box(nullptr),
      m_bPostMessage(FALSE),
      m_dwMessage(0) {
  SetSeeThrough(TRUE);
}

XC_DialogAskBase::~XC_DialogAskBase() { FinishWindow(); }

HRESULT XC_DialogAskBase::InitiateWindow(XC_ModuleManager* pModuleManager) {
  XC_FAILED_RETURN(SetModuleManager( pModuleManager ));
  FinishWindow();
  BuildBox();
  m_pRS_Message = NewWindowText(14.0f, -33.0f);
  PlaceButton(&m_ButtonYes, "UI\\iconYES.ant", 150.0f);
  PlaceButton(&m_ButtonNo, "UI\\iconNO.ant", 175.0f);
  return S_OK;
}

void XC_DialogAskBase::BuildBox() {
  m_pRA_Box = new XC_RenderAnimation;
  XC_FAILED_REPORT(m_pRA_Box->SetEnvironmentOfRender( GetEnvironmentOfRender() ));
  m_pRA_Box->SetCoordinateSystem(CS_Screen);
  XC_FAILED_REPORT(m_pRA_Box->LoadAnimation( "ui\\askWindow.ant" ));
  m_pRA_Box->ResetPlay();
  m_pRA_Box->SetCurrentPage(0);
  m_RenderNode.AddChild(m_pRA_Box);
  // The window's first page says where its picture stands: the dialog puts that point at the origin.
  XC_AnimationObject* pAniObj = nullptr;
  if (SUCCEEDED(m_pRA_Box->GetAnimationObject(&pAniObj))) {
    // A window without pages stands where it is.
    if (pAniObj->GetPageCount() > 0) {
      const D3DXVECTOR3& vFirstPage = pAniObj->GetPage(0)->m_BoundingSphere.vCenter;
      m_pRA_Box->Move(D3DXVECTOR3(-vFirstPage.x, -vFirstPage.y, 0.0f));
    }
    pAniObj->Release();
  }
  m_pRA_Box->SetShow(TRUE);
}

XC_RenderString* XC_DialogAskBase::NewWindowText(float fX, float fY) {
  XC_RenderString* pText = new XC_RenderString(XD_DialogFont);
  XC_FAILED_REPORT(pText->SetEnvironmentOfRender( GetEnvironmentOfRender() ));
  pText->SetCoordinateSystem(CS_Screen);
  m_pRA_Box->AddChild(pText);
  pText->SetPosition(fX, fY, -10.0f);
  pText->SetShow(TRUE);
  return pText;
}

void XC_DialogAskBase::PlaceButton(XC_Button* pButton, const char* szButtonAni, float fX) {
  XC_FAILED_REPORT(pButton->Initiate( GetEnvironmentOfRender() , szButtonAni ));
  m_pRA_Box->AddChild(pButton);
  pButton->SetPosition(fX, -98.0f, -20.0f);
  pButton->Visible();
}

void XC_DialogAskBase::FinishWindow() {
  // Nodes cut their children loose as they go: the buttons stay members.
  delete m_pRS_Message;
  m_pRS_Message = nullptr;
  delete m_pRA_Box;
  m_pRA_Box = nullptr;
}

void XC_DialogAskBase::Ask(const char* szMessage, BOOL bPostMessage, DWORD dwMessage) {
  if (XC_ASSERT(m_pRS_Message)) XC_FAILED_REPORT(m_pRS_Message->SetString( szMessage , XD_QuestionColor ));
  m_bPostMessage = bPostMessage;
  m_dwMessage = dwMessage;
  XC_FAILED_REPORT(PushModule());
}

XC_DialogAskBase::XE_Answer XC_DialogAskBase::UpdateAnswer(float fElapsedTime) {
  // Both every frame, so that both keep their pointed-at look.
  const int nYes = m_ButtonYes.UpdateMouse(fElapsedTime);
  const int nNo = m_ButtonNo.UpdateMouse(fElapsedTime);
  if (nYes == XD_ButtonClicked) return AN_Yes;
  if (nNo == XD_ButtonClicked) return AN_No;
  return g_pMouseStateObj && g_pMouseStateObj->IsRButtonPressed() ? AN_No : AN_None;
}

void XC_DialogAskBase::Close(WPARAM wParam) {
  XC_FAILED_REPORT(PopModule());
  if (m_bPostMessage) PostMessageA(g_pVar->g_hWnd, m_dwMessage, wParam, 0);
}

HRESULT XC_DialogAskBase::OnPush() {
  // The cursor shows while the question is open, whatever the screen beneath had it do.
  if (XC_ASSERT(g_pMouseObj)) {
    m_bMouseShow = g_pMouseObj->GetShow();
    g_pMouseObj->SetShow(TRUE);
  }
  // No highlight survives from the last question.
  m_ButtonYes.ResetState();
  m_ButtonNo.ResetState();
  return S_OK;
}

HRESULT XC_DialogAskBase::OnPop() {
  if (g_pMouseObj) g_pMouseObj->SetShow(m_bMouseShow);
  return S_OK;
}
