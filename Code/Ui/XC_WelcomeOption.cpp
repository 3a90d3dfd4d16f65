#include "Code/Ui/XC_WelcomeOption.h"

#include <cmath>

#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"

namespace {

constexpr DWORD XD_LargeFont = 2;

}  // namespace

XC_WelcomeOption::XC_WelcomeOption()
    : m_pRS_Title(nullptr), m_pRS_Message(nullptr), m_pRA_MessageBox(nullptr), m_nSelectOption(0), m_nOptionCount(0) {
  SetSeeThrough(TRUE);
}

HRESULT XC_WelcomeOption::Initiate(XC_ModuleManager* pModuleManager) {
  SetModuleManager(pModuleManager);
  m_ObjManager.SetEnvironmentOfRender(GetEnvironmentOfRender());
  m_pRS_Title = new XC_RenderString(XD_LargeFont);
  m_pRS_Title->SetRenderFontFrame(FALSE);
  m_pRS_Title->SetPosition(-363.0f, -20.0f, -100.0f);
  m_pRS_Message = new XC_RenderString(XD_LargeFont);
  m_pRS_Message->SetRenderFontFrame(TRUE);
  m_pRS_Message->SetPosition(-345.0f, -45.0f, -200.0f);
  m_pRS_Message->SetAutoLineFeed(TRUE);
  m_pRS_Message->SetLineMaxLength(620.0f);
  m_pRA_MessageBox = new XC_RenderAnimation;
  XC_FAILED_REPORT(m_pRA_MessageBox->LoadAnimation( "menu\\messagebox.ant" ));
  m_pRA_MessageBox->StopPlay();
  m_pRA_MessageBox->SetPosition(0.0f, -145.0f, -100.0f);
  m_pRS_Title->SetParent(m_pRA_MessageBox);
  m_pRS_Message->SetParent(m_pRA_MessageBox);
  m_ObjManager.AddRenderingObject(m_pRS_Title);
  m_ObjManager.AddRenderingObject(m_pRS_Message);
  m_ObjManager.AddRenderingObject(m_pRA_MessageBox);
  m_ObjManager.SetCoordinateSystem(CS_Screen);
  m_ObjManager.SetShow(TRUE);
  return S_OK;
}

HRESULT XC_WelcomeOption::Finish() {
  m_ObjManager.ClearAll();
  m_pRS_Title = nullptr;
  m_pRS_Message = nullptr;
  m_pRA_MessageBox = nullptr;
  return S_OK;
}

HRESULT XC_WelcomeOption::SetData(const char* szTitle, const char* szMessage, int nOptionCount) {
  if (!XC_ASSERT(m_pRS_Title && m_pRS_Message)) return E_FAIL;
  XC_FAILED_REPORT(m_pRS_Title->SetStringEx( szTitle , 0xFFFFFF00 ));
  XC_FAILED_REPORT(m_pRS_Message->SetString( szMessage , 0xFFFFFFFF ));
  m_nOptionCount = nOptionCount;
  return PushModule();
}

int XC_WelcomeOption::MessageLineCount() {
  const DWORD dwWords = m_pRS_Message->GetWordCount();
  if (dwWords == 0) return 0;
  const float fLastY = m_pRS_Message->GetRenderWord(dwWords - 1)->m_vPosition.y;
  return static_cast<int>(std::lround(-fLastY / m_pRS_Message->GetLineInterval())) + 1;
}

int XC_WelcomeOption::LineUnderCursor() {
  XC_CameraMan* pCameraMan = GetScreenCameraMan();
  if (!XC_ASSERT(pCameraMan) || !XC_ASSERT(g_pMouseStateObj)) return -1;
  D3DXVECTOR3 vOrigin, vDirection;
  pCameraMan->GetPickRay(g_pMouseStateObj->GetX(), g_pMouseStateObj->GetY(), &vOrigin, &vDirection);
  // Screen space looks straight down z: the ray's origin is the point under the cursor.  Each
  // line stands on its position and reaches one line interval up.
  const float fInterval = m_pRS_Message->GetLineInterval();
  const float fTop = m_pRS_Message->GetWorldPositionPtr()->y + fInterval;
  if (vOrigin.y > fTop) return -1;
  return static_cast<int>((fTop - vOrigin.y) / fInterval);
}

void XC_WelcomeOption::Update(float) {
  if (!m_pRS_Message || !g_pMouseStateObj || !g_pMouseStateObj->IsLButtonPressed()) return;
  const int nOption = LineUnderCursor() - (MessageLineCount() - m_nOptionCount);
  if (nOption < 0 || nOption >= m_nOptionCount) return;
  m_nSelectOption = nOption;
  XC_FAILED_REPORT(PopModule());
}
