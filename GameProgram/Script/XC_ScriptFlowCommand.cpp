/*
 * Builds the sprite works for the flow commands. Register maps each command name to a handler, and
 * each handler reads its command's parameters and, on success, hands a newly allocated work out
 * through rpSpriteWorkObj. Both script calls follow one path: CreateScriptWork loads the file
 * under the current script, the first nested script may be renamed (and, for the clone call, given
 * a copied resource), and then PlaceScriptSet moves the set's node. Works stay in a unique_ptr
 * until the last step, so every E_FAIL return destroys them and leaves rpSpriteWorkObj untouched.
 */
#include "GameProgram/Script/XC_ScriptFlowCommand.h"

#include <memory>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextLeaf.h"
#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/Script/XC_Script.h"
#include "GameProgram/SpriteWork/XC_ScriptWork.h"
#include "GameProgram/SpriteWork/XC_ScriptWork_While.h"

namespace {

// A script work on the file "ScriptFile", started from the current script; null on failure.
std::unique_ptr<XC_ScriptWork> CreateScriptWork(XC_ScriptCommand* pCommandObj) {
  const XC_String strScriptFile = pCommandObj->GetParameterString("ScriptFile", "");
  auto pScriptWorkObj = std::make_unique<XC_ScriptWork>();
  const BOOL bNodeLink = pCommandObj->GetParameterBOOL("bNodeLink", TRUE);
  // Init receives the calling script, so the nested file starts from it. A failed Init drops the
  // half-built work here rather than returning it.
  if (FAILED(pScriptWorkObj->Init(strScriptFile.c_str(), pCommandObj->GetScriptObj(), bNodeLink))) return nullptr;
  return pScriptWorkObj;
}

// Only the keys present move the set's node: the nested scripts are placed relative to the caller.
void PlaceScriptSet(XC_ScriptCommand* pCommandObj, XC_ScriptWork* pScriptWorkObj) {
  XC_RenderNode* pRenderNode = pScriptWorkObj->GetScriptSet()->GetRenderNode();
  if (pCommandObj->IsParameterExist("xyzPosition")) {
    pRenderNode->SetPositionFromVector(pCommandObj->GetParameterXYZ("xyzPosition"));
  }
  if (pCommandObj->IsParameterExist("xyzRotation")) {
    pRenderNode->SetRotationFromVector(pCommandObj->GetParameterXYZ("xyzRotation"));
  }
  if (pCommandObj->IsParameterExist("xyzScale")) pRenderNode->SetScaleFromVector(pCommandObj->GetParameterXYZ("xyzScale"));
}

// The first script of the work's file; a file without scripts is reported by the set.
XC_Script* NestedScript(XC_ScriptWork* pScriptWorkObj) { return pScriptWorkObj->GetScriptObj(0); }

// Hands the clone to the nested script; FALSE when nobody took it.
BOOL GiveCloneToScript(XC_Script* pNewScriptObj, XC_RenderingObject* pRenderObj) {
  // If the manager refuses the clone, FALSE leaves ownership with the caller, whose unique_ptr
  // then deletes it. A failure to add it to the resource list is only reported and still counts as
  // taken, because the manager's add has already succeeded.
  if (FAILED(XC_FAILED_REPORT(pNewScriptObj->GetRenderObjManager()->AddRenderingObject( pRenderObj )))) return FALSE;
  XC_FAILED_REPORT(pNewScriptObj->GetScriptResource()->AddRenderObjToResource( pRenderObj , "Clone"));
  return TRUE;
}

}  // namespace

// Assigning through operator[] replaces any handler already stored under the same name.
void XC_ScriptFlowCommand::Register(std::map<XC_String, XC_ScriptCommand::CommandHandler, std::less<>>* pCommandMap) {
  (*pCommandMap)["CallScript"] = CallScript;
  (*pCommandMap)["CallCloneResourceScript"] = CallCloneResourceScript;
  (*pCommandMap)["Nothing"] = Nothing;
  (*pCommandMap)["DistanceDelay"] = DistanceDelay;
  (*pCommandMap)["While"] = While;
}

HRESULT XC_ScriptFlowCommand::CallScript(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj) {
  std::unique_ptr<XC_ScriptWork> pScriptWorkObj = CreateScriptWork(pCommandObj);
  if (!pScriptWorkObj) return E_FAIL;
  XC_Script* pNewScriptObj = NestedScript(pScriptWorkObj.get());
  // The name applies only to the first nested script; without "ScriptName" the script keeps the
  // name that loading gave it.
  if (pNewScriptObj && pCommandObj->IsParameterExist("ScriptName")) {
    pNewScriptObj->SetName(pCommandObj->GetParameterString("ScriptName", "").c_str());
  }
  PlaceScriptSet(pCommandObj, pScriptWorkObj.get());
  rpSpriteWorkObj = pScriptWorkObj.release();
  return S_OK;
}

