#include "GameProgram/Script/XC_ScriptObjectCommand.h"

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderingObject.h"
#include "GameProgram/Script/XC_Script.h"

void XC_ScriptObjectCommand::Register(std::map<XC_String, XC_ScriptCommand::CommandHandler, std::less<>>* pCommandMap) {
  (*pCommandMap)["SetShow"] = SetShow;
}

HRESULT XC_ScriptObjectCommand::SetShow(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*&) {
  XC_Script* pScriptObj = pCommandObj->GetScriptObj();
  const XC_String strObject = pCommandObj->GetParameterString("Object", "");
  XC_RenderingObject* pRenderObj = pScriptObj ? pScriptObj->GetScriptResource()->FindRenderObj(strObject.c_str()) : nullptr;
  if (!pRenderObj) {
    XC_REPORT(Com_FormatString("( %s ) failed \r\n%s", "pRenderObj", "Script SetShow Error , Can't Find Object"));
    return E_FAIL;
  }
  pRenderObj->SetShow(pCommandObj->GetParameterBOOL("bShow", FALSE));
  return S_OK;
}
