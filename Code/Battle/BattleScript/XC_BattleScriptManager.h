// The show of one resolved action: loads the action's battle-script file, builds one per-person
// script for each unit of the result from the file's templates ("[ActivePerson]",
// "[ActivePerson2]", "[PassivePerson]", "[CallPerson]"), publishes the units, their positions,
// the target cell and the skill level to every script, and runs them.  A first node
// "[BattleScriptSys]" is the shared script whose parameters and resources every other script
// falls back to.  One manager per action.
#pragma once

#include "Code/Battle/BattleScript/XC_BattleResultInfo.h"
#include "GameProgram/D3DCommon/XC_RenderNode.h"
#include "GameProgram/Script/XC_ScriptSet.h"

class XC_BattleScriptManager : public XC_ScriptSet {
public:
  XC_BattleScriptManager();
  ~XC_BattleScriptManager() override;

  using XC_ScriptSet::Load;
  // The file's scripts, then one script per unit of the result, then the shared values.
  HRESULT Load(const char* szScriptName) override;
  HRESULT CreateScript(XC_TextNode* pTNodeScript) override;
  // Copies the result and loads its script file; failures are reported, the answer is 0.
  virtual HRESULT LoadBattleScript(const XC_BattleResultInfo& rBattleResultInfoObj);
  virtual HRESULT CreateBattleScript(const XS_BattleResultPerson& rcBattleResultPerson);

private:
  // The template of the record's kind, with the unit published; null when there is none.
  XC_TextNode* PublishPerson(const XS_BattleResultPerson& rcBattleResultPerson);
  XC_TextNode* PublishActivePerson(XC_GamePerson* pPersonObj);
  XC_TextNode* FindTemplate(const char* szName);
  // The shared script's names are the fall-back of the manager's, and its own have none.
  void LinkSharedScript(XC_Script* pSharedScript);
  void PublishTargetFloor();
  void SetPositionParameter(const char* szParameter, const D3DXVECTOR3& vPosition);

  XC_BattleResultInfo m_BattleResultInfoObj;
  XC_RenderNode m_RenderNodeTargetFloor;
  DWORD m_dwActivePersonCount;
  DWORD m_dwPassivePersonCount;
};
