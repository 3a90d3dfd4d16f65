/*
 * Registers five script commands by name and carries them out at once. Each handler finds its
 * target through XC_ScriptTarget using the command's parameters. When the target is missing, the
 * handler returns E_FAIL; otherwise it acts and returns S_OK. SetRenderObj and SetRenderObjEx both
 * pass script text to the object's AnalyzeScript: the first one leaf at a time, the second as one
 * joined text. SetNodeLink re-parents a render node only after checking that no loop would form.
 * No handler uses the sprite-work reference.
 */
#include "GameProgram/Script/XC_ScriptObjectCommand.h"

#include <string>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextLeaf.h"
#include "GameProgram/RenderingObject/XC_Person.h"
#include "GameProgram/Script/XC_Script.h"
#include "GameProgram/Script/XC_ScriptTarget.h"

namespace {

// The "SetEx%d" parts, each followed by one blank.
XC_String JoinSetExParts(XC_ScriptCommand* pCommandObj) {
  // For example, "SetEx0" = "A", "SetEx1" = "B" and no "SetEx2" gives "A B ", with a trailing
  // blank. With no "SetEx0" the result is empty.
  XC_String strScript;
  for (int i = 0;; ++i) {
    // Kept apart from the rotating format buffers, which the evaluation itself may use up.
    const XC_String strKey = "SetEx" + std::to_string(i);
    // The loop stops at the first missing index, so with "SetEx0" and "SetEx2" only "SetEx0" is
    // read.
    if (!pCommandObj->IsParameterExist(strKey.c_str())) break;
    // Existence was checked against the node's leaves, so a part whose expression fails to
    // evaluate adds "" and the join goes on.
    strScript += pCommandObj->GetParameterString(strKey.c_str(), "");
    strScript += " ";
  }
  return strScript;
}

// Whether the node is the root's own subtree: hanging the root there would close a loop.
bool IsInSubtree(XC_RenderNode* pNode, XC_RenderNode* pRoot) {
  // Walks up from pNode through its parents. A null pNode gives false, and so does reaching the
  // top without meeting pRoot.
  for (XC_RenderNode* p = pNode; p; p = p->GetParent()) {
    if (p == pRoot) return true;
  }
  return false;
}

}  // namespace

// The keys are the command names scripts use; assigning replaces an earlier handler of the same
// name.
void XC_ScriptObjectCommand::Register(std::map<XC_String, XC_ScriptCommand::CommandHandler, std::less<>>* pCommandMap) {
  (*pCommandMap)["SetRenderObj"] = SetRenderObj;
  (*pCommandMap)["SetRenderObjEx"] = SetRenderObjEx;
  (*pCommandMap)["SetShow"] = SetShow;
  (*pCommandMap)["PersonLookAtPosition"] = PersonLookAtPosition;
  (*pCommandMap)["SetNodeLink"] = SetNodeLink;
}

XC_RenderingObject* XC_ScriptObjectCommand::FindObjectToSet(XC_ScriptCommand* pCommandObj) {
  // The target is always taken from the "Object" parameter.
  XC_RenderingObject* pRenderObj = XC_ScriptTarget::FindRenderObj(pCommandObj, "Object");
  if (!pRenderObj) {
    XC_REPORT(Com_FormatString("( %s ) failed \r\n%s", "pRenderObj", "Script SetShow Error , Can't Find Object"));
  }
  return pRenderObj;
}

HRESULT XC_ScriptObjectCommand::SetRenderObj(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*&) {
  XC_RenderingObject* pRenderObj = FindObjectToSet(pCommandObj);
  if (!pRenderObj) return E_FAIL;
  XC_ScriptTarget::ForEachLeafNamed(pCommandObj, "Set", [pRenderObj](XC_TextLeaf* pTLeafSet) {
    // Each failing line is reported on its own. The command still returns S_OK even when every
    // line fails.
    XC_FAILED_REPORT(pRenderObj->AnalyzeScript( pTLeafSet->GetStr() ));
  });
  return S_OK;
}

HRESULT XC_ScriptObjectCommand::SetRenderObjEx(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*&) {
  XC_RenderingObject* pRenderObj = FindObjectToSet(pCommandObj);
  if (!pRenderObj) return E_FAIL;
  const XC_String strScript = JoinSetExParts(pCommandObj);
  // A failing script text is reported, but the command still returns S_OK.
  XC_FAILED_REPORT(pRenderObj->AnalyzeScript( strScript.c_str() ));
  return S_OK;
}

HRESULT XC_ScriptObjectCommand::SetShow(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*&) {
  XC_RenderingObject* pRenderObj = FindObjectToSet(pCommandObj);
  if (!pRenderObj) return E_FAIL;
  // A "bShow" whose evaluation fails also gives FALSE, the same as an absent one.
  pRenderObj->SetShow(pCommandObj->GetParameterBOOL("bShow", FALSE));
  return S_OK;
}

HRESULT XC_ScriptObjectCommand::PersonLookAtPosition(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*&) {
  // The cast gives null both when no object is found and when the object is not an XC_Person;
  // either case fails the assert below.
  auto* pPerson = dynamic_cast<XC_Person*>(XC_ScriptTarget::FindRenderObj(pCommandObj, "Object"));
  if (!XC_ASSERT(pPerson)) return E_FAIL;
  // A missing "xyzTarget" gives (0, 0, 0), so the person turns toward the origin.
  const D3DXVECTOR3 vTarget = pCommandObj->GetParameterXYZ("xyzTarget");
  pPerson->TurnToPosition(&vTarget);
  return S_OK;
}

HRESULT XC_ScriptObjectCommand::SetNodeLink(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*&) {
  const XC_String strParent = pCommandObj->GetParameterString("Parent", "");
  XC_RenderNode* pRN_Parent = nullptr;
  // Only the exact text "NULL" detaches; any other text, including an absent parameter's "", is
  // looked up as a node name.
  if (strParent != "NULL") {
    pRN_Parent = XC_ScriptTarget::FindRenderNodeNamed(pCommandObj, strParent.c_str());
    if (!XC_ASSERT(pRN_Parent)) return E_FAIL;
  }
  XC_RenderNode* pRN_Child = XC_ScriptTarget::FindRenderNode(pCommandObj, "Child");
  // IsInSubtree(parent, child) is true when the parent is the child itself or lies below it. For
  // example, with A over B over C, making C the parent of A walks C, B, A, meets A and fails. A
  // null parent never fails this check.
  if (!XC_ASSERT(pRN_Child) || !XC_ASSERT(!IsInSubtree(pRN_Parent, pRN_Child))) return E_FAIL;
  pRN_Child->SetParent(pRN_Parent);
  return S_OK;
}
