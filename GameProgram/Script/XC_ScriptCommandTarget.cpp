/*
 * Finds the current script through the command object and resolves names in that script's
 * resource. Each lookup returns null when the command object or script is missing, and the
 * assertion reports that case.
 */
#include "GameProgram/Script/XC_ScriptCommandTarget.h"

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Script/XC_Script.h"

XC_Script* XC_ScriptCommandTarget::GetScript(XC_ScriptCommand* pCommandObj) {
  if (!XC_ASSERT(pCommandObj)) return nullptr;
  XC_Script* pScriptObj = pCommandObj->GetScriptObj();
  XC_ASSERT(pScriptObj);
  return pScriptObj;
}

XC_RenderingObject* XC_ScriptCommandTarget::FindRenderObj(XC_ScriptCommand* pCommandObj, const char* szKey) {
  XC_Script* pScriptObj = GetScript(pCommandObj);
  if (!pScriptObj) return nullptr;
  // The key's String value is read again on each call, through the analyzer's current action.
  return pScriptObj->GetScriptResource()->FindRenderObj(pCommandObj->GetParameterString(szKey, "").c_str());
}

XC_RenderNode* XC_ScriptCommandTarget::FindRenderNode(XC_ScriptCommand* pCommandObj, const char* szName) {
  XC_Script* pScriptObj = GetScript(pCommandObj);
  return pScriptObj ? pScriptObj->GetScriptResource()->FindRenderNode(szName) : nullptr;
}

XC_RenderingObject* XC_ScriptCommandTarget::FindObjectToSet(XC_ScriptCommand* pCommandObj) {
  XC_RenderingObject* pRenderObj = FindRenderObj(pCommandObj, "Object");
  if (!pRenderObj) {
    // The miss is only reported: null still goes back, and the caller decides whether to fail.
    XC_REPORT(Com_FormatString("( %s ) failed \r\n%s", "pRenderObj", "Script SetShow Error , Can't Find Object"));
  }
  return pRenderObj;
}
