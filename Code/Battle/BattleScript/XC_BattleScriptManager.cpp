/*
 * Builds the scripts for one action's show. LoadBattleScript copies the result, and Load reads the
 * script name and person records from that copy. CreateScript filters the file's nodes: it skips
 * the four person templates and links the shared "[BattleScriptSys]" node in as the parent of the
 * manager's parameters and resources. Each person record then gets its own XC_BattleScript, built
 * from the template for its kind, after its unit is published as a named resource and its position
 * as a parameter. The two counters persist across records and decide which names each unit is
 * published under.
 */
#include "Code/Battle/BattleScript/XC_BattleScriptManager.h"

#include <cstring>
#include <new>

#include "Code/Battle/BattleScript/XC_BattleScript.h"
#include "Code/Battle/BattleScript/XC_BattleScriptCommand.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/XC_BattleSceneController.h"
#include "Code/XC_Game.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/Scene/XC_Floorer.h"
#include "GameProgram/Scene/XC_Scene.h"

// Starting at zero makes the first active record publish as "ActivePerson" and makes only the
// first passive record publish as "PassivePerson".
XC_BattleScriptManager::XC_BattleScriptManager() : m_dwActivePersonCount(0), m_dwPassivePersonCount(0) {}

XC_BattleScriptManager::~XC_BattleScriptManager() { Fini(); }

HRESULT XC_BattleScriptManager::LoadBattleScript(const XC_BattleResultInfo& rBattleResultInfoObj) {
  // A failed copy stops here but still answers S_OK, and nothing is loaded.
  if (FAILED(XC_FAILED_REPORT(m_BattleResultInfoObj.Copy( rBattleResultInfoObj )))) return S_OK;
  XC_FAILED_REPORT(XC_BattleScriptManager::Load( m_BattleResultInfoObj.GetBattleResultMain()->stringScriptName.c_str() ));
  return S_OK;
}

HRESULT XC_BattleScriptManager::Load(const char* szScriptName) {
  if (FAILED(XC_ScriptSet::Load(szScriptName))) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  // The first record that fails ends the load with E_FAIL; scripts already added for earlier
  // records stay in the set.
  for (DWORD i = 0; i < m_BattleResultInfoObj.GetBattleResultPersonCount(); ++i) {
    if (FAILED(CreateBattleScript(*m_BattleResultInfoObj.GetBattleResultPerson(i)))) {
      XC_REPORT(nullptr);
      return E_FAIL;
    }
  }
  // The target cell is published after every per-person script has been built.
  PublishTargetFloor();
  // In developer mode the file's own skill level is left to try the show at every level.
  if (!g_bDebugMode) {
    // The level is written as decimal text, so a level of 3 is stored as "3".
    XC_FAILED_REPORT(m_pScriptParameter->SetParameter( "dwSkillLevel" , Com_FormatString( "%d" , m_BattleResultInfoObj.GetBattleResultMain()->dwSkillLevel ) ));
  }
  return S_OK;
}

void XC_BattleScriptManager::PublishTargetFloor() {
  XC_Floorer* pFloorer = g_pBattleSceneObj ? g_pBattleSceneObj->GetFloorer() : nullptr;
  // With no floorer, or with an index past the floor count, neither "TargetFloor" nor
  // "xyzTargetFloorPos" is published.
  if (!XC_ASSERT(pFloorer)) return;
  const DWORD dwTargetFloorIndex = m_BattleResultInfoObj.GetTargetFloorIndex();
  if (!XC_ASSERT(dwTargetFloorIndex < pFloorer->GetFloorsCount())) return;
  const D3DXVECTOR3 vTarget = pFloorer->GetFloorPosition(dwTargetFloorIndex);
  // The resource entry is given the address of this member node, so the node lives exactly as long
  // as the manager.
  m_RenderNodeTargetFloor.SetPositionFromVector(vTarget);
  XC_FAILED_REPORT(m_pScriptResourceObj->AddRenderNodeToResource( &m_RenderNodeTargetFloor , "TargetFloor" ));
  SetPositionParameter("xyzTargetFloorPos", vTarget);
}

