/*
 * Registers five command handlers by name and defines them. Each handler finds the target named by
 * the command's "Object" key and binds a new work of the matching class to it through
 * XC_ScriptTarget::BindWork. It then fills the work's fields from the command's keys, using their
 * defaults, and hands the work to the caller. A handler that finds no target returns E_FAIL and
 * leaves rpSpriteWorkObj as it was; the unbound work is deleted by its unique_ptr.
 */
#include "GameProgram/Script/XC_ScriptTransformCommand.h"

#include "GameProgram/RenderingObject/XC_RenderingObject.h"
#include "GameProgram/Script/XC_ScriptTarget.h"
#include "GameProgram/SpriteWork/XC_RenderNodeWork_SetMoveRotation.h"
#include "GameProgram/SpriteWork/XC_RenderNodeWork_SetPosition.h"
#include "GameProgram/SpriteWork/XC_RenderNodeWork_SetRotation.h"
#include "GameProgram/SpriteWork/XC_RenderNodeWork_SetScale.h"
#include "GameProgram/SpriteWork/XC_RenderObjWork_SetColor.h"

namespace {

// A work of the class bound to the render node "Object" names.
template <class TWork>
std::unique_ptr<TWork> NodeWork(XC_ScriptCommand* pCommandObj) {
  // FindRenderNode accepts any node the resource names, plain nodes and rendering objects alike,
  // so rotation, scale and move rotation work on both.
  return XC_ScriptTarget::BindWork<TWork>(XC_ScriptTarget::FindRenderNode(pCommandObj, "Object"),
                                          &XC_RenderNodeWorkBase::SetRenderNode);
}

}  // namespace

// Assignment replaces any handler already stored under the same name, so the last registration for
// a name wins.
void XC_ScriptTransformCommand::Register(std::map<XC_String, XC_ScriptCommand::CommandHandler, std::less<>>* pCommandMap) {
  (*pCommandMap)["SetPosition"] = SetPosition;
  (*pCommandMap)["SetRotation"] = SetRotation;
  (*pCommandMap)["SetScale"] = SetScale;
  (*pCommandMap)["SetMoveRotation"] = SetMoveRotation;
  (*pCommandMap)["SetColor"] = SetColor;
}

HRESULT XC_ScriptTransformCommand::SetPosition(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj) {
  // Only a rendering object is moved: a plain node of the resource is not found.
  auto pWork = XC_ScriptTarget::BindWork<XC_RenderNodeWork_SetPosition>(
      XC_ScriptTarget::FindRenderObj(pCommandObj, "Object"), &XC_RenderNodeWorkBase::SetRenderNode);
  if (!pWork) return E_FAIL;
  pWork->m_bAbsPosition = pCommandObj->GetParameterBOOL("bAbsPosition", FALSE);
  pWork->m_xyzPosition = pCommandObj->GetParameterXYZ("xyzPosition");
  pWork->m_fSpeedBegin = pCommandObj->GetParameterFLOAT("fSpeedBegin", 0.0f);
  pWork->m_fSpeedEnd = pCommandObj->GetParameterFLOAT("fSpeedEnd", 0.0f);
  pWork->m_fSpeedChangePoint = pCommandObj->GetParameterFLOAT("fSpeedChangePoint", 0.0f);
  // The key is read as a signed value and then cast: -1 in the script becomes 0xFFFFFFFF.
  pWork->m_dwMoveType = static_cast<DWORD>(pCommandObj->GetParameterLONG("dwMoveType", 0));
  pWork->m_fMoveArg = pCommandObj->GetParameterFLOAT("fMoveArg", 0.0f);
  // release passes ownership to the caller, as the command contract requires; rpSpriteWorkObj is
  // written only here, on success.
  rpSpriteWorkObj = pWork.release();
  return S_OK;
}

HRESULT XC_ScriptTransformCommand::SetRotation(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj) {
  auto pWork = NodeWork<XC_RenderNodeWork_SetRotation>(pCommandObj);
  if (!pWork) return E_FAIL;
  pWork->m_bAbsRotation = pCommandObj->GetParameterBOOL("bAbsRotation", FALSE);
  pWork->m_xyzRotation = pCommandObj->GetParameterXYZ("xyzRotation");
  rpSpriteWorkObj = pWork.release();
  return S_OK;
}

HRESULT XC_ScriptTransformCommand::SetScale(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj) {
  auto pWork = NodeWork<XC_RenderNodeWork_SetScale>(pCommandObj);
  if (!pWork) return E_FAIL;
  pWork->m_bAbsScale = pCommandObj->GetParameterBOOL("bAbsScale", FALSE);
  pWork->m_xyzScale = pCommandObj->GetParameterXYZ("xyzScale");
  rpSpriteWorkObj = pWork.release();
  return S_OK;
}

HRESULT XC_ScriptTransformCommand::SetMoveRotation(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj) {
  auto pWork = NodeWork<XC_RenderNodeWork_SetMoveRotation>(pCommandObj);
  if (!pWork) return E_FAIL;
  rpSpriteWorkObj = pWork.release();
  return S_OK;
}

HRESULT XC_ScriptTransformCommand::SetColor(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj) {
  // A colour work needs a rendering object, so it binds through its own setter instead of
  // SetRenderNode.
  auto pWork = XC_ScriptTarget::BindWork<XC_RenderObjWork_SetColor>(XC_ScriptTarget::FindRenderObj(pCommandObj, "Object"),
                                                                   &XC_RenderObjWork_SetColor::SetRenderingObject);
  if (!pWork) return E_FAIL;
  // An absent dwColor key yields 0; the work's field is overwritten either way.
  pWork->m_dwColor = pCommandObj->GetParameterDWORD("dwColor", 0);
  rpSpriteWorkObj = pWork.release();
  return S_OK;
}
