// The registry of the scripts that share one message domain (a script set and the sets nested in
// it).  A message makes every registered script of the target name run one of its events, in the
// order the scripts registered (the same on every run, unlike their addresses).
//
// The script type only needs GetName (a text, null allowed) and RunEventByName; it is a parameter so that the registry
// does not depend on the script class (the scripts register themselves with it).
#pragma once

#include <algorithm>
#include <vector>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Script/XS_ScriptMessage.h"
#include "Platform/Win32/Windows.h"

class XC_Script;

template <class TScript>
class XC_ScriptMessageAssignerOf {
public:
  XC_ScriptMessageAssignerOf() = default;
  XC_ScriptMessageAssignerOf(const XC_ScriptMessageAssignerOf&) = delete;
  XC_ScriptMessageAssignerOf& operator=(const XC_ScriptMessageAssignerOf&) = delete;

  // A second registration of the same script changes nothing.
  HRESULT AddScript(TScript* pScript) {
    if (!XC_ASSERT(pScript)) return E_FAIL;
    if (!IsRegistered(pScript)) m_Scripts.push_back(pScript);
    return S_OK;
  }

  HRESULT RemoveScript(TScript* pScript) {
    const auto it = std::find(m_Scripts.begin(), m_Scripts.end(), pScript);
    if (it == m_Scripts.end()) {
      XC_REPORT(nullptr);
      return E_FAIL;
    }
    m_Scripts.erase(it);
    return S_OK;
  }

  // The events may start or end scripts of this domain: the targets are chosen first, and each is
  // reached only while it is still registered.
  HRESULT SendScriptMessage(const XS_ScriptMessage& Message) {
    std::vector<TScript*> targets;
    for (TScript* pScript : m_Scripts) {
      const char* szName = pScript->GetName();
      if (szName && Message.strTarget == szName) targets.push_back(pScript);
    }
    for (TScript* pScript : targets) {
      if (IsRegistered(pScript)) pScript->RunEventByName(Message.strAction.c_str());
    }
    return S_OK;
  }

private:
  bool IsRegistered(TScript* pScript) const {
    return std::find(m_Scripts.begin(), m_Scripts.end(), pScript) != m_Scripts.end();
  }

  std::vector<TScript*> m_Scripts;
};

using XC_ScriptMessageAssigner = XC_ScriptMessageAssignerOf<XC_Script>;
