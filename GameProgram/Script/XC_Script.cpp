/*
 * Runs a script's actions as works on its own sprite and counts what is outstanding in iRunEvent.
 * That count is a bracket raised around each event run, run-list step and bound work, and lowered
 * when each one ends. When the count returns to zero the next run-list entry starts, so each entry
 * waits for everything the one before it started. GetActionId numbers action nodes, so a work's
 * end message arriving through OnCallBackMsg maps back to its node and starts the children waiting
 * on that condition. Init registers the script with the message assigner and Fini removes it
 * again.
 */
#include "GameProgram/Script/XC_Script.h"

#include <algorithm>

#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextLeaf.h"
#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/Painter/XC_EnvironmentOfRender.h"
#include "GameProgram/Script/XC_ScriptCommand.h"

// The global command object is the default; SetScriptCommand can replace it.
XC_Script::XC_Script()
    : m_pTNodeActionList(nullptr),
      m_pScriptCommandObj(g_pScriptCommandObj),
      m_pTNodeRun(nullptr),
      m_dwRunIndex(0),
      m_pEnvironmentOfRender(nullptr),
      m_pScriptMessageAssigner(nullptr),
      iRunEvent(0),
      m_hTraceFile(INVALID_HANDLE_VALUE) {
  XC_ASSERT(g_pScriptCommandObj);
  m_SpriteObj.SetWorkMode(SWM_Parallel);
}

XC_Script::~XC_Script() { XC_ASSERT(0 == m_pScriptMessageAssigner); }

HRESULT XC_Script::Init(XC_EnvironmentOfRender* pEnvironmentOfRender, XC_ScriptMessageAssigner* pScriptMessageAssigner) {
  if (!XC_ASSERT(pEnvironmentOfRender) || !XC_ASSERT(pScriptMessageAssigner)) return E_FAIL;
  m_pEnvironmentOfRender = pEnvironmentOfRender;
  m_RenderObjManager.SetEnvironmentOfRender(pEnvironmentOfRender);
  m_pScriptMessageAssigner = pScriptMessageAssigner;
  // The script is added to the assigner last, once its environment is set.
  return pScriptMessageAssigner->AddScript(this);
}

HRESULT XC_Script::Fini() {
  Clear();
  if (m_pScriptMessageAssigner) {
    m_pScriptMessageAssigner->RemoveScript(this);
    m_pScriptMessageAssigner = nullptr;
  }
  return S_OK;
}

HRESULT XC_Script::Clear() {
  m_pTNodeActionList = nullptr;
  m_pTNodeRun = nullptr;
  m_dwRunIndex = 0;
  // The works go without end messages, so nothing they started is pending any more.
  m_SpriteObj.ClearAllWork();
  iRunEvent = 0;
  // Ids handed out before are now void; FindAction returns null for each of them.
  m_ActionNodes.clear();
  m_ScriptResourceObj.Clear();
  m_RenderObjManager.ClearAll();
  return S_OK;
}

HRESULT XC_Script::Load(XC_TextNode* pTNodeScript) {
  Clear();
  // A null node still leaves the script cleared, and the result is S_OK.
  if (!XC_ASSERT(pTNodeScript)) return S_OK;
  m_strName = pTNodeScript->GetName();
  XC_TextNode* pTNodeParameter = pTNodeScript->FindChildNode("[Parameter]");
  if (pTNodeParameter && pTNodeParameter->GetLeafCount() > 0) m_ScriptParameter.Load(pTNodeParameter);
  m_RenderObjManager.SetShow(FALSE);
  XC_TextNode* pTNodeResource = pTNodeScript->FindChildNode("[Resource]");
  if (pTNodeResource && pTNodeResource->GetChildNodeCount() > 0) {
    XC_FAILED_REPORT(m_RenderObjManager.LoadRenderingObjects( pTNodeResource ));
  }
  // Either list may be missing; RunEventByName and ContinueRun then do nothing.
  m_pTNodeActionList = pTNodeScript->FindChildNode("[ActionList]");
  m_pTNodeRun = pTNodeScript->FindChildNode("[Run]");
  // This runs after loading, so every object just loaded gets a resource entry, along with the
  // world camera under "Camera".
  RegisterResources();
  return S_OK;
}

void XC_Script::RegisterResources() {
  if (XC_ASSERT(m_pEnvironmentOfRender)) {
    XC_CameraMan* pCameraMan = m_pEnvironmentOfRender->GetWorldCameraMan();
    if (XC_ASSERT(pCameraMan)) {
      XC_FAILED_REPORT(m_ScriptResourceObj.AddRenderNodeToResource( m_pEnvironmentOfRender->GetWorldCameraMan()->GetCameraRenderNode() , "Camera" ));
    }
  }
  for (DWORD i = 0; i < m_RenderObjManager.GetRenderingObjectCount(); ++i) {
    XC_FAILED_REPORT(m_ScriptResourceObj.AddRenderObjToResource ( m_RenderObjManager.GetRenderingObject(i) ));
  }
}

