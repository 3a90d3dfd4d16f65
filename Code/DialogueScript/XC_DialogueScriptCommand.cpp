/*
 * Implements the dialogue commands that a script dispatches to by name through m_CommandMap. Each
 * handler reads its parameters from the command and asks the running XC_DialogueScript for lines
 * and speakers. It looks up render objects in the script's resource by a word plus the Target
 * suffix. Handlers that need timed play hand a new work back through rpSpriteWorkObj: a
 * word-by-word line, a choice, or a unit's walk. The others act at once and leave it untouched. A
 * failing handler returns its HRESULT and makes no work.
 */
#include "Code/DialogueScript/XC_DialogueScriptCommand.h"

#include <memory>

#include "Code/Battle/BattleWork/XC_PersonMove.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/DialogueScript/XC_DialogueScript.h"
#include "Code/DialogueScript/XC_DialogueScriptWork_Dialogue.h"
#include "Code/DialogueScript/XC_DialogueScriptWork_Option.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/Script/XC_Script.h"
#include "GameProgram/Script/XC_ScriptResource.h"

XC_DialogueScriptCommand* g_pDialogueScriptCommandObj = nullptr;

namespace {

XC_DialogueScript* RunningDialogueScript(XC_ScriptCommand* pCommandObj) {
  // A command run from a plain engine script gets null here; the assert reports it and the calling
  // handler fails with E_FAIL.
  auto* pDialogueScript = dynamic_cast<XC_DialogueScript*>(pCommandObj->GetScriptObj());
  XC_ASSERT(pDialogueScript);
  return pDialogueScript;
}

// The running script's object named by the word and the target suffix, when it is of the class
// the command needs; the lookup reports a name found nowhere.
template <class T>
T* FindTarget(XC_ScriptCommand* pCommandObj, const char* szWord, const XC_String& strTarget) {
  // Example: the word "Talk" and target "B" look up "TalkB"; an object of another class gives
  // null, just as a missing one does.
  const XC_String strName = XC_String(szWord) + strTarget;
  return dynamic_cast<T*>(pCommandObj->GetScriptObj()->GetScriptResource()->FindRenderObj(strName.c_str()));
}

// A failed call reported with the statement's text, as the check macro would.
HRESULT ReportFailed(HRESULT hr, const char* szStatement) {
  // Logs the statement text and the code in hex, then passes the code on unchanged.
  if (FAILED(hr)) XC_REPORT(Com_FormatString("( %s ) failed , hr = %x ", szStatement, static_cast<unsigned>(hr)));
  return hr;
}

XC_SpriteWorkBase* NewTalkWork(XC_RenderString* pRenderStringObj, const XC_String& stringDialogue) {
  // The text is stored in the work, not the render string; the work writes it into the string when
  // it begins.
  auto* pWork = new XC_DialogueScriptWork_Dialogue;
  pWork->m_pRenderStringObj = pRenderStringObj;
  pWork->m_stringDialogue = stringDialogue;
  return pWork;
}

// "Talk" and "Option" steps before the line: the speaker's name and the talk box's frame page.
HRESULT SetNameAndFrame(XC_ScriptCommand* pCommandObj, XC_DialogueScript* pDialogueScript,
                        const XC_String& strTarget) {
  // Each step runs only when its parameter is given; a given speaker with no NameX object fails
  // the whole command.
  if (pCommandObj->IsParameterExist("dwPersonIdx")) {
    const DWORD dwPerson = pCommandObj->GetParameterDWORD("dwPersonIdx", 0);
    XC_String strName;
    DWORD dwColor = 0;
    XC_FAILED_RETURN(pDialogueScript->GetPersonNameFromIndex( dwPerson , strName , dwColor ));
    auto* pRS_Name = FindTarget<XC_RenderString>(pCommandObj, "Name", strTarget);
    if (!XC_ASSERT(pRS_Name)) return E_FAIL;
    pRS_Name->SetColor(dwColor);
    XC_FAILED_RETURN(pRS_Name->SetString( strName.c_str() , XD_WordColor ));
  }
  if (pCommandObj->IsParameterExist("dwPage")) {
    const DWORD dwPage = pCommandObj->GetParameterDWORD("dwPage", 0);
    auto* pRA_Frame = FindTarget<XC_RenderAnimation>(pCommandObj, "Frame", strTarget);
    if (!XC_ASSERT(pRA_Frame)) return E_FAIL;
    pRA_Frame->SetCurrentPage(dwPage);
  }
  return S_OK;
}

// "Talk" and "Option" up to their line: S_OK with the Talk object and the line, S_FALSE when the
// action shows no line.
HRESULT PrepareTalk(XC_ScriptCommand* pCommandObj, XC_RenderString** ppRS_Talk, XC_String& stringDialogue) {
  XC_DialogueScript* pDialogueScript = RunningDialogueScript(pCommandObj);
  if (!pDialogueScript) return E_FAIL;
  const XC_String strTarget = pCommandObj->GetParameterString("Target", "A");
  XC_FAILED_RETURN(SetNameAndFrame( pCommandObj , pDialogueScript , strTarget ));
  // Without dwTalk the name and frame are still set, and the caller makes no work.
  if (!pCommandObj->IsParameterExist("dwTalk")) return S_FALSE;
  auto* pRS_Talk = FindTarget<XC_RenderString>(pCommandObj, "Talk", strTarget);
  if (!XC_ASSERT(pRS_Talk)) return E_FAIL;
  const DWORD dwLineNum = pCommandObj->GetParameterDWORD("dwTalk", 0);
  XC_FAILED_RETURN(pDialogueScript->GetDialogueFromLineNum( dwLineNum , stringDialogue ));
  *ppRS_Talk = pRS_Talk;
  return S_OK;
}

// "Dialogue" with a speaker: the name when there is a Name object, the face on the portrait.
HRESULT ShowSpeaker(XC_ScriptCommand* pCommandObj, XC_DialogueScript* pDialogueScript, const XC_String& strTarget) {
  const DWORD dwPerson = pCommandObj->GetParameterDWORD("dwPerson", 0);
  XC_String strAniName;
  XC_String strPersonName;
  DWORD dwColor = 0;
  XC_FAILED_RETURN(pDialogueScript->GetPersonDataFromIndex( dwPerson , strAniName , strPersonName , dwColor ));
  // Unlike Talk, a missing Name object is no error here; the name is simply not shown.
  if (auto* pRenderStringObj = FindTarget<XC_RenderString>(pCommandObj, "Name", strTarget)) {
    pRenderStringObj->SetColor(dwColor);
    XC_FAILED_REPORT(pRenderStringObj->SetString( strPersonName.c_str() , XD_WordColor ));
  }
  auto* pRenderAniObj = FindTarget<XC_RenderAnimation>(pCommandObj, "Portrait", strTarget);
  // A missing Portrait object or a failed animation load is reported, but the speaker step still
  // succeeds.
  if (XC_ASSERT(pRenderAniObj))
    ReportFailed(pRenderAniObj->LoadAnimation(strAniName.c_str()), "pRenderAniObj->SetAnimationObject( strAniName.c_str() )");
  return S_OK;
}

}  // namespace

