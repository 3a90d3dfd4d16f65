// One script file loaded into scripts that run, are polled and are released together.  A stand-alone
// set owns its message assigner, parameters and resources; a set started from inside a script
// borrows that script's, so its scripts see the caller's names and message domain.  With a trace
// directory set, every action started and ended goes into a ".sdi" file named after the script file.
#pragma once

#include "GameProgram/Common/XC_PtrArrayList.h"
#include "GameProgram/Common/XC_String.h"
#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/D3DCommon/XC_RenderNode.h"
#include "GameProgram/Script/XC_Script.h"
#include "Platform/Win32/Windows.h"

class XC_EnvironmentOfRender;
class XC_TextNode;

class XC_ScriptSet {
public:
  XC_ScriptSet();
  XC_ScriptSet(const XC_ScriptSet&) = delete;
  XC_ScriptSet& operator=(const XC_ScriptSet&) = delete;

  virtual ~XC_ScriptSet();
  // Borrows the parent script's environment, assigner, parameters and resources; with bLinkNode the
  // scripts' objects hang under the parent script's node.
  virtual HRESULT Init(XC_Script* pParentScript, BOOL bLinkNode);
  virtual HRESULT Init(XC_EnvironmentOfRender* pEnvironmentOfRender);
  virtual HRESULT Fini();
  // One script per child node, in order.
  virtual HRESULT Load(XC_TextNode* pTNode);
  virtual HRESULT LoadMem(const void* pData, DWORD dwSize);
  // Read through the game-data file wrapper.
  virtual HRESULT Load(const char* szScriptName);
  virtual HRESULT Clear();
  virtual HRESULT RunScript();
  // 0 when every script is idle.
  virtual DWORD GetWorkCount();
  virtual DWORD GetScriptCount();
  // The set's names and its scripts let go of an object about to be deleted; TRUE when any named it.
  virtual BOOL ForgetRenderObj(const XC_RenderingObject* pRenderObj);
  virtual XC_Script* FindScript(const char* szName);
  virtual XC_Script* GetScript(DWORD dwIndex);
  virtual XC_EnvironmentOfRender* GetEnvironmentOfRender();
  virtual XC_ScriptMessageAssigner* GetScriptMessageAssigner();
  virtual XC_RenderNode* GetRenderNode();
  virtual XC_ScriptParameter* GetScriptParameter();
  virtual XC_ScriptResource* GetScriptResource();
  virtual HRESULT CreateScript(XC_TextNode* pTNodeScript);

  // The folder (ending in a separator) where sets write their traces; null turns tracing off.
  static void SetTraceDirectory(const char* szDirectory);

protected:
  // Takes a script made and linked by a derived set's CreateScript into the list; a script the list
  // refuses is reported and deleted.
  HRESULT AddScript(XC_Script* pScriptObj);

  // The loaded file's root: its top-level nodes are the scripts' nodes.
  XC_TextNode* m_pTNodeScriptSet;
  // The scripts in file order.
  XC_PtrArrayList<XC_Script> m_PAL_Script;
  XC_RenderNode m_RenderNode;
  XC_EnvironmentOfRender* m_pEnvironmentOfRender;
  XC_ScriptMessageAssigner* m_pScriptMessageAssigner;
  XC_ScriptParameter* m_pScriptParameter;
  XC_ScriptResource* m_pScriptResourceObj;
  HANDLE m_hTraceFile;

private:
  void OpenTraceFile(const char* szScriptName);
  void CloseTraceFile();

  BOOL m_bInit;
  XC_TextTree m_TTreeData;
  BOOL m_bOwnObjects;
};
