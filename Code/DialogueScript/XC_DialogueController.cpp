/*
 * Runs queued dialogue scenes through one script manager. AddDialogueScript queues a name, marks
 * the run as playing and turns the mouse off. On each Update, once the manager has no work left,
 * it clears the finished scene and then either starts the next name in queue order or ends the run
 * and turns the mouse back on. Init must come before any scene is loaded. Fini, which the
 * destructor also runs, clears and shuts down the manager.
 */
#include "Code/DialogueScript/XC_DialogueController.h"

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_Mouse.h"

XC_DialogueController* g_pDialogueController = nullptr;

XC_DialogueController::XC_DialogueController() : m_bPlaying(FALSE) {}

XC_DialogueController::~XC_DialogueController() { Fini(); }

HRESULT XC_DialogueController::Init(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  if (!XC_ASSERT(pEnvironmentOfRender)) return E_FAIL;
  XC_FAILED_REPORT(m_DialogueScriptManager.InitScriptManager( pEnvironmentOfRender ));
  return S_OK;
}

HRESULT XC_DialogueController::Fini() {
  XC_FAILED_REPORT(m_DialogueScriptManager.Clear());
  XC_FAILED_REPORT(m_DialogueScriptManager.Fini());
  return S_OK;
}

HRESULT XC_DialogueController::AddDialogueScript(const char* szDialogueScriptName) {
  if (!XC_ASSERT(szDialogueScriptName)) return E_FAIL;
  m_listDialogueScriptName.push_back(szDialogueScriptName);
  m_bPlaying = TRUE;
  SetCursorEnable(FALSE);
  return S_OK;
}

void XC_DialogueController::Update(float) {
  if (!m_bPlaying) return;
  if (m_DialogueScriptManager.GetWorkCount() != 0) return;
  XC_FAILED_REPORT(m_DialogueScriptManager.Clear());
  if (m_listDialogueScriptName.empty()) {
    m_bPlaying = FALSE;
    SetCursorEnable(TRUE);
    return;
  }
  StartNextScene();
}

void XC_DialogueController::StartNextScene() {
  const auto it = m_listDialogueScriptName.begin();
  // Update is the only caller, and it calls this only after finding the queue not empty.
  if (!XC_ASSERT(it != m_listDialogueScriptName.end())) return;
  const XC_String& rstrDialogueScriptName = *it;
  XC_FAILED_REPORT(m_DialogueScriptManager.Load( rstrDialogueScriptName.c_str() ));
  XC_FAILED_REPORT(m_DialogueScriptManager.RunScript());
  // The name leaves the queue even when loading or starting failed, so a broken scene is skipped
  // rather than retried on the next Update.
  m_listDialogueScriptName.pop_front();
}

void XC_DialogueController::ForgetPerson(const XC_GamePerson* pPersonObj) {
  m_DialogueScriptManager.ForgetRenderObj(pPersonObj);
}

BOOL XC_DialogueController::IsRunning() { return m_bPlaying || !m_listDialogueScriptName.empty(); }

void XC_DialogueController::SetCursorEnable(BOOL bEnable) {
  if (g_pMouseObj) g_pMouseObj->SetEnable(bEnable);
}