XC_DialogueScriptCommand::XC_DialogueScriptCommand() {
  // Adds the six dialogue handlers under the names that scripts use.
  m_CommandMap["Dialogue"] = Dialogue;
  m_CommandMap["SetFace"] = SetFace;
  m_CommandMap["SetExpression"] = SetExpression;
  m_CommandMap["Talk"] = Talk;
  m_CommandMap["Option"] = Option;
  m_CommandMap["PersonToFloor"] = PersonToFloor;
}

XC_DialogueScriptCommand::~XC_DialogueScriptCommand() = default;

HRESULT XC_DialogueScriptCommand::Dialogue(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj) {
  XC_DialogueScript* pDialogueScript = RunningDialogueScript(pCommandObj);
  if (!pDialogueScript) return E_FAIL;
  const XC_String strTarget = pCommandObj->GetParameterString("Target", "A");
  // The steps run in the order speaker, expression, line, so dwExpression picks a page of the face
  // that dwPerson has just loaded.
  if (pCommandObj->IsParameterExist("dwPerson")) XC_FAILED_RETURN(ShowSpeaker( pCommandObj , pDialogueScript , strTarget ));
  if (pCommandObj->IsParameterExist("dwExpression")) {
    const DWORD dwExpression = pCommandObj->GetParameterDWORD("dwExpression", 0);
    auto* pRenderAniObj = FindTarget<XC_RenderAnimation>(pCommandObj, "Portrait", strTarget);
    if (XC_ASSERT(pRenderAniObj)) pRenderAniObj->SetCurrentPage(dwExpression);
  }
  // Without dwTalk the command succeeds without handing out any work.
  if (!pCommandObj->IsParameterExist("dwTalk")) return S_OK;
  const DWORD dwTalk = pCommandObj->GetParameterDWORD("dwTalk", 0);
  auto* pRenderStringObj = FindTarget<XC_RenderString>(pCommandObj, "Talk", strTarget);
  if (!XC_ASSERT(pRenderStringObj)) return E_FAIL;
  XC_String stringDialogue;
  XC_FAILED_RETURN(pDialogueScript->GetDialogueFromLineNum( dwTalk , stringDialogue ));
  rpSpriteWorkObj = NewTalkWork(pRenderStringObj, stringDialogue);
  return S_OK;
}

