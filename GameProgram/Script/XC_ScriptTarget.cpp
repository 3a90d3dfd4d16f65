/*
 * Helpers for command handlers that walk from the command to its script and then to the script's
 * resource. A null at any step gives null, so a handler only has to test the one result.
 */
#include "GameProgram/Script/XC_ScriptTarget.h"

#include "GameProgram/Script/XC_Script.h"

XC_Script* XC_ScriptTarget::CurrentScript(XC_ScriptCommand* pCommandObj) {
  if (!XC_ASSERT(pCommandObj)) return nullptr;
  XC_Script* pScriptObj = pCommandObj->GetScriptObj();
  // A command that is not attached to a script is reported and gives null.
  return XC_ASSERT(pScriptObj) ? pScriptObj : nullptr;
}

XC_EnvironmentOfRender* XC_ScriptTarget::CurrentEnvironment(XC_ScriptCommand* pCommandObj) {
  XC_Script* pScriptObj = CurrentScript(pCommandObj);
  return pScriptObj ? pScriptObj->GetEnvironmentOfRender() : nullptr;
}

XC_RenderingObject* XC_ScriptTarget::FindRenderObj(XC_ScriptCommand* pCommandObj, const char* szKey,
                                                   XC_String* pstrName) {
  XC_Script* pScriptObj = CurrentScript(pCommandObj);
  if (!pScriptObj) return nullptr;
  const XC_String strName = pCommandObj->GetParameterString(szKey, "");
  if (pstrName) *pstrName = strName;
  return pScriptObj->GetScriptResource()->FindRenderObj(strName.c_str());
}

XC_RenderNode* XC_ScriptTarget::FindRenderNode(XC_ScriptCommand* pCommandObj, const char* szKey) {
  XC_Script* pScriptObj = CurrentScript(pCommandObj);
  if (!pScriptObj) return nullptr;
  // The temporary name string lives to the end of the full expression, so its c_str stays valid
  // through the whole lookup.
  return pScriptObj->GetScriptResource()->FindRenderNode(pCommandObj->GetParameterString(szKey, "").c_str());
}
