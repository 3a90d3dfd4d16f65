/*
 * Implements the control commands. Each reads its keys and gets the current script through
 * XC_ScriptTarget, and a missing script fails the command with E_FAIL. The commands then act at
 * once on the script's sprite, parameters or message assigner, on the timer manager, or on an
 * object. Only CallHumanCloningScript hands back a work. It copies a person, builds a script work
 * through the flow commands, places the new script's collection, hands the work out, and only then
 * gives the copy to the new script.
 */
#include "GameProgram/Script/XC_ScriptControlCommand.h"

#include <memory>
#include <new>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TimerManager.h"
#include "GameProgram/RenderingObject/XC_Person.h"
#include "GameProgram/Script/XC_Script.h"
#include "GameProgram/Script/XC_ScriptFlowCommand.h"
#include "GameProgram/Script/XC_ScriptObjectCommand.h"
#include "GameProgram/Script/XC_ScriptTarget.h"
#include "GameProgram/SpriteWork/XC_ScriptWork.h"

namespace {

// A new person on the animations of "CopyPerson", in pose 0 facing direction 0; null on failure.
std::unique_ptr<XC_Person> CopyPerson(XC_ScriptCommand* pCommandObj) {
  // A missing object, or one that is not a person, gives null from dynamic_cast, and the command
  // fails.
  auto* pSourcePerson = dynamic_cast<XC_Person*>(XC_ScriptTarget::FindRenderObj(pCommandObj, "CopyPerson"));
  if (!pSourcePerson) return nullptr;
  const char* szSufaceName = pSourcePerson->GetPersonName();
  if (!XC_ASSERT(szSufaceName)) return nullptr;
  // The nothrow form makes an allocation failure show up as null, which the assertion reports; the
  // unique_ptr takes the copy at once, so each later return deletes it.
  XC_Person* pNewPerosn = new (std::nothrow) XC_Person;
  if (!XC_ASSERT(pNewPerosn)) return nullptr;
  std::unique_ptr<XC_Person> pPerson(pNewPerosn);
  // Pose 0 and direction 0; if SetPerson fails, the copy is deleted on return.
  if (FAILED(pPerson->SetPerson(szSufaceName, 0, 0))) return nullptr;
  return pPerson;
}

// The copy takes the collection's place in the world, joins it and the script's names, then
// leaves the collection's node so that it stays where it was put.
void GivePersonToScript(XC_Script* pNewScriptObj, std::unique_ptr<XC_Person> pPerson) {
  XC_RenderNode* pCollection = pNewScriptObj->GetRenderObjManager();
  D3DXVECTOR3 vRotation;
  // The copy takes the collection's world position, rotation and scale, so it appears where the
  // new script's collection was placed.
  pPerson->SetPositionFromVector(*pCollection->GetWorldPositionPtr());
  pPerson->SetRotationFromVector(*pCollection->GetWorldRotation(&vRotation));
  pPerson->SetScaleFromVector(pCollection->GetWorldScale());
  pPerson->SetName("Person");
  XC_Person* pNewPerosn = pPerson.get();
  // Refused by the collection, the copy has no owner but this function.
  if (FAILED(XC_FAILED_REPORT(pNewScriptObj->GetRenderObjManager()->AddRenderingObject( pNewPerosn )))) return;
  // Ownership is given up only after the collection has accepted the copy, so the copy is not
  // deleted when the function returns.
  pPerson.release();
  // A failure to add the copy to the resource is only reported, and the copy stays in the
  // collection.
  XC_FAILED_REPORT(pNewScriptObj->GetScriptResource()->AddRenderObjToResource( pNewPerosn , "Person"));
  pNewPerosn->SetParent(nullptr);
}

}  // namespace

void XC_ScriptControlCommand::Register(std::map<XC_String, XC_ScriptCommand::CommandHandler, std::less<>>* pCommandMap) {
  (*pCommandMap)["FinishWork"] = FinishWork;
  (*pCommandMap)["ClearAllWork"] = ClearAllWork;
  (*pCommandMap)["SendMessage"] = SendMessage;
  (*pCommandMap)["SetParameter"] = SetParameter;
  (*pCommandMap)["CallHumanCloningScript"] = CallHumanCloningScript;
  (*pCommandMap)["SetTimeElapseSpeed"] = SetTimeElapseSpeed;
  (*pCommandMap)["SetTimerObj"] = SetTimerObj;
  (*pCommandMap)["If"] = If;
}

HRESULT XC_ScriptControlCommand::FinishWork(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*&) {
  const XC_String strWorkName = pCommandObj->GetParameterString("WorkName", "");
  XC_Script* pScriptObj = XC_ScriptTarget::CurrentScript(pCommandObj);
  if (!pScriptObj) return E_FAIL;
  pScriptObj->GetSprite()->FinishWork(strWorkName.c_str());
  return S_OK;
}

