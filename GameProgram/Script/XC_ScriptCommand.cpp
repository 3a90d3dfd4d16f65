/*
 * Builds the one command object that every script shares, and dispatches each action through it.
 * The constructor fills the keyword maps and the table from "Type" to handler from each command
 * group. AnalyzeCommand points the parameter analyzer at the script's parameters and the action's
 * node, looks up the action's "Type" and runs the handler. It then gives any work the handler
 * returned its name, delay and work time, which NameAndTimeWork reads from the same node after the
 * handler has run.
 */
#include "GameProgram/Script/XC_ScriptCommand.h"

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/Script/XC_Script.h"
#include "GameProgram/Script/XC_ScriptCameraCommand.h"
#include "GameProgram/Script/XC_ScriptEffectCommand.h"
#include "GameProgram/Script/XC_ScriptFigureCommand.h"
#include "GameProgram/Script/XC_ScriptFlowCommand.h"
#include "GameProgram/Script/XC_ScriptNodeKeyword.h"
#include "GameProgram/Script/XC_ScriptObjectCommand.h"
#include "GameProgram/Script/XC_ScriptTransformCommand.h"
#include "GameProgram/Sprite/XC_SpriteWorkBase.h"

namespace {

// Commands of the table whose handlers come with the object, camera-lock and work-control commands:
// until then an action naming one fails like any action that builds nothing.
const char* const g_szPendingCommands[] = {
    "SetRenderObj", "SetRenderObjEx", "PersonLookAtPosition",
    "SetNodeLink", "CameraLookAtLock", "CameraEyeLock", "CameraLookAtFollow", "CameraEyeFollow",
    "SoftenCamera", "FinishWork", "ClearAllWork", "SendMessage", "SetParameter", "CallHumanCloningScript",
    "SetTimeElapseSpeed", "SetTimerObj", "If",
};

HRESULT AnalyzePendingCommand(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*&) {
  XC_TextNode* pTNode = pCommandObj->GetTextNodeObj();
  // Reports the action's Type and fails, so AnalyzeCommand returns E_FAIL and no work.
  XC_REPORT(Com_FormatString("腳本指令 %s 尚未提供", pTNode ? pTNode->GetLeafStr("Type", "") : ""));
  return E_FAIL;
}

// A namespace-scope object, so the pointer below stays valid for the whole run.
XC_ScriptCommand g_ScriptCommandObj;

}  // namespace

XI_ScriptCommand* g_pScriptCommandObj = &g_ScriptCommandObj;

XC_ScriptCommand::XC_ScriptCommand() : m_pScriptObj(nullptr), fpAnalyzeCommand(nullptr) {
  XC_ScriptNodeKeyword::Register(&m_mapLONGKeyword, &m_mapXYZKeyword);
  XC_ScriptFlowCommand::Register(&m_CommandMap);
  XC_ScriptTransformCommand::Register(&m_CommandMap);
  XC_ScriptFigureCommand::Register(&m_CommandMap);
  XC_ScriptEffectCommand::Register(&m_CommandMap);
  XC_ScriptCameraCommand::Register(&m_CommandMap);
  XC_ScriptObjectCommand::Register(&m_CommandMap);
  // The pending names are written after every group has registered, so each of them maps to
  // AnalyzePendingCommand even if a group registered a handler under the same name.
  for (const char* szCommand : g_szPendingCommands) m_CommandMap[szCommand] = AnalyzePendingCommand;
}

XC_ScriptCommand::~XC_ScriptCommand() = default;

XC_Script* XC_ScriptCommand::GetScriptObj() { return m_pScriptObj; }

HRESULT XC_ScriptCommand::AnalyzeCommand(XC_Script* pScriptObj, XC_TextNode* pTNodeCommand,
                                         XC_SpriteWorkBase*& rpSpriteWorkObj) {
  // Cleared first, so every early return leaves the caller's pointer null.
  rpSpriteWorkObj = nullptr;
  if (!XC_ASSERT(pScriptObj) || !XC_ASSERT(pTNodeCommand)) return E_FAIL;
  m_pScriptObj = pScriptObj;
  // The parameters and node must be set before "Type" is read, because GetParameterString reads
  // through them.
  SetScriptParameter(pScriptObj->GetScriptParameter());
  SetTextNodeObj(pTNodeCommand);

  const XC_String stringType = GetParameterString("Type", "");
  if (!XC_ASSERT(stringType.length() > 0)) {
    XC_REPORT("腳本分析錯誤 沒有 Type 參數 ");
    return E_FAIL;
  }
  const auto it = m_CommandMap.find(stringType);
  if (it == m_CommandMap.end()) {
    XC_REPORT(Com_FormatString("找不到腳本分析指令 %s , 檢查是否輸入錯誤", stringType.c_str()));
    return E_FAIL;
  }
  fpAnalyzeCommand = it->second;
  const HRESULT hr = fpAnalyzeCommand(this, rpSpriteWorkObj);
  // A handler that failed but still left a work is reported by the assertion, and its work is
  // deleted, so a failure never hands out a work.
  if (!XC_ASSERT(!( S_OK != hr && rpSpriteWorkObj ))) {
    delete rpSpriteWorkObj;
    rpSpriteWorkObj = nullptr;
  }
  // Any result other than S_OK, including a success code such as S_FALSE, becomes E_FAIL.
  if (hr != S_OK) return E_FAIL;
  // Immediate commands leave the pointer null, so they get no name and no timing.
  if (rpSpriteWorkObj) NameAndTimeWork(pTNodeCommand, rpSpriteWorkObj);
  return S_OK;
}

void XC_ScriptCommand::NameAndTimeWork(XC_TextNode* pTNodeCommand, XC_SpriteWorkBase* pSpriteWorkObj) {
  // The key is tested for presence, so a "WorkName" that is present wins over the node's own name
  // even when its value is empty.
  if (IsParameterExist("WorkName")) {
    pSpriteWorkObj->SetName(GetParameterString("WorkName", "").c_str());
  } else {
    pSpriteWorkObj->SetName(pTNodeCommand->GetName());
  }
  // An absent key gives a delay of 0 and a work time of 0.
  pSpriteWorkObj->SetDelayTime(GetParameterFLOAT("fDelayTime", 0.0f));
  pSpriteWorkObj->SetWorkTime(GetParameterFLOAT("fWorkTime", 0.0f));
}
