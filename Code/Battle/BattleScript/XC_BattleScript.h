// One unit's part in the show of an action: the attacker's swing, the target's flinch or dodge, its
// death with or without a body, a summoned unit's arrival.  The script's action list is its own
// copy of the template's, cut at load time to the branches that fit the unit's result: hit or
// dodge, and for a struck unit live, die leaving a body, or die leaving none.  Actions flagged
// "bUseRealTime" run on a second sprite that ignores the global time scale.
#pragma once

#include "Code/Battle/BattleScript/XC_BattleResultInfo.h"
#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/Script/XC_Script.h"
#include "GameProgram/Sprite/XC_Sprite.h"

class XC_BattleScript : public XC_Script {
public:
  XC_BattleScript();
  ~XC_BattleScript() override;

  // The template's engine sections, then the branch cut and the "[ActionList_Hit]" or
  // "[ActionList_Dodge]" merge; the unit becomes "Person".
  HRESULT Load(XC_TextNode* pTNodeScript) override;
  // Works of both sprites.
  DWORD GetWorkCount() override;
  HRESULT DoEvent(XC_TextNode* pTNode) override;

  virtual HRESULT SetBattleResultPerson(const XS_BattleResultPerson& rBattleResultPerson);
  virtual XS_BattleResultPerson* GetBattleResultPerson();
  // Preloads the poses the show's "SetPose" actions ask for.
  virtual HRESULT PrepareResource();
  virtual HRESULT SelectBranchNodes();
  virtual HRESULT PreparePersonPose(XC_TextNode* pTNode);

  DWORD GetJumpResultCount() const { return m_dwJumpResultCount; }
  void SetJumpResultCount(DWORD dwJumpResultCount) { m_dwJumpResultCount = dwJumpResultCount; }

private:
  // Replaces "[Hit]" by its "[HitHit]" or "[HitDodge]" branch, when there is one.
  HRESULT SelectHitBranch();
  // Replaces "[Result]" by the branch of the unit's result; a struck unit must have it.
  HRESULT SelectResultBranch();
  // Detaches pBranch from its parent, deletes pOld and appends the branch under szName.
  void PromoteBranch(XC_TextNode* pBranch, XC_TextNode* pOld, const char* szName);
  // Every action node of the template's hit or dodge list replaces its namesake, last.
  HRESULT MergeActionList(XC_TextNode* pTNodeScript);
  // Preloads the named pose of the person szPerson names; anything else is reported.
  void PreparePose(XC_TextNode* pTNode, const char* szPose, const char* szPerson);

  XS_BattleResultPerson m_sBattleResultPerson;
  XC_TextNode m_TNodeActionList;
  DWORD m_dwJumpResultCount;
  XC_Sprite m_RealTimeSpriteObj;
};