HRESULT XC_ScriptControlCommand::ClearAllWork(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*&) {
  XC_Script* pScriptObj = XC_ScriptTarget::CurrentScript(pCommandObj);
  if (!pScriptObj) return E_FAIL;
  pScriptObj->GetSprite()->ClearAllWork();
  return S_OK;
}

HRESULT XC_ScriptControlCommand::SendMessage(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*&) {
  XS_ScriptMessage Message;
  Message.strTarget = pCommandObj->GetParameterString("Target", "");
  Message.strAction = pCommandObj->GetParameterString("Action", "");
  XC_Script* pScriptObj = XC_ScriptTarget::CurrentScript(pCommandObj);
  if (!pScriptObj) return E_FAIL;
  // "This" or the script's own name runs the event at once and returns its result, without going
  // through the message assigner.
  if (Message.strTarget == pScriptObj->GetName() || Message.strTarget == "This") {
    return pScriptObj->RunEventByName(Message.strAction.c_str());
  }
  XC_ScriptMessageAssigner* pScriptMessageAssigner = pScriptObj->GetScriptMessageAssigner();
  if (!XC_ASSERT(pScriptMessageAssigner)) return E_FAIL;
  return pScriptMessageAssigner->SendScriptMessage(Message);
}

HRESULT XC_ScriptControlCommand::SetParameter(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*&) {
  const XC_String strName = pCommandObj->GetParameterString("ParameterName", "");
  const XC_String strData = pCommandObj->GetParameterString("ParameterData", "");
  XC_Script* pScriptObj = XC_ScriptTarget::CurrentScript(pCommandObj);
  if (!pScriptObj) return E_FAIL;
  // The command's result is the result of SetParameter.
  return pScriptObj->GetScriptParameter()->SetParameter(strName.c_str(), strData.c_str());
}

HRESULT XC_ScriptControlCommand::CallHumanCloningScript(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj) {
  std::unique_ptr<XC_Person> pPerson = CopyPerson(pCommandObj);
  if (!pPerson) return E_FAIL;
  std::unique_ptr<XC_ScriptWork> pScriptWorkObj = XC_ScriptFlowCommand::CreateScriptWork(pCommandObj);
  // If no script work can be built, the copy is deleted by its unique_ptr.
  if (!pScriptWorkObj) return E_FAIL;
  XC_Script* pNewScriptObj = pScriptWorkObj->GetScriptObj();
  // A file without scripts leaves nobody to run the copy.
  if (!XC_ASSERT(pNewScriptObj)) return E_FAIL;
  if (pCommandObj->IsParameterExist("ScriptName")) {
    pNewScriptObj->SetName(pCommandObj->GetParameterString("ScriptName", "").c_str());
  }
  XC_ScriptFlowCommand::PlaceNode(pCommandObj, pNewScriptObj->GetRenderObjManager());
  // The work is handed out before the person is given. Failures inside GivePersonToScript are only
  // reported, so the command still returns S_OK with the work.
  rpSpriteWorkObj = pScriptWorkObj.release();
  GivePersonToScript(pNewScriptObj, std::move(pPerson));
  return S_OK;
}

HRESULT XC_ScriptControlCommand::SetTimeElapseSpeed(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj) {
  rpSpriteWorkObj = nullptr;
  if (!XC_ASSERT(g_pTimerManager)) return E_FAIL;
  // An action without "fElapseSpeed" sets the time scale to 0.0.
  g_pTimerManager->SetTimeScale(pCommandObj->GetParameterFLOAT("fElapseSpeed", 0.0f));
  return S_OK;
}

HRESULT XC_ScriptControlCommand::SetTimerObj(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*&) {
  XC_RenderingObject* pRenderObj = XC_ScriptObjectCommand::FindObjectToSet(pCommandObj);
  if (!pRenderObj) return E_FAIL;
  auto* pTimer = dynamic_cast<XC_Timer*>(pRenderObj);
  if (!pTimer) {
    const XC_String strObject = pCommandObj->GetParameterString("Object", "");
    XC_REPORT(Com_FormatString("SetTimerObj Error , %s , 不是Timer物件 , ", strObject.c_str()));
    // An object that is not a timer is reported, but the command returns S_OK, so the script goes
    // on.
    return S_OK;
  }
  // The flag is inverted: "bUseRealTime" TRUE turns scaled time off, and an absent key leaves
  // scaled time on.
  pTimer->SetUseScaledTime(pCommandObj->GetParameterBOOL("bUseRealTime", FALSE) ? FALSE : TRUE);
  return S_OK;
}

HRESULT XC_ScriptControlCommand::If(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*&) {
  const BOOL bExpression = pCommandObj->GetParameterBOOL("bExpression", FALSE);
  XC_TextNode* pTNode = pCommandObj->GetTextNodeObj();
  XC_Script* pScriptObj = XC_ScriptTarget::CurrentScript(pCommandObj);
  if (!XC_ASSERT(pTNode) || !pScriptObj) return E_FAIL;
  // The If node itself is passed with condition 1 when the expression holds and condition 2 when
  // it does not.
  return pScriptObj->RunEvent(pTNode, bExpression ? 1 : 2);
}