const char* XC_Script::GetName() { return m_strName.c_str(); }

HRESULT XC_Script::SetName(const char* szScriptName) {
  if (!XC_ASSERT(szScriptName)) return E_FAIL;
  m_strName = szScriptName;
  return S_OK;
}

HRESULT XC_Script::RunScript() {
  // Once a run list exists, this call steps through it and "[Init]" is not run.
  if (m_pTNodeRun) return ContinueRun();
  return RunEventByName("[Init]");
}

HRESULT XC_Script::RunEventByName(const char* szEventName) {
  // A missing action list or event name is not an error.
  if (!m_pTNodeActionList || !szEventName) return S_OK;
  XC_TextNode* pTNodeEvent = m_pTNodeActionList->FindChildNode(szEventName);
  if (pTNodeEvent) RunEvent(pTNodeEvent, 0);
  return S_OK;
}

DWORD XC_Script::GetWorkCount() { return m_SpriteObj.GetWorkCount(); }

HRESULT XC_Script::SetScriptCommand(XI_ScriptCommand* pScriptCommandObj) {
  if (!XC_ASSERT(pScriptCommandObj)) return E_FAIL;
  m_pScriptCommandObj = pScriptCommandObj;
  return S_OK;
}

XC_RenderObjManager* XC_Script::GetRenderObjManager() { return &m_RenderObjManager; }
XC_Sprite* XC_Script::GetSprite() { return &m_SpriteObj; }

BOOL XC_Script::ForgetRenderObj(const XC_RenderingObject* pRenderObj) {
  const BOOL bNamed = m_ScriptResourceObj.ForgetRenderObj(pRenderObj);
  return m_SpriteObj.ForgetRenderObj(pRenderObj) || bNamed;
}
XC_EnvironmentOfRender* XC_Script::GetEnvironmentOfRender() { return m_pEnvironmentOfRender; }
XC_ScriptMessageAssigner* XC_Script::GetScriptMessageAssigner() { return m_pScriptMessageAssigner; }
XC_RenderNode* XC_Script::GetRenderNode() { return &m_RenderObjManager; }
XC_ScriptParameter* XC_Script::GetScriptParameter() { return &m_ScriptParameter; }
XC_ScriptResource* XC_Script::GetScriptResource() { return &m_ScriptResourceObj; }

void XC_Script::LeaveRunBracket() {
  // Clamping at zero keeps an extra end message from driving the count negative.
  --iRunEvent;
  if (!XC_ASSERT(iRunEvent >= 0)) iRunEvent = 0;
}

HRESULT XC_Script::RunEvent(XC_TextNode* pTNodeEvent, DWORD dwConditionOfStart) {
  if (!pTNodeEvent) {
    XC_REPORT(nullptr);
    return S_OK;
  }
  // The bracket keeps the count above zero while the children start, so a child that ends at once
  // cannot trigger ContinueRun midway.
  ++iRunEvent;
  for (int i = 0; i < pTNodeEvent->GetChildNodeCount(); ++i) {
    XC_TextNode* pTNodeAction = pTNodeEvent->GetChildNode(i);
    // A child without the leaf counts as condition 0, so it starts as soon as its parent event
    // runs or ends.
    if (pTNodeAction && pTNodeAction->GetLeafDword("dwConditionOfStart", 0) == dwConditionOfStart) DoEvent(pTNodeAction);
  }
  LeaveRunBracket();
  // Only the outermost bracket resumes the run list, and only once nothing started here is still
  // pending.
  if (iRunEvent == 0) ContinueRun();
  return S_OK;
}

HRESULT XC_Script::ContinueRun() {
  // Example: in a run list of three entries whose first starts one work, the count is 1 after
  // DoEvent, so the loop breaks with the index already at entry two. Entry two then runs once that
  // work's end message brings the count back to 0.
  while (m_pTNodeRun && m_dwRunIndex < static_cast<DWORD>(m_pTNodeRun->GetChildNodeCount())) {
    XC_TextNode* pTNodeEntry = m_pTNodeRun->GetChildNode(static_cast<int>(m_dwRunIndex));
    ++m_dwRunIndex;
    ++iRunEvent;
    DoEvent(pTNodeEntry);
    LeaveRunBracket();
    if (iRunEvent != 0) break;
  }
  return S_OK;
}

