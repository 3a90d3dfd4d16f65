/*
 * Builds and runs one unit's part in the show of an action. Load copies the template's action list
 * into m_TNodeActionList and cuts its "[Hit]" and "[Result]" sections to the branches that match
 * the stored result record, so SetBattleResultPerson must come before Load. It then registers the
 * unit as "Person" and merges the hit or dodge action list. DoEvent turns each action node into a
 * sprite work and hands it to the script's sprite or to the real-time sprite, and GetWorkCount
 * adds up both. PrepareResource walks the trimmed copy to preload poses.
 */
#include "Code/Battle/BattleScript/XC_BattleScript.h"

#include <cstring>

#include "Code/Battle/BattleScript/XC_BattleScriptCommand.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_Person.h"
#include "GameProgram/Script/XC_ScriptCommand.h"
#include "GameProgram/Script/XI_ScriptCommand.h"

namespace {

// Report format shared by MergeActionList and SelectHitBranch; %d receives a dwHitType that is
// neither 0 nor 1.
constexpr const char* kHitTypeError = "擊中判斷出現意外 dwHitType = %d ";

}  // namespace

XC_BattleScript::XC_BattleScript() : m_dwJumpResultCount(0) {
  // Works flagged bUseRealTime run here side by side, at normal speed whatever the global time
  // scale.
  m_RealTimeSpriteObj.SetWorkMode(SWM_Parallel);
  m_RealTimeSpriteObj.SetUseTimeScale(FALSE);
  // Battle keywords and commands resolve through the battle command object; if it is missing, a
  // report is made and no command object is set here.
  if (XC_ASSERT(g_pBattleScriptCommandObj)) SetScriptCommand(g_pBattleScriptCommandObj);
}

// The real-time sprite's queued works are cleared before the sprite itself is destroyed.
XC_BattleScript::~XC_BattleScript() { m_RealTimeSpriteObj.ClearAllWork(); }

HRESULT XC_BattleScript::SetBattleResultPerson(const XS_BattleResultPerson& rBattleResultPerson) {
  m_sBattleResultPerson = rBattleResultPerson;
  return S_OK;
}

XS_BattleResultPerson* XC_BattleScript::GetBattleResultPerson() { return &m_sBattleResultPerson; }

HRESULT XC_BattleScript::Load(XC_TextNode* pTNodeScript) {
  // The base load must return exactly S_OK; any other code, success codes included, fails here.
  if (XC_Script::Load(pTNodeScript) != S_OK) return E_FAIL;
  // A person template without an action list has nothing to show.
  if (!XC_ASSERT(m_pTNodeActionList)) return E_FAIL;
  // The template's list is copied, so the branch cuts and the merge below edit only this script's
  // copy.
  XC_FAILED_RETURN(m_TNodeActionList.CopyFrom( m_pTNodeActionList ));
  if (FAILED(SelectBranchNodes())) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  // From here on, the base script reads the trimmed copy instead of the template's list.
  m_pTNodeActionList = &m_TNodeActionList;
  // Actions that name "Person" reach the unit through this entry; a failure is reported and
  // loading goes on.
  XC_FAILED_REPORT(XC_Script::GetScriptResource()->AddRenderObjToResource( m_sBattleResultPerson.pPersonObj , "Person" ));
  return MergeActionList(pTNodeScript);
}

HRESULT XC_BattleScript::MergeActionList(XC_TextNode* pTNodeScript) {
  const char* szListName = nullptr;
  // Example: dwHitType 1 merges "[ActionList_Hit]" and 0 merges "[ActionList_Dodge]"; any other
  // value is reported and fails. A template without that list merges nothing.
  switch (m_sBattleResultPerson.dwHitType) {
    case 1: szListName = "[ActionList_Hit]"; break;
    case 0: szListName = "[ActionList_Dodge]"; break;
    default:
      XC_REPORT(Com_FormatString(kHitTypeError, m_sBattleResultPerson.dwHitType));
      return E_FAIL;
  }
  XC_TextNode* pTNodeList = pTNodeScript->FindChildNode(szListName);
  for (int i = 0; pTNodeList && i < pTNodeList->GetChildNodeCount(); ++i) {
    XC_TextNode* pTNodeAction = pTNodeList->GetChildNode(i);
    XC_TextNode* pTNodeCopy = pTNodeAction->Clone();
    if (!XC_ASSERT(pTNodeCopy)) return E_FAIL;
    // An action with the same name is dropped, so the template's version replaces it and the copy
    // sits at the end of the list.
    if (XC_TextNode* pTNodeOld = m_TNodeActionList.FindChildNode(pTNodeAction->GetName())) {
      XC_FAILED_REPORT(m_TNodeActionList.DeleteChildNode( pTNodeOld ));
    }
    // If the list refuses the copy, the copy is freed here.
    if (FAILED(XC_FAILED_REPORT(m_TNodeActionList.AddChildNode( pTNodeCopy )))) delete pTNodeCopy;
  }
  return S_OK;
}

