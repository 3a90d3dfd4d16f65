// What a command's handler reaches through the script being analysed: the script itself, its
// render environment and the objects and nodes its resource names.
#pragma once

#include <cstring>
#include <memory>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextLeaf.h"
#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/Script/XC_ScriptCommand.h"

class XC_EnvironmentOfRender;
class XC_RenderNode;
class XC_RenderingObject;
class XC_Script;

class XC_ScriptTarget {
public:
  // The script being analysed; a missing one is reported.
  static XC_Script* CurrentScript(XC_ScriptCommand* pCommandObj);
  static XC_EnvironmentOfRender* CurrentEnvironment(XC_ScriptCommand* pCommandObj);
  // The rendering object the String key names; the lookup reports a missing name.  The name read
  // goes to pstrName when one is given.
  static XC_RenderingObject* FindRenderObj(XC_ScriptCommand* pCommandObj, const char* szKey,
                                           XC_String* pstrName = nullptr);
  // The render node the String key names (an object is a node too).
  static XC_RenderNode* FindRenderNode(XC_ScriptCommand* pCommandObj, const char* szKey);

  // Hands every leaf of the action node named exactly szName to fn, in node order.
  template <class Fn>
  static void ForEachLeafNamed(XC_ScriptCommand* pCommandObj, const char* szName, Fn fn);

  // A new work bound to the target with its bind operation; null when there is no target or the
  // work refuses it (reported without text: the lookup has named what is missing).
  template <class TWork, class TTarget, class TBind>
  static std::unique_ptr<TWork> BindWork(TTarget* pTarget, TBind pfnBind) {
    auto pWork = std::make_unique<TWork>();
    if (!pTarget || !((*pWork).*pfnBind)(pTarget)) {
      XC_REPORT(nullptr);
      return nullptr;
    }
    return pWork;
  }
};

template <class Fn>
void XC_ScriptTarget::ForEachLeafNamed(XC_ScriptCommand* pCommandObj, const char* szName, Fn fn) {
  XC_TextNode* pTNode = pCommandObj->GetTextNodeObj();
  if (!XC_ASSERT(pTNode)) return;
  for (int i = 0; i < pTNode->GetLeafCount(); ++i) {
    XC_TextLeaf* pTLeaf = pTNode->GetLeaf(i);
    if (pTLeaf->GetName() && std::strcmp(pTLeaf->GetName(), szName) == 0) fn(pTLeaf);
  }
}
