#include "GameProgram/Script/XC_ScriptTransformCommand.h"

#include <memory>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderingObject.h"
#include "GameProgram/Script/XC_Script.h"
#include "GameProgram/SpriteWork/XC_RenderNodeWork_SetPosition.h"
#include "GameProgram/SpriteWork/XC_RenderNodeWork_SetRotation.h"
#include "GameProgram/SpriteWork/XC_RenderObjWork_SetColor.h"

namespace {

XC_ScriptResource* CurrentResource(XC_ScriptCommand* pCommandObj) {
  XC_Script* pScriptObj = pCommandObj->GetScriptObj();
  return XC_ASSERT(pScriptObj) ? pScriptObj->GetScriptResource() : nullptr;
}

// The "Object" as a rendering object; the lookup reports a missing name.
XC_RenderingObject* FindTargetObj(XC_ScriptCommand* pCommandObj) {
  XC_ScriptResource* pResource = CurrentResource(pCommandObj);
  return pResource ? pResource->FindRenderObj(pCommandObj->GetParameterString("Object", "").c_str()) : nullptr;
}

// The "Object" as a render node (an object is a node too).
XC_RenderNode* FindTargetNode(XC_ScriptCommand* pCommandObj) {
  XC_ScriptResource* pResource = CurrentResource(pCommandObj);
  return pResource ? pResource->FindRenderNode(pCommandObj->GetParameterString("Object", "").c_str()) : nullptr;
}

}  // namespace

void XC_ScriptTransformCommand::Register(std::map<XC_String, XC_ScriptCommand::CommandHandler, std::less<>>* pCommandMap) {
  (*pCommandMap)["SetPosition"] = SetPosition;
  (*pCommandMap)["SetRotation"] = SetRotation;
  (*pCommandMap)["SetColor"] = SetColor;
}

HRESULT XC_ScriptTransformCommand::SetPosition(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj) {
  auto pWork = std::make_unique<XC_RenderNodeWork_SetPosition>();
  XC_RenderingObject* pTarget = FindTargetObj(pCommandObj);
  if (!pTarget || !pWork->SetRenderNode(pTarget)) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  pWork->m_bAbsPosition = pCommandObj->GetParameterBOOL("bAbsPosition", FALSE);
  pWork->m_xyzPosition = pCommandObj->GetParameterXYZ("xyzPosition");
  pWork->m_fSpeedBegin = pCommandObj->GetParameterFLOAT("fSpeedBegin", 0.0f);
  pWork->m_fSpeedEnd = pCommandObj->GetParameterFLOAT("fSpeedEnd", 0.0f);
  pWork->m_fSpeedChangePoint = pCommandObj->GetParameterFLOAT("fSpeedChangePoint", 0.0f);
  pWork->m_dwMoveType = static_cast<DWORD>(pCommandObj->GetParameterLONG("dwMoveType", 0));
  pWork->m_fMoveArg = pCommandObj->GetParameterFLOAT("fMoveArg", 0.0f);
  rpSpriteWorkObj = pWork.release();
  return S_OK;
}

HRESULT XC_ScriptTransformCommand::SetRotation(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj) {
  auto pWork = std::make_unique<XC_RenderNodeWork_SetRotation>();
  XC_RenderNode* pTarget = FindTargetNode(pCommandObj);
  if (!pTarget || !pWork->SetRenderNode(pTarget)) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  pWork->m_bAbsRotation = pCommandObj->GetParameterBOOL("bAbsRotation", FALSE);
  pWork->m_xyzRotation = pCommandObj->GetParameterXYZ("xyzRotation");
  rpSpriteWorkObj = pWork.release();
  return S_OK;
}

HRESULT XC_ScriptTransformCommand::SetColor(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj) {
  auto pWork = std::make_unique<XC_RenderObjWork_SetColor>();
  XC_RenderingObject* pTarget = FindTargetObj(pCommandObj);
  if (!pTarget || !pWork->SetRenderingObject(pTarget)) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  pWork->m_dwColor = pCommandObj->GetParameterDWORD("dwColor", 0);
  rpSpriteWorkObj = pWork.release();
  return S_OK;
}
