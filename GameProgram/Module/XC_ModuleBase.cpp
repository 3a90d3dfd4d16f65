/*
 * Ties a module to the manager whose stack it joins and sends pushes and pops through that
 * manager, which sets the in-stack and top flags and calls the hooks.
 */
#include "GameProgram/Module/XC_ModuleBase.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Module/XC_ModuleManager.h"

XC_ModuleBase::XC_ModuleBase()
    : m_bInStack(FALSE), m_bTopModule(FALSE), m_bSeeThrough(FALSE), m_pModuleManager(nullptr) {}

XC_ModuleBase::~XC_ModuleBase() {
  // Both must hold: a module whose manager was set but never pushed is not in that manager's list.
  if (m_bInStack && m_pModuleManager) m_pModuleManager->ForgetModule(this);
}

HRESULT XC_ModuleBase::SetModuleManager(XC_ModuleManager* pModuleManager) {
  if (!pModuleManager) {
    XC_REPORT("");
    return E_FAIL;
  }
  m_pModuleManager = pModuleManager;
  return S_OK;
}

HRESULT XC_ModuleBase::PushModule() {
  if (m_bInStack) return S_OK;
  if (!XC_ASSERT(m_pModuleManager)) return E_FAIL;
  return m_pModuleManager->AddModule(this);
}

HRESULT XC_ModuleBase::PopModule() {
  if (!m_bInStack) return S_OK;
  if (!XC_ASSERT(m_pModuleManager)) return E_FAIL;
  return m_pModuleManager->RemoveModule(this);
}

HRESULT XC_ModuleBase::SetSeeThrough(BOOL bSeeThrough) {
  m_bSeeThrough = bSeeThrough;
  return S_OK;
}