HRESULT XC_BattleScript::SelectBranchNodes() {
  XC_FAILED_RETURN(SelectHitBranch());
  // Only a struck unit (BRP_Passive) has its "[Result]" section cut; the acting and called units
  // keep theirs as written.
  if (m_sBattleResultPerson.dwPersonKind != BRP_Passive) return S_OK;
  return SelectResultBranch();
}

HRESULT XC_BattleScript::SelectHitBranch() {
  XC_TextNode* pTNodeHit = m_TNodeActionList.FindChildNode("[Hit]");
  // A list without "[Hit]" is fine, and so is a "[Hit]" without the matching branch, which stays
  // as written.
  if (!pTNodeHit) return S_OK;
  const char* szBranch = nullptr;
  switch (m_sBattleResultPerson.dwHitType) {
    case 1: szBranch = "[HitHit]"; break;
    case 0: szBranch = "[HitDodge]"; break;
    default:
      XC_REPORT(Com_FormatString(kHitTypeError, m_sBattleResultPerson.dwHitType));
      return E_FAIL;
  }
  // Example: hit type 0 with a "[HitDodge]" child makes that child take the place of "[Hit]",
  // renamed "[Hit]".
  if (XC_TextNode* pBranch = pTNodeHit->FindChildNode(szBranch)) PromoteBranch(pBranch, pTNodeHit, "[Hit]");
  return S_OK;
}

HRESULT XC_BattleScript::SelectResultBranch() {
  static const char* const kBranches[] = {"[ResultLive]", "[ResultDieHaveBody]", "[ResultDieNoBody]"};
  static const char* const kMissing[] = {
      "Can't Find [ResultLive]         from %s -> [ActionList] -> [Hit] ",
      "Can't Find [ResultDieHaveBody]  from %s -> [ActionList] -> [Hit] ",
      "Can't Find [ResultDieNoBody]    from %s -> [ActionList] -> [Hit] ",
  };
  XC_TextNode* pTNode1 = m_TNodeActionList.FindChildNode("[Result]");
  if (!pTNode1) {
    XC_REPORT(Com_FormatString("( %s ) failed \r\n%s", "pTNode1", "Passive Script Can't Find \"[Result]\""));
    return E_FAIL;
  }
  const DWORD dwResultType = m_sBattleResultPerson.dwResultType;
  // dwResultType indexes both three-entry tables in BRR order, so any value above BRR_DieNoBody is
  // rejected before the lookup.
  if (dwResultType > BRR_DieNoBody) {
    XC_REPORT(Com_FormatString("結果判斷出現意外 dwResultType = %d ", dwResultType));
    return E_FAIL;
  }
  // Example: BRR_DieBody (1) picks "[ResultDieHaveBody]", and its absence is reported with the
  // second message.
  XC_TextNode* pTNode2 = pTNode1->FindChildNode(kBranches[dwResultType]);
  if (!pTNode2) {
    XC_REPORT(Com_FormatString("( %s ) failed \r\n%s", "pTNode2", Com_FormatString(kMissing[dwResultType], GetName())));
    XC_ASSERT(pTNode2);
    return E_FAIL;
  }
  PromoteBranch(pTNode2, pTNode1, "[Result]");
  return S_OK;
}

void XC_BattleScript::PromoteBranch(XC_TextNode* pBranch, XC_TextNode* pOld, const char* szName) {
  // The branch is taken out of pOld before pOld is deleted, so it no longer belongs to the node
  // being removed; renamed, it is appended in pOld's place.
  XC_FAILED_REPORT(pOld->RemoveChildNode( pBranch ));
  XC_FAILED_REPORT(m_TNodeActionList.DeleteChildNode( pOld ));
  pBranch->SetName(szName);
  if (FAILED(XC_FAILED_REPORT(m_TNodeActionList.AddChildNode( pBranch )))) delete pBranch;
}

