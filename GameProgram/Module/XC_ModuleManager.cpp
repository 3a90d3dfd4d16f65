/*
 * Keeps module pointers in a list with the top at the front, and sets each module's in-stack and
 * top flags as the list changes. A push or removal first calls OnLeaveTop on the top that leaves.
 * It then drops the frame's input events before the new top hears OnBecomeTop. It ends by sending
 * the change message and raising m_bStackChanged, which Update reads to run the new top in the
 * same frame.
 */
#include "GameProgram/Module/XC_ModuleManager.h"

#include <vector>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_InputOfKeyboard.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "GameProgram/Module/XC_ModuleBase.h"

XC_ModuleManager::XC_ModuleManager() : m_hWndNotify(nullptr), m_bStackChanged(FALSE) {}

XC_ModuleManager::~XC_ModuleManager() {
  for (XC_ModuleBase* pModule : m_Modules) {
    pModule->m_bInStack = FALSE;
    pModule->m_bTopModule = FALSE;
  }
}

HRESULT XC_ModuleManager::SetNotifyWindow(HWND hWnd) {
  m_hWndNotify = hWnd;
  return S_OK;
}

void XC_ModuleManager::Render() {
  // Down from the top to the first module that hides those beneath it.
  std::vector<XC_ModuleBase*> Shown;
  // Example: top A see-through, then B opaque, then C: Shown holds A and B, they are drawn B then
  // A, and C is skipped; with every module see-through, all are drawn.
  for (XC_ModuleBase* pModule : m_Modules) {
    Shown.push_back(pModule);
    if (!pModule->IsSeeThrough()) break;
  }
  for (auto it = Shown.rbegin(); it != Shown.rend(); ++it) (*it)->Render();
}

LRESULT XC_ModuleManager::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (m_Modules.empty()) return 1;
  return m_Modules.front()->MsgProc(hWnd, uMsg, wParam, lParam);
}

void XC_ModuleManager::Update(float fElapsedTime) {
  // An update that pops its own module raises m_bStackChanged through NotifyStackChanged, so the
  // module now on top is updated with the same elapsed time before the frame goes on.
  do {
    if (m_Modules.empty()) return;
    m_bStackChanged = FALSE;
    m_Modules.front()->Update(fElapsedTime);
  } while (m_bStackChanged);
}

HRESULT XC_ModuleManager::RemoveAllModules() {
  // Taken out first, so that modules the hooks push stay in the stack.
  std::list<XC_ModuleBase*> Leaving;
  Leaving.swap(m_Modules);
  for (XC_ModuleBase* pModule : Leaving) {
    pModule->m_bInStack = FALSE;
    pModule->m_bTopModule = FALSE;
    pModule->OnLeaveTop();
    pModule->OnPop();
  }
  return S_OK;
}

HRESULT XC_ModuleManager::AddModule(XC_ModuleBase* pModuleObj) {
  if (!XC_ASSERT(pModuleObj)) return E_FAIL;
  if (pModuleObj->m_pModuleManager != this) pModuleObj->m_pModuleManager = this;
  if (!m_Modules.empty()) {
    XC_ModuleBase* pOldTop = m_Modules.front();
    pOldTop->m_bTopModule = FALSE;
    pOldTop->OnLeaveTop();
  }
  m_Modules.push_front(pModuleObj);
  pModuleObj->m_bInStack = TRUE;
  pModuleObj->m_bTopModule = TRUE;
  DropFrameEvents();
  pModuleObj->OnPush();
  pModuleObj->OnBecomeTop();
  NotifyStackChanged();
  return S_OK;
}

HRESULT XC_ModuleManager::RemoveModule(XC_ModuleBase* pModuleObj) {
  if (!XC_ASSERT(pModuleObj)) return E_FAIL;
  if (m_Modules.empty()) return E_FAIL;
  if (m_Modules.front() != pModuleObj) {
    XC_REPORT("移除模組失敗 要移除的模組不是最上層");
    return E_FAIL;
  }
  // The flags are cleared and the module popped before its hooks run, so OnLeaveTop and OnPop
  // already see it out of the stack.
  pModuleObj->m_bInStack = FALSE;
  pModuleObj->m_bTopModule = FALSE;
  m_Modules.pop_front();
  pModuleObj->OnLeaveTop();
  pModuleObj->OnPop();
  if (!m_Modules.empty()) {
    XC_ModuleBase* pNewTop = m_Modules.front();
    pNewTop->m_bTopModule = TRUE;
    DropFrameEvents();
    pNewTop->OnBecomeTop();
  }
  NotifyStackChanged();
  return S_OK;
}

void XC_ModuleManager::ForgetModule(XC_ModuleBase* pModuleObj) {
  const bool bWasTop = !m_Modules.empty() && m_Modules.front() == pModuleObj;
  m_Modules.remove(pModuleObj);
  // Only the flag moves; the new top hears no OnBecomeTop.
  if (bWasTop && !m_Modules.empty()) m_Modules.front()->m_bTopModule = TRUE;
}

void XC_ModuleManager::NotifyStackChanged() {
  m_bStackChanged = TRUE;
  SendMessageA(m_hWndNotify, XM_MODULE_STACK_CHANGED, 0, 0);
}

void XC_ModuleManager::DropFrameEvents() {
  if (g_pMouseStateObj) g_pMouseStateObj->ClearEvents();
  if (g_pInputOfKeyboardObj) g_pInputOfKeyboardObj->ClearEvents();
}
