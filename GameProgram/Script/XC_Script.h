// One engine script: parameters, the drawables it brings along, named events of action nodes and
// an optional run list.  Every action becomes, through the command object, a timed work on the
// script's own sprite; when a work ends (or sends a message) the action's children waiting for it
// start.  The text nodes belong to the script set's tree: a script lives only as long as its set.
#pragma once

#include <vector>

#include "GameProgram/Common/XC_Addressee.h"
#include "GameProgram/Common/XC_String.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"
#include "GameProgram/Script/XC_ScriptMessageAssigner.h"
#include "GameProgram/Script/XC_ScriptParameter.h"
#include "GameProgram/Script/XC_ScriptResource.h"
#include "GameProgram/Sprite/XC_Sprite.h"
#include "Platform/Win32/Windows.h"

class XC_EnvironmentOfRender;
class XC_TextNode;
class XC_SpriteWorkBase;
class XI_ScriptCommand;

class XC_Script : public XC_Addressee {
public:
  XC_Script();
  // A script must be Fini-ed first.
  ~XC_Script() override;

  // dwWord1 names the action node (see GetActionId); message 0 is the end of its work.
  HRESULT OnCallBackMsg(DWORD dwWord1, DWORD dwWord2, DWORD dwMessage, DWORD dwWorkId) override;
  virtual HRESULT Init(XC_EnvironmentOfRender* pEnvironmentOfRender, XC_ScriptMessageAssigner* pScriptMessageAssigner);
  virtual HRESULT Fini();
  virtual HRESULT Load(XC_TextNode* pTNodeScript);
  virtual HRESULT Clear();
  virtual const char* GetName();
  virtual HRESULT SetName(const char* szScriptName);
  // The next run-list entry, or else the event "[Init]".
  virtual HRESULT RunScript();
  virtual HRESULT RunEventByName(const char* szEventName);
  // 0 when the script is idle.
  virtual DWORD GetWorkCount();
  virtual HRESULT SetScriptCommand(XI_ScriptCommand* pScriptCommandObj);
  virtual XC_RenderObjManager* GetRenderObjManager();
  virtual XC_Sprite* GetSprite();
  virtual XC_EnvironmentOfRender* GetEnvironmentOfRender();
  virtual XC_ScriptMessageAssigner* GetScriptMessageAssigner();
  virtual XC_RenderNode* GetRenderNode();
  virtual XC_ScriptParameter* GetScriptParameter();
  virtual XC_ScriptResource* GetScriptResource();
  // Its names and its works let go of an object about to be deleted; TRUE when any named it.
  virtual BOOL ForgetRenderObj(const XC_RenderingObject* pRenderObj);
  // Starts the children of the node whose "dwConditionOfStart" is the condition.
  virtual HRESULT RunEvent(XC_TextNode* pTNodeEvent, DWORD dwConditionOfStart);
  virtual HRESULT ContinueRun();
  virtual HRESULT DoEvent(XC_TextNode* pTNode);

  // The script set's open trace file; INVALID_HANDLE_VALUE turns tracing off.
  void SetTraceFileHandle(HANDLE hTraceFile) { m_hTraceFile = hTraceFile; }
  HRESULT WriteTrace(XC_TextNode* pTNode, BOOL bBegin);
  // The names from the tree's root down to the node, each followed by one blank.
  static HRESULT GetTextNodePath(XC_TextNode* pTNode, XC_String* pText);

protected:
  // Traces the action and has the command object analyse it.  An action that acted at once has
  // ended by the return (what waits for it has started) and gives no work; a failure is reported.
  HRESULT BuildActionWork(XC_TextNode* pTNode, XC_SpriteWorkBase*& rpSpriteWorkObj);
  // The work counts as pending and tells the script when the action's work ends.
  void BindActionWork(XC_TextNode* pTNode, XC_SpriteWorkBase* pSpriteWorkObj);

  // Read by the run list and the events; a derived script may point it at a list of its own.
  XC_TextNode* m_pTNodeActionList;
  XI_ScriptCommand* m_pScriptCommandObj;

private:
  // The 32-bit word that stands for an action node in its work's end message.
  DWORD GetActionId(XC_TextNode* pTNode);
  XC_TextNode* FindAction(DWORD dwActionId);
  void LeaveRunBracket();
  void RegisterResources();

  XC_String m_strName;
  XC_Sprite m_SpriteObj;
  XC_TextNode* m_pTNodeRun;
  DWORD m_dwRunIndex;
  XC_RenderObjManager m_RenderObjManager;
  XC_ScriptParameter m_ScriptParameter;
  XC_ScriptResource m_ScriptResourceObj;
  XC_EnvironmentOfRender* m_pEnvironmentOfRender;
  XC_ScriptMessageAssigner* m_pScriptMessageAssigner;
  LONG iRunEvent;
  HANDLE m_hTraceFile;
  // Action nodes that have a work, numbered by position + 1.
  std::vector<XC_TextNode*> m_ActionNodes;
};