// Counts the works of both sprites, so real-time works also count as pending.
DWORD XC_BattleScript::GetWorkCount() { return XC_Script::GetWorkCount() + m_RealTimeSpriteObj.GetWorkCount(); }

HRESULT XC_BattleScript::DoEvent(XC_TextNode* pTNode) {
  XC_SpriteWorkBase* pSpriteWorkBaseObj = nullptr;
  const HRESULT hr = BuildActionWork(pTNode, pSpriteWorkBaseObj);
  // A failed handler, or one that makes no work, ends here; S_OK with a null work is success with
  // nothing queued.
  if (hr != S_OK || !pSpriteWorkBaseObj) return hr;
  // The handler may have started a nested script: the analyzer is pointed back at this node.
  BOOL bUseRealTime = FALSE;
  // The real-time flag can only be read when the command object is an analyzer; otherwise the work
  // goes to the script's sprite.
  if (auto* pAnalyzer = dynamic_cast<XC_ScriptParameterAnalyzer*>(m_pScriptCommandObj)) {
    pAnalyzer->SetScriptParameter(GetScriptParameter());
    pAnalyzer->SetTextNodeObj(pTNode);
    bUseRealTime = pAnalyzer->GetParameterBOOL("bUseRealTime", FALSE);
  }
  BindActionWork(pTNode, pSpriteWorkBaseObj);
  // Flagged works run on the real-time sprite and all others on the script's own sprite.
  if (bUseRealTime) return XC_FAILED_REPORT(m_RealTimeSpriteObj.AddWork( pSpriteWorkBaseObj ));
  return XC_FAILED_REPORT(GetSprite()->AddWork( pSpriteWorkBaseObj ));
}

HRESULT XC_BattleScript::PrepareResource() {
  // Walks the trimmed copy, so poses used only in branches cut at load time are not preloaded.
  XC_FAILED_RETURN(PreparePersonPose( &m_TNodeActionList ));
  return S_OK;
}

HRESULT XC_BattleScript::PreparePersonPose(XC_TextNode* pTNode) {
  if (!XC_ASSERT(pTNode)) return E_FAIL;
  const char* szType = pTNode->GetLeafStr("Type", nullptr);
  // A "SetPose" node must name both Pose and Object; if either is missing it is reported and the
  // walk goes on.
  if (szType && std::strcmp(szType, "SetPose") == 0) {
    const char* szPose = pTNode->GetLeafStr("Pose", nullptr);
    const char* szPerson = pTNode->GetLeafStr("Object", nullptr);
    if (!szPose) {
      XC_REPORT(Com_FormatString("( %s ) failed \r\n%s", "szPose",
                                 Com_FormatString("XC_BattleScript::PreparePersonPose Error , Cant Find Pose , pTNode = %s",
                                                  pTNode->GetName())));
    } else if (!szPerson) {
      XC_REPORT(Com_FormatString("( %s ) failed \r\n%s", "szPerson",
                                 Com_FormatString("XC_BattleScript::PreparePersonPose Error , Cant Find Object , pTNode = %s",
                                                  pTNode->GetName())));
    } else {
      PreparePose(pTNode, szPose, szPerson);
    }
  }
  // Every child is walked recursively; a failing child is reported and its siblings are still
  // visited, so only a null node fails.
  for (int i = 0; i < pTNode->GetChildNodeCount(); ++i) {
    XC_FAILED_REPORT(PreparePersonPose( pTNode->GetChildNode( i ) ));
  }
  return S_OK;
}

void XC_BattleScript::PreparePose(XC_TextNode* pTNode, const char* szPose, const char* szPerson) {
  const DWORD dwPose = XC_Person::GetPersonPoseIndex(szPose);
  // The object is looked up by name among the script's render objects, for example "Person", the
  // unit registered at load.
  XC_RenderingObject* pRenderObj = XC_Script::GetScriptResource()->FindRenderObj(szPerson);
  if (!XC_ASSERT(pRenderObj)) return;
  auto* pPerson = dynamic_cast<XC_Person*>(pRenderObj);
  // A render object that is not a person cannot take a pose, so it is reported and skipped.
  if (!pPerson) {
    XC_REPORT(Com_FormatString("( %s ) failed \r\n%s", "pPerson",
                               Com_FormatString("XC_BattleScript::PreparePersonPose Error , Cant Find Object , pTNode = %s",
                                                pTNode->GetName())));
    return;
  }
  XC_FAILED_REPORT(pPerson->AddPreparePose( dwPose , 0 ));
}
