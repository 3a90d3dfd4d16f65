#include "GameProgram/Script/XC_ScriptObjectCommand.h"

#include <cstring>
#include <string>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextLeaf.h"
#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/RenderingObject/XC_Person.h"
#include "GameProgram/Script/XC_Script.h"
#include "GameProgram/Script/XC_ScriptCommandTarget.h"

namespace {

// The "Set" leaves of the action node, each handed over alone.
void AnalyzeSetLeaves(XC_RenderingObject* pRenderObj, XC_TextNode* pTNode) {
  for (int i = 0; i < pTNode->GetLeafCount(); ++i) {
    const XC_TextLeaf* pTLeafSet = pTNode->GetLeaf(i);
    if (std::strcmp(pTLeafSet->GetName(), "Set") != 0) continue;
    XC_FAILED_REPORT(pRenderObj->AnalyzeScript( pTLeafSet->GetStr() ));
  }
}

// The "SetEx%d" parts, each followed by one blank.
XC_String JoinSetExParts(XC_ScriptCommand* pCommandObj) {
  XC_String strScript;
  for (int i = 0;; ++i) {
    // Kept apart from the rotating format buffers, which the evaluation itself may use up.
    const XC_String strKey = "SetEx" + std::to_string(i);
    if (!pCommandObj->IsParameterExist(strKey.c_str())) break;
    strScript += pCommandObj->GetParameterString(strKey.c_str(), "");
    strScript += " ";
  }
  return strScript;
}

// Whether the node is the root's own subtree: hanging the root there would close a loop.
bool IsInSubtree(XC_RenderNode* pNode, XC_RenderNode* pRoot) {
  for (XC_RenderNode* p = pNode; p; p = p->GetParent()) {
    if (p == pRoot) return true;
  }
  return false;
}

}  // namespace

void XC_ScriptObjectCommand::Register(std::map<XC_String, XC_ScriptCommand::CommandHandler, std::less<>>* pCommandMap) {
  (*pCommandMap)["SetRenderObj"] = SetRenderObj;
  (*pCommandMap)["SetRenderObjEx"] = SetRenderObjEx;
  (*pCommandMap)["SetShow"] = SetShow;
  (*pCommandMap)["PersonLookAtPosition"] = PersonLookAtPosition;
  (*pCommandMap)["SetNodeLink"] = SetNodeLink;
}

HRESULT XC_ScriptObjectCommand::SetRenderObj(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*&) {
  XC_RenderingObject* pRenderObj = XC_ScriptCommandTarget::FindObjectToSet(pCommandObj);
  if (!pRenderObj) return E_FAIL;
  XC_TextNode* pTNode = pCommandObj->GetTextNodeObj();
  if (XC_ASSERT(pTNode)) AnalyzeSetLeaves(pRenderObj, pTNode);
  return S_OK;
}

HRESULT XC_ScriptObjectCommand::SetRenderObjEx(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*&) {
  XC_RenderingObject* pRenderObj = XC_ScriptCommandTarget::FindObjectToSet(pCommandObj);
  if (!pRenderObj) return E_FAIL;
  const XC_String strScript = JoinSetExParts(pCommandObj);
  XC_FAILED_REPORT(pRenderObj->AnalyzeScript( strScript.c_str() ));
  return S_OK;
}

HRESULT XC_ScriptObjectCommand::SetShow(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*&) {
  XC_RenderingObject* pRenderObj = XC_ScriptCommandTarget::FindObjectToSet(pCommandObj);
  if (!pRenderObj) return E_FAIL;
  pRenderObj->SetShow(pCommandObj->GetParameterBOOL("bShow", FALSE));
  return S_OK;
}

HRESULT XC_ScriptObjectCommand::PersonLookAtPosition(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*&) {
  auto* pPerson = dynamic_cast<XC_Person*>(XC_ScriptCommandTarget::FindRenderObj(pCommandObj, "Object"));
  if (!XC_ASSERT(pPerson)) return E_FAIL;
  const D3DXVECTOR3 vTarget = pCommandObj->GetParameterXYZ("xyzTarget");
  pPerson->TurnToPosition(&vTarget);
  return S_OK;
}

HRESULT XC_ScriptObjectCommand::SetNodeLink(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*&) {
  const XC_String strParent = pCommandObj->GetParameterString("Parent", "");
  XC_RenderNode* pRN_Parent = nullptr;
  if (strParent != "NULL") {
    pRN_Parent = XC_ScriptCommandTarget::FindRenderNode(pCommandObj, strParent.c_str());
    if (!XC_ASSERT(pRN_Parent)) return E_FAIL;
  }
  const XC_String strChild = pCommandObj->GetParameterString("Child", "");
  XC_RenderNode* pRN_Child = XC_ScriptCommandTarget::FindRenderNode(pCommandObj, strChild.c_str());
  if (!XC_ASSERT(pRN_Child) || !XC_ASSERT(!IsInSubtree(pRN_Parent, pRN_Child))) return E_FAIL;
  pRN_Child->SetParent(pRN_Parent);
  return S_OK;
}
