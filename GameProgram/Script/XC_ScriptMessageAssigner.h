// The registry of the scripts that share one message domain (a script set and the sets nested in
// it).  A message makes every registered script of the target name run one of its events.
//
// The script type only needs GetName (a text, null allowed) and RunEventByName; it is a parameter so that the registry
// does not depend on the script class (the scripts register themselves with it).
#pragma once

#include <map>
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
    m_mapScript[pScript] = pScript;
    return S_OK;
  }

  HRESULT RemoveScript(TScript* pScript) {
    if (m_mapScript.erase(pScript) == 0) {
      XC_REPORT(nullptr);
      return E_FAIL;
    }
    return S_OK;
  }

  // The events may start or end scripts of this domain: the targets are chosen first, and each is
  // reached only while it is still registered.
  HRESULT SendScriptMessage(const XS_ScriptMessage& Message) {
    std::vector<TScript*> targets;
    for (const auto& entry : m_mapScript) {
      const char* szName = entry.first->GetName();
      if (szName && Message.strTarget == szName) targets.push_back(entry.first);
    }
    for (TScript* pScript : targets) {
      if (m_mapScript.count(pScript)) pScript->RunEventByName(Message.strAction.c_str());
    }
    return S_OK;
  }

private:
  std::map<TScript*, TScript*> m_mapScript;
};

using XC_ScriptMessageAssigner = XC_ScriptMessageAssignerOf<XC_Script>;