void XC_BattleScriptManager::SetPositionParameter(const char* szParameter, const D3DXVECTOR3& vPosition) {
  // Parameters are text, so a position becomes three %f values; (1, 0, 2.5) becomes "1.000000 ,
  // 0.000000 , 2.500000".
  const char* szData = Com_FormatString("%f , %f , %f", vPosition.x, vPosition.y, vPosition.z);
  if (FAILED(m_pScriptParameter->SetParameter(szParameter, szData))) {
    XC_REPORT(Com_FormatString("( %s ) failed", Com_FormatString("m_pScriptParameter->SetParameter( \"%s\" , szData )",
                                                                 szParameter)));
  }
}

HRESULT XC_BattleScriptManager::CreateScript(XC_TextNode* pTNodeScript) {
  if (!XC_ASSERT(pTNodeScript)) return E_FAIL;
  const char* szName = pTNodeScript->GetName();
  // The templates are not scripts in their own right; they are accepted here without creating
  // anything, and PublishPerson finds them later by name.
  static const char* const kTemplates[] = {"[ActivePerson]", "[ActivePerson2]", "[PassivePerson]", "[CallPerson]"};
  for (const char* szTemplate : kTemplates) {
    if (std::strcmp(szName, szTemplate) == 0) return S_OK;
  }
  const bool bShared = std::strcmp(szName, "[BattleScriptSys]") == 0;
  // A shared node that comes after other scripts is reported, but it is still created and linked.
  if (bShared && XC_ScriptSet::m_PAL_Script.Count() != 0) {
    XC_REPORT(Com_FormatString("%s\r\n%s", Com_FormatString("( %s ) failed", "0 == XC_ScriptSet::m_PAL_Script.Count()"),
                               "[BattleScriptSys] Need Be First Node "));
  }
  // Counting before and after catches a base call that succeeds without adding a script; only when
  // the count has grown is the last entry taken as the new script.
  const DWORD dwCountBefore = m_PAL_Script.Count();
  const HRESULT hr = XC_ScriptSet::CreateScript(pTNodeScript);
  if (FAILED(hr)) {
    XC_REPORT(Com_FormatString("( %s ) failed , hr = %x ", "XC_ScriptSet::CreateScript( pTNodeScript )",
                               static_cast<unsigned int>(hr)));
    return hr;
  }
  if (m_PAL_Script.Count() == dwCountBefore) return E_FAIL;
  XC_Script* pScriptObj = m_PAL_Script.GetPtr(m_PAL_Script.Count() - 1);
  // The shared script keeps the engine's own commands; every other script of the file gets the battle's.
  if (bShared) {
    LinkSharedScript(pScriptObj);
  } else if (XC_ASSERT(g_pBattleScriptCommandObj)) {
    pScriptObj->SetScriptCommand(g_pBattleScriptCommandObj);
  }
  return S_OK;
}

void XC_BattleScriptManager::LinkSharedScript(XC_Script* pSharedScript) {
  // The shared script is cut from any parent first, and the manager's parameters and resources
  // then fall back to it, so the chain ends at the shared script.
  pSharedScript->GetScriptParameter()->SetParent(nullptr);
  pSharedScript->GetScriptResource()->SetParent(nullptr);
  XC_FAILED_REPORT(m_pScriptParameter->SetParent( pSharedScript->GetScriptParameter() ));
  XC_FAILED_REPORT(m_pScriptResourceObj->SetParent( pSharedScript->GetScriptResource() ));
}

XC_TextNode* XC_BattleScriptManager::FindTemplate(const char* szName) {
  // The lookup matches a child of the loaded file by its exact node name; it returns null when no
  // file node is held.
  return m_pTNodeScriptSet ? m_pTNodeScriptSet->FindChildNode(szName) : nullptr;
}

XC_TextNode* XC_BattleScriptManager::PublishActivePerson(XC_GamePerson* pPersonObj) {
  // The first active record gets "ActivePerson", "xyzActivePersonPos" and "[ActivePerson]". Every
  // later one gets the "ActivePerson2" names and template, falling back to "[ActivePerson]" with a
  // report.
  const bool bFirst = m_dwActivePersonCount == 0;
  ++m_dwActivePersonCount;
  const char* szName = bFirst ? "ActivePerson" : "ActivePerson2";
  if (FAILED(m_pScriptResourceObj->AddRenderObjToResource(pPersonObj, szName))) {
    XC_REPORT(Com_FormatString("( %s ) failed",
                               Com_FormatString("m_pScriptResourceObj->AddRenderObjToResource( rcBattleResultPerson.pPersonObj , \"%s\" )",
                                                szName)));
  }
  SetPositionParameter(bFirst ? "xyzActivePersonPos" : "xyzActivePersonPos2", *pPersonObj->GetWorldPositionPtr());
  XC_TextNode* pTNodeScript = bFirst ? nullptr : FindTemplate("[ActivePerson2]");
  if (!bFirst && !pTNodeScript) {
    XC_REPORT(Com_FormatString("( %s ) failed \r\n%s", "pTNodeScript", "Can,t fine [ActivePerson2] , Use [ActivePerson]"));
  }
  if (!pTNodeScript) pTNodeScript = FindTemplate("[ActivePerson]");
  if (!pTNodeScript) XC_REPORT(Com_FormatString("( %s ) failed \r\n%s", "pTNodeScript", "Can,t fine [ActivePerson] "));
  return pTNodeScript;
}