HRESULT XC_Script::DoEvent(XC_TextNode* pTNode) {
  XC_SpriteWorkBase* pSpriteWorkObj = nullptr;
  const HRESULT hr = BuildActionWork(pTNode, pSpriteWorkObj);
  // An action that acted at once returns S_OK with no work, and nothing is bound.
  if (hr != S_OK || !pSpriteWorkObj) return hr;
  BindActionWork(pTNode, pSpriteWorkObj);
  return m_SpriteObj.AddWork(pSpriteWorkObj);
}

HRESULT XC_Script::BuildActionWork(XC_TextNode* pTNode, XC_SpriteWorkBase*& rpSpriteWorkObj) {
  rpSpriteWorkObj = nullptr;
  if (!XC_ASSERT(pTNode)) return E_FAIL;
  WriteTrace(pTNode, TRUE);
  // Without a command object every action fails.
  const HRESULT hr = m_pScriptCommandObj ? m_pScriptCommandObj->AnalyzeCommand(this, pTNode, rpSpriteWorkObj) : E_FAIL;
  if (hr != S_OK) {
    XC_String strPath;
    if (FAILED(GetTextNodePath(pTNode, &strPath))) strPath = pTNode->GetName();
    XC_REPORT(Com_FormatString("\"%s\" DoEvent \"%s\" error", m_strName.c_str(), strPath.c_str()));
    return E_FAIL;
  }
  // A returned work ends later, so its waiting children start from OnCallBackMsg. An immediate
  // action has already ended, so its End trace is written and its condition-0 children start now.
  if (rpSpriteWorkObj) return S_OK;
  WriteTrace(pTNode, FALSE);
  return RunEvent(pTNode, 0);
}

void XC_Script::BindActionWork(XC_TextNode* pTNode, XC_SpriteWorkBase* pSpriteWorkObj) {
  ++iRunEvent;
  // The action's id travels as the first word of the end message, and OnCallBackMsg looks the node
  // up by it.
  pSpriteWorkObj->AddAddressee(this, GetActionId(pTNode), 0);
}

HRESULT XC_Script::OnCallBackMsg(DWORD dwWord1, DWORD, DWORD dwMessage, DWORD) {
  XC_TextNode* pTNode = FindAction(dwWord1);
  if (!XC_ASSERT(pTNode)) return E_FAIL;
  // Only message 0 closes the bracket opened in BindActionWork; any other message just starts the
  // children waiting on that value.
  if (dwMessage == 0) {
    WriteTrace(pTNode, FALSE);
    LeaveRunBracket();
  }
  return RunEvent(pTNode, dwMessage);
}

DWORD XC_Script::GetActionId(XC_TextNode* pTNode) {
  const auto it = std::find(m_ActionNodes.begin(), m_ActionNodes.end(), pTNode);
  // Example: the first node bound gets id 1 and the second gets 2, while a node bound again keeps
  // its id, so id 0 never names a node.
  if (it != m_ActionNodes.end()) return static_cast<DWORD>(it - m_ActionNodes.begin()) + 1;
  m_ActionNodes.push_back(pTNode);
  return static_cast<DWORD>(m_ActionNodes.size());
}

XC_TextNode* XC_Script::FindAction(DWORD dwActionId) {
  // Zero and any id past the list give null.
  if (dwActionId == 0 || dwActionId > m_ActionNodes.size()) return nullptr;
  return m_ActionNodes[dwActionId - 1];
}

HRESULT XC_Script::WriteTrace(XC_TextNode* pTNode, BOOL bBegin) {
  // Tracing is off without a file handle, and a null node is skipped without error.
  if (m_hTraceFile == INVALID_HANDLE_VALUE || !pTNode) return S_OK;
  XC_String strLine;
  if (FAILED(GetTextNodePath(pTNode, &strLine))) strLine = pTNode->GetName();
  strLine += bBegin ? "     Begin\r\n" : "     End\r\n";
  DWORD dwWritten = 0;
  if (!WriteFile(m_hTraceFile, strLine.data(), static_cast<DWORD>(strLine.size()), &dwWritten, nullptr)) return E_FAIL;
  return S_OK;
}

HRESULT XC_Script::GetTextNodePath(XC_TextNode* pTNode, XC_String* pText) {
  if (!pTNode || !pText) return E_FAIL;
  std::vector<XC_TextNode*> Path;
  // The walk climbs to the root and then appends in reverse, adding to whatever pText already
  // holds. Example: "[Init]" under "Script" under "Root" gives "Root Script [Init] ".
  for (XC_TextNode* p = pTNode; p; p = p->GetParent()) Path.push_back(p);
  for (auto it = Path.rbegin(); it != Path.rend(); ++it) {
    *pText += (*it)->GetName();
    *pText += " ";
  }
  return S_OK;
}