HRESULT XC_DialogueScriptCommand::SetFace(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*&) {
  XC_DialogueScript* pDialogueScript = RunningDialogueScript(pCommandObj);
  if (!pDialogueScript) return E_FAIL;
  const XC_String strTarget = pCommandObj->GetParameterString("Target", "A");
  // A missing dwPersonIdx means speaker 0.
  const DWORD dwPerson = pCommandObj->GetParameterDWORD("dwPersonIdx", 0);
  XC_String strAniName;
  XC_FAILED_RETURN(pDialogueScript->GetPersonFaceFromIndex( dwPerson , strAniName ));
  auto* pRA_Face = FindTarget<XC_RenderAnimation>(pCommandObj, "Face", strTarget);
  if (!XC_ASSERT(pRA_Face)) return E_FAIL;
  return ReportFailed(pRA_Face->LoadAnimation(strAniName.c_str()), "pRA_Face->SetAnimationObject( strAniName.c_str() )");
}

HRESULT XC_DialogueScriptCommand::SetExpression(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*&) {
  if (!RunningDialogueScript(pCommandObj)) return E_FAIL;
  const DWORD dwExpression = pCommandObj->GetParameterDWORD("dwExpression", 0);
  const XC_String strTarget = pCommandObj->GetParameterString("Target", "A");
  auto* pRA_Obj = FindTarget<XC_RenderAnimation>(pCommandObj, "Face", strTarget);
  if (!XC_ASSERT(pRA_Obj)) return E_FAIL;
  // Only the page changes; the animation that SetFace loaded stays.
  pRA_Obj->SetCurrentPage(dwExpression);
  return S_OK;
}

HRESULT XC_DialogueScriptCommand::Talk(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj) {
  XC_RenderString* pRS_Talk = nullptr;
  XC_String stringDialogue;
  const HRESULT hr = PrepareTalk(pCommandObj, &pRS_Talk, stringDialogue);
  if (hr == S_OK) rpSpriteWorkObj = NewTalkWork(pRS_Talk, stringDialogue);
  // S_FALSE from PrepareTalk, meaning no dwTalk, becomes S_OK with no work.
  return SUCCEEDED(hr) ? S_OK : hr;
}

HRESULT XC_DialogueScriptCommand::Option(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj) {
  XC_RenderString* pRS_Talk = nullptr;
  XC_String stringDialogue;
  const HRESULT hr = PrepareTalk(pCommandObj, &pRS_Talk, stringDialogue);
  if (hr != S_OK) return SUCCEEDED(hr) ? S_OK : hr;
  const DWORD dwItemCoun = pCommandObj->GetParameterDWORD("dwItemCoun", 0);
  // The whole string is set at once, unlike Talk's work, which reveals it word by word.
  XC_FAILED_RETURN(pRS_Talk->SetString( stringDialogue.c_str() , XD_WordColor ));
  auto* pWork = new XC_DialogueScriptWork_Option;
  pWork->m_pRenderStringObj = pRS_Talk;
  // This is 0 when the parameter is missing; the work uses it as the number of rows the mouse can
  // point at.
  pWork->m_dwItemCount = dwItemCoun;
  rpSpriteWorkObj = pWork;
  return S_OK;
}

HRESULT XC_DialogueScriptCommand::PersonToFloor(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj) {
  if (!XC_ASSERT(pCommandObj)) return E_FAIL;
  XC_Script* pScriptObj = pCommandObj->GetScriptObj();
  if (!XC_ASSERT(pScriptObj)) return E_FAIL;
  // Without either parameter the command does nothing and succeeds.
  if (!pCommandObj->IsParameterExist("Object") || !pCommandObj->IsParameterExist("dwFloorIdx")) return S_OK;
  const XC_String strObject = pCommandObj->GetParameterString("Object", "");
  // A resource of another class is no unit to move.
  auto* pPersonObj = dynamic_cast<XC_GamePerson*>(pScriptObj->GetScriptResource()->FindRenderObj(strObject.c_str()));
  if (!pPersonObj) {
    XC_REPORT(Com_FormatString("PersonToFloor Error , can't find person \"%s\"", strObject.c_str()));
    return E_FAIL;
  }
  const DWORD dwFloorIdx = pCommandObj->GetParameterDWORD("dwFloorIdx", 0);
  auto pPersonMoveObj = std::make_unique<XC_PersonMove>();
  XC_FAILED_RETURN(pPersonMoveObj->SetPerson( pPersonObj ));
  // The start is the unit's floor before the change below.
  pPersonMoveObj->SetStartFloorIndex(static_cast<DWORD>(pPersonObj->GetFloorIndex()));
  pPersonMoveObj->SetTargetFloorIndex(dwFloorIdx);
  // The unit holds the target in the rules at once; the move walks the figure there.
  XC_FAILED_RETURN(pPersonObj->SetFloorIndex( dwFloorIdx , 0 ));
  // Ownership passes to the caller only after every step has succeeded; any earlier failed return
  // frees the move through the unique_ptr.
  rpSpriteWorkObj = pPersonMoveObj.release();
  return S_OK;
}