XC_TextNode* XC_BattleScriptManager::PublishPerson(const XS_BattleResultPerson& rcBattleResultPerson) {
  XC_GamePerson* pPersonObj = rcBattleResultPerson.pPersonObj;
  const char* szTemplate = nullptr;
  switch (rcBattleResultPerson.dwPersonKind) {
    case BRP_Active:
      return PublishActivePerson(pPersonObj);
    case BRP_Passive:
      // Only the first passive record is added as "PassivePerson"; later passive records still get
      // the template but no resource name. Each called unit is added as "CallPerson".
      if (m_dwPassivePersonCount == 0) {
        XC_FAILED_REPORT(m_pScriptResourceObj->AddRenderObjToResource( rcBattleResultPerson.pPersonObj , "PassivePerson" ));
      }
      ++m_dwPassivePersonCount;
      szTemplate = "[PassivePerson]";
      break;
    case BRP_Called:
      XC_FAILED_REPORT(m_pScriptResourceObj->AddRenderObjToResource( rcBattleResultPerson.pPersonObj , "CallPerson" ));
      szTemplate = "[CallPerson]";
      break;
    // An unknown kind is reported and returns null, which CreateBattleScript turns into E_FAIL.
    default:
      XC_REPORT(nullptr);
      return nullptr;
  }
  XC_TextNode* pTNodeScript = FindTemplate(szTemplate);
  if (!pTNodeScript) {
    XC_REPORT(Com_FormatString("( %s ) failed \r\n%s", "pTNodeScript", Com_FormatString("Can,t fine %s ", szTemplate)));
  }
  return pTNodeScript;
}

HRESULT XC_BattleScriptManager::CreateBattleScript(const XS_BattleResultPerson& rcBattleResultPerson) {
  if (!XC_ASSERT(rcBattleResultPerson.pPersonObj)) return E_FAIL;
  // The unit is published before the script is allocated, so its resource name and position remain
  // even when the template lookup or allocation then fails.
  XC_TextNode* pTNodeScript = PublishPerson(rcBattleResultPerson);
  if (!pTNodeScript) return E_FAIL;
  auto* pBattleScript = new (std::nothrow) XC_BattleScript;
  if (!XC_ASSERT(pBattleScript)) return E_FAIL;
  // Once the script is allocated, failures in the steps below are only reported; the script is
  // still added to the set.
  if (XC_ASSERT(g_pBattleSceneObj)) {
    XC_FAILED_REPORT(pBattleScript->Init( g_pBattleSceneObj->GetEnvironmentOfRender() , m_pScriptMessageAssigner ));
  }
  XC_FAILED_REPORT(pBattleScript->SetBattleResultPerson( rcBattleResultPerson ));
  XC_FAILED_REPORT(pBattleScript->Load( pTNodeScript ));
  // The render node hangs under the manager's node, and the resources and parameters fall back to
  // the manager's, which in turn fall back to the shared script's. PrepareResource runs only after
  // these links are set.
  pBattleScript->GetRenderNode()->SetParent(&m_RenderNode);
  pBattleScript->GetScriptResource()->SetParent(m_pScriptResourceObj);
  pBattleScript->GetScriptParameter()->SetParent(m_pScriptParameter);
  XC_FAILED_REPORT(pBattleScript->PrepareResource());
  // The trace handle is passed on only when the set has one open.
  if (m_hTraceFile != INVALID_HANDLE_VALUE) pBattleScript->SetTraceFileHandle(m_hTraceFile);
  AddScript(pBattleScript);
  return S_OK;
}
