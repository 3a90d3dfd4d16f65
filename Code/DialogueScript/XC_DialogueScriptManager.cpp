/*
 * Builds and starts the scripts of a dialogue scene. InitScriptManager initialises the base script
 * set and reads the shared speaker-line file once. CreateScript turns each "[Dialogue]" node into
 * a dialogue script tied to the set's parameters, resources and render node, and gives it those
 * speaker lines. Other nodes go to the base. RunScript clears the shared resource and registers
 * each battle unit of the person manager under a team name, so scene commands can reach units as
 * render objects.
 */
#include "Code/DialogueScript/XC_DialogueScriptManager.h"

#include <memory>

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/GamePerson/XC_GamePersonManager.h"
#include "Code/DialogueScript/XC_DialogueScript.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextNode.h"

namespace {

constexpr char XD_DialogueNodeName[] = "[Dialogue]";
constexpr char XD_PersonDataFile[] = "Dialogue\\DialoguePersonData.txt";

struct XS_TeamWord {
  DWORD dwTeamID;
  const char* szWord;
};

// Team IDs that have a resource word; any other team falls through to the bare number in
// GetBattlePersonName.
constexpr XS_TeamWord XD_TeamWords[] = {
    {0x10000, "Player"}, {0x20000, "Ally"}, {0x30000, "Enemy1"}, {0x40000, "Enemy2"}, {0x50000, "Enemy3"},
};

}  // namespace

XC_DialogueScriptManager::XC_DialogueScriptManager() = default;

XC_DialogueScriptManager::~XC_DialogueScriptManager() = default;

HRESULT XC_DialogueScriptManager::InitScriptManager(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  if (FAILED(XC_FAILED_REPORT(XC_ScriptSet::Init( pEnvironmentOfRender )))) return E_FAIL;
  if (!XC_ASSERT(g_pGameDataFileWrapper)) return E_FAIL;
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  XC_FAILED_RETURN(g_pGameDataFileWrapper->GetFileMemory( XD_PersonDataFile , &pBuffer , &dwSize ));
  const std::unique_ptr<BYTE[]> Buffer(pBuffer);
  XC_FAILED_RETURN(m_DialoguePersonData.LoadFromMemory( reinterpret_cast<const char*>( pBuffer ) , dwSize ));
  return S_OK;
}

HRESULT XC_DialogueScriptManager::CreateScript(XC_TextNode* pTNodeScript) {
  if (!XC_ASSERT(pTNodeScript)) return E_FAIL;
  // The whole name is compared, so only a node named exactly "[Dialogue]" gets a dialogue script.
  if (XC_String(pTNodeScript->GetName()) != XD_DialogueNodeName) return XC_ScriptSet::CreateScript(pTNodeScript);
  XC_DialogueScript* pDialogueScrip = new XC_DialogueScript;
  // Init and Load failures are only reported: the script is still added and S_OK is returned.
  XC_FAILED_REPORT(pDialogueScrip->Init( GetEnvironmentOfRender() , GetScriptMessageAssigner() ));
  // The parameter and resource parents are linked before Load runs; the render node is linked only
  // after it.
  pDialogueScrip->GetScriptParameter()->SetParent(GetScriptParameter());
  pDialogueScrip->GetScriptResource()->SetParent(GetScriptResource());
  XC_FAILED_REPORT(pDialogueScrip->Load( pTNodeScript ));
  pDialogueScrip->GetRenderNode()->SetParent(GetRenderNode());
  // The file is the manager's member, so it must outlive every script added here.
  XC_FAILED_REPORT(pDialogueScrip->SetDialoguePersonData( &m_DialoguePersonData ));
  AddScript(pDialogueScrip);
  return S_OK;
}

HRESULT XC_DialogueScriptManager::RunScript() {
  XC_ScriptResource* pScriptResourceObj = GetScriptResource();
  if (pScriptResourceObj) pScriptResourceObj->Clear();
  if (g_pPersonManager && XC_ASSERT(pScriptResourceObj)) NameBattlePersons(pScriptResourceObj);
  return XC_ScriptSet::RunScript();
}

void XC_DialogueScriptManager::NameBattlePersons(XC_ScriptResource* pScriptResourceObj) {
  XC_GamePerson* pPersonObj = nullptr;
  // GetNextPerson starts from null and is fed the last unit on each call until it returns false.
  while (g_pPersonManager->GetNextPerson(pPersonObj, &pPersonObj)) {
    const XC_String strName = GetBattlePersonName(static_cast<DWORD>(pPersonObj->GetTeamID()),
                                                  static_cast<DWORD>(pPersonObj->GetControlPerson()->GetTeamNumber()));
    XC_FAILED_REPORT(pScriptResourceObj->AddRenderObjToResource( pPersonObj , strName.c_str() ));
  }
}

XC_String XC_DialogueScriptManager::GetBattlePersonName(DWORD dwTeamID, DWORD dwTeamNumber) {
  // Example: team 0x30000 with number 12 gives "0012" here and the name "Enemy10012".
  const char* szNumber = Com_FormatString("%04d", static_cast<int>(dwTeamNumber));
  for (const XS_TeamWord& Team : XD_TeamWords) {
    if (Team.dwTeamID == dwTeamID) return XC_String(Team.szWord) + szNumber;
  }
  XC_REPORT(nullptr);
  return szNumber;
}
