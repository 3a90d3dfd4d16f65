/*
 * Builds the cursor's scene elements from a file and keeps their visibility in step with two
 * flags: the picture shows only while it is both shown and enabled. Init loads the file, marks
 * itself inited and applies visibility, and Fini clears the elements.
 */
#include "GameProgram/Input/XC_Mouse.h"

#include "GameProgram/Common/XC_ErrorReport.h"

XC_Mouse* g_pMouseObj = nullptr;

XC_Mouse::~XC_Mouse() { Fini(); }

HRESULT XC_Mouse::Init(IFileWrapper* pFileWrapper, XC_EnvironmentOfRender* pEnvironmentOfRender, const char* szFileName) {
  Fini();
  const bool bFileWrapper = XC_ASSERT(pFileWrapper);
  const bool bEnvironment = XC_ASSERT(pEnvironmentOfRender);
  if (!bFileWrapper || !bEnvironment) return E_FAIL;
  m_SceneElementManager.Init(pFileWrapper);
  m_SceneElementManager.SetEnvironmentOfRender(pEnvironmentOfRender);
  // A file that fails to load is only reported; Init still marks itself inited and returns S_OK.
  XC_FAILED_REPORT(m_SceneElementManager.AddSceneElementFile( szFileName ));
  m_bInited = TRUE;
  UpdateShow();
  return S_OK;
}

HRESULT XC_Mouse::Fini() {
  if (!m_bInited) return S_OK;
  m_SceneElementManager.ClearAll();
  m_bInited = FALSE;
  return S_OK;
}

void XC_Mouse::SetShow(BOOL bShow) {
  m_bShow = bShow;
  UpdateShow();
}

void XC_Mouse::SetEnable(BOOL bEnable) {
  m_bEnable = bEnable;
  UpdateShow();
}

void XC_Mouse::UpdateShow() { m_SceneElementManager.SetShow(m_bShow && m_bEnable); }

// Screen pixels become centre-origin units with y pointing up. For example, (400, 300) gives (0,
// 0), and (0, 0) gives (-400, 300).
void XC_Mouse::SetPosition(float fX, float fY) { m_SceneElementManager.SetPosition(fX - 400.0f, -(fY - 300.0f), 0.0f); }
