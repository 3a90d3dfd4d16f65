// The script set of a dialogue scene: nodes named "[Dialogue]" become dialogue scripts, the others
// plain engine scripts.  It keeps the speaker lines of "Dialogue\DialoguePersonData.txt" that
// every dialogue script reads.
#pragma once

#include "GameProgram/Common/XC_IOTextFile.h"
#include "GameProgram/Common/XC_String.h"
#include "GameProgram/Script/XC_ScriptSet.h"

class XC_DialogueScriptManager : public XC_ScriptSet {
public:
  XC_DialogueScriptManager();
  ~XC_DialogueScriptManager() override;

  // Forgets the battle units of the last scene, names those of the running battle, then starts
  // every script.
  HRESULT RunScript() override;
  HRESULT CreateScript(XC_TextNode* pTNodeScript) override;
  // The set on the environment, then the speaker lines.
  virtual HRESULT InitScriptManager(XC_EnvironmentOfRender* pEnvironmentOfRender);

  // The resource name of a battle unit: its team's word and its number in the team, "Player0003".
  // A team without a word (a confused unit) gets the four digits alone, which is reported.
  static XC_String GetBattlePersonName(DWORD dwTeamID, DWORD dwTeamNumber);

private:
  static void NameBattlePersons(XC_ScriptResource* pScriptResourceObj);

  XC_IOTextFile m_DialoguePersonData;
};