HRESULT XC_ScriptFlowCommand::CallCloneResourceScript(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj) {
  const XC_String strResourceName = pCommandObj->GetParameterString("ResourceName", "");
  if (strResourceName.empty()) {
    XC_REPORT("CallCloneResourceScript Error , ResourceName Error");
    return E_FAIL;
  }
  XC_RenderingObject* pSourceObj = pCommandObj->GetScriptObj()->GetScriptResource()->FindRenderObj(strResourceName.c_str());
  if (!pSourceObj) {
    XC_REPORT("CallCloneResourceScript Error , can't Find Resource");
    return E_FAIL;
  }
  // Owned here until a nested script takes it: a clone nobody takes is deleted, not leaked.
  std::unique_ptr<XC_RenderingObject> pRenderObj(pSourceObj->Clone());
  if (!XC_ASSERT(pRenderObj)) return E_FAIL;
  pRenderObj->SetName("Clone");
  pRenderObj->RemoveFromParent();

  // The work is created after the clone, so a failed load here also deletes the clone on return.
  std::unique_ptr<XC_ScriptWork> pScriptWorkObj = CreateScriptWork(pCommandObj);
  if (!pScriptWorkObj) return E_FAIL;
  XC_Script* pNewScriptObj = NestedScript(pScriptWorkObj.get());
  if (pNewScriptObj && pCommandObj->IsParameterExist("ScriptName")) {
    pNewScriptObj->SetName(pCommandObj->GetParameterString("ScriptName", "").c_str());
    // The clone is handed over only when the nested script exists and "ScriptName" is given. In
    // every other case pRenderObj still owns it and deletes it when the function returns.
    if (GiveCloneToScript(pNewScriptObj, pRenderObj.get())) pRenderObj.release();
  }
  PlaceScriptSet(pCommandObj, pScriptWorkObj.get());
  rpSpriteWorkObj = pScriptWorkObj.release();
  return S_OK;
}

HRESULT XC_ScriptFlowCommand::Nothing(XC_ScriptCommand*, XC_SpriteWorkBase*& rpSpriteWorkObj) {
  // A bare base work: the command yields a work but sets nothing on it.
  rpSpriteWorkObj = new XC_SpriteWorkBase;
  return S_OK;
}

HRESULT XC_ScriptFlowCommand::DistanceDelay(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj) {
  rpSpriteWorkObj = new XC_SpriteWorkBase;
  D3DXVECTOR3 vPosition1 = pCommandObj->GetParameterXYZ("xyzPosition1");
  D3DXVECTOR3 vPosition2 = pCommandObj->GetParameterXYZ("xyzPosition2");
  // With "bPlaneDistance" both heights are zeroed, so only the ground-plane distance counts: from
  // (0,0,0) to (3,4,0) is 5 in space but 3 on the plane.
  if (pCommandObj->GetParameterBOOL("bPlaneDistance", FALSE)) {
    vPosition1.y = 0.0f;
    vPosition2.y = 0.0f;
  }
  const D3DXVECTOR3 vDelta = vPosition2 - vPosition1;
  // A missing "fDistanceToTime" gives a factor of 0 and so a zero pause. With a factor of 0.5, the
  // distance 5 above becomes 2.5.
  const float fTime = D3DXVec3Length(&vDelta) * pCommandObj->GetParameterFLOAT("fDistanceToTime", 0.0f);

  XC_TextNode* pTNode = pCommandObj->GetTextNodeObj();
  XC_TextLeaf* pTLeaf = pTNode ? pTNode->FindLeaf("fWorkTime") : nullptr;
  // Without an "fWorkTime" leaf there is nothing to rewrite. The error is reported, yet the
  // command still succeeds with the empty work already in rpSpriteWorkObj.
  if (!pTLeaf) {
    XC_REPORT(Com_FormatString("( %s ) failed \r\n%s", "pTLeaf", "腳本工作DistanceDelay 必須要有fWorkTime參數"));
    return S_OK;
  }
  pTNode->SetLeaf("fWorkTime", fTime);
  return S_OK;
}

HRESULT XC_ScriptFlowCommand::While(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj) {
  auto pWhileObj = std::make_unique<XC_ScriptWork_While>();
  // Missing keys give a count of 0, message 0 and no increase. A count of 0 skips the message
  // check below.
  pWhileObj->dwCount = pCommandObj->GetParameterDWORD("dwCount", 0);
  pWhileObj->dwMsg = pCommandObj->GetParameterDWORD("dwMsg", 0);
  pWhileObj->bIncrease = pCommandObj->GetParameterBOOL("bIncrease", FALSE);
  // Code 0 is a work's end for a script: a message with it would end the action early.
  if (pWhileObj->dwCount > 0 && !XC_ASSERT(pWhileObj->dwMsg != 0)) return E_FAIL;
  rpSpriteWorkObj = pWhileObj.release();
  return S_OK;
}
