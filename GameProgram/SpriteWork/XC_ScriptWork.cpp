/*
 * Wraps an XC_ScriptSet as one work. Init readies and loads the set, and BeginWork runs it. Each
 * step reports done once the set has no works left. EndWork, the destructor or forgetting a
 * watched object finishes the set.
 */
#include "GameProgram/SpriteWork/XC_ScriptWork.h"

#include "GameProgram/Common/XC_ErrorReport.h"

XC_ScriptWork::~XC_ScriptWork() { m_ScriptSet.Fini(); }

HRESULT XC_ScriptWork::Init(const char* szScriptName, XC_EnvironmentOfRender* pEnvironmentOfRender) {
  XC_ASSERT(pEnvironmentOfRender);
  // Load runs only after Init succeeds, and either failure gives E_FAIL.
  if (FAILED(m_ScriptSet.Init(pEnvironmentOfRender)) || FAILED(m_ScriptSet.Load(szScriptName))) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  return S_OK;
}

HRESULT XC_ScriptWork::Init(const char* szScriptName, XC_Script* pSourceScript, BOOL bLinkNode) {
  if (!XC_ASSERT(pSourceScript)) return E_FAIL;
  if (FAILED(m_ScriptSet.Init(pSourceScript, bLinkNode)) || FAILED(m_ScriptSet.Load(szScriptName))) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  return S_OK;
}

XC_ScriptSet* XC_ScriptWork::GetScriptSet() { return &m_ScriptSet; }

XC_Script* XC_ScriptWork::GetScriptObj(DWORD dwIndex) { return m_ScriptSet.GetScript(dwIndex); }

void XC_ScriptWork::BeginWork() { m_ScriptSet.RunScript(); }

DWORD XC_ScriptWork::UpdateWork(float) {
  // Progress jumps straight from 0 to 1, since the set's remaining work has no measure.
  SetProgress(m_ScriptSet.GetWorkCount() == 0 ? 1.0f : 0.0f);
  return m_ScriptSet.GetWorkCount() == 0 ? 1 : 0;
}

void XC_ScriptWork::EndWork() { m_ScriptSet.Fini(); }

BOOL XC_ScriptWork::ForgetRenderObj(const XC_RenderingObject* pRenderObj) {
  // Only a set that named the object is finished.
  if (!m_ScriptSet.ForgetRenderObj(pRenderObj)) return FALSE;
  m_ScriptSet.Fini();
  return TRUE;
}
