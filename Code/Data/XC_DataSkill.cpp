/*
 * Turns a skill row into a record. The constructor shares one static column map among all skills.
 * LoadDate reads the bound columns through the base class, then derives the effect objects, the
 * effect class and the two state masks from the loaded text lists. The record owns its effect
 * objects, so the destructor frees them and copying is disallowed.
 */
#include "Code/Data/XC_DataSkill.h"

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/Strtok.h"
#include "GameProgram/Common/XC_ErrorReport.h"

XC_DataSkill::XC_DataSkill() {
  static XC_AccessData s_AccessData;
  m_pAccessDataObj = &s_AccessData;
  // Only the first skill constructed registers columns; later skills find the map filled and reuse
  // it.
  if (m_pAccessDataObj->GetColumnCount() == 0) RegisterColumns();
}

XC_DataSkill::~XC_DataSkill() { ClearSkillEffectList(&m_SkillEffectList); }

// The file's columns must stand in this order.
void XC_DataSkill::RegisterColumns() {
  XC_AccessData& Map = *m_pAccessDataObj;
  Map.AddLONG(FieldOffset(&nID), "nID");
  Map.AddEZString(FieldOffset(&strName), "strName");
  Map.AddEZString(FieldOffset(&strExplain), "strExplain");
  Map.AddEZString(FieldOffset(&strExplainEx), "strExplainEx");
  Map.AddEZString(FieldOffset(&strFightScript), "strFightScript");
  Map.AddEnum(FieldOffset(&UseType), "UseType", DataCom_CreateEnumItem(KT_UseType));
  Map.AddEnum(FieldOffset(&UseCamp), "UseCamp", DataCom_CreateEnumItem(KT_UseCamp));
  Map.AddEnum(FieldOffset(&LifeState), "LifeState", DataCom_CreateEnumItem(KT_LifeState));
  Map.AddEnum(FieldOffset(&ScopeShape), "ScopeShape", DataCom_CreateEnumItem(KT_ScopeShape));
  Map.AddLONG(FieldOffset(&nScopeSize), "nScopeSize");
  Map.AddLONG(FieldOffset(&nDistanceNear), "nDistanceNear");
  Map.AddLONG(FieldOffset(&nDistanceFar), "nDistanceFar");
  Map.AddLONG(FieldOffset(&nHeightHigh), "nHeightHigh");
  Map.AddLONG(FieldOffset(&nHeightLow), "nHeightLow");
  Map.AddLONG(FieldOffset(&nCostHP), "nCostHP");
  Map.AddLONG(FieldOffset(&nCostSP), "nCostSP");
  Map.AddLONG(FieldOffset(&nCostMorale), "nCostMorale");
  Map.AddLONG(FieldOffset(&nCostMoney), "nCostMoney");
  Map.AddLONG(FieldOffset(&nMustMorale), "nMustMorale");
  Map.AddEZStringList(FieldOffset(&strEffectList), "strEffectList");
  Map.AddIdArgList(FieldOffset(&LearnConditionList), "LearnConditionList");
  Map.AddBOOL(FieldOffset(&bCanInherit), "bCanInherit");
  Map.AddFLOAT(FieldOffset(&fCasterHPHigh), "fCasterHPHigh");
  Map.AddFLOAT(FieldOffset(&fCasterHPLow), "fCasterHPLow");
  Map.AddFLOAT(FieldOffset(&fTargetHPHigh), "fTargetHPHigh");
  Map.AddFLOAT(FieldOffset(&fTargetHPLow), "fTargetHPLow");
  Map.AddLONG(FieldOffset(&nTargetDistanceEnemy), "nTargetDistanceEnemy");
  Map.AddEZStringList(FieldOffset(&TargetHaveStates), "TargetHaveStates");
  Map.AddEZStringList(FieldOffset(&TargetNotHaveStates), "TargetNotHaveStates");
  Map.AddLONG(FieldOffset(&nTargetBaseScore), "nTargetBaseScore");
  Map.AddLONG(FieldOffset(&nTargetVergeDeath), "nTargetVergeDeath");
  Map.AddLONG(FieldOffset(&nTargetHPScore), "nTargetHPScore");
  Map.AddLONG(FieldOffset(&nMustScore), "nMustScore");
}

HRESULT XC_DataSkill::LoadDate(CExcelRow* pRow) {
  // The base load must run first because it fills strEffectList and the state name lists that
  // everything below is built from; a failed row read returns before any of them is touched.
  XC_FAILED_RETURN(XC_DataBase::LoadDate(pRow));
  // LoadSkillEffectList only appends, so clearing first stops a reloaded record from keeping, and
  // leaking, the effects of its previous load.
  ClearSkillEffectList(&m_SkillEffectList);
  m_dwSkillEffectType = SET_None;
  // Effect errors are only reported and never fail the row.
  XC_FAILED_REPORT(LoadSkillEffectList(&strEffectList, &m_SkillEffectList));
  m_dwSkillEffectType = EffectTypeOf(m_SkillEffectList);
  m_dwTargetHaveStates = StateMaskOf(TargetHaveStates);
  m_dwTargetNotHaveStates = StateMaskOf(TargetNotHaveStates);
  return S_OK;
}

HRESULT XC_DataSkill::LoadSkillEffectList(const XC_EZStringList* pEffectTextList,
                                          XC_SkillEffectList* pSkillEffectList) {
  if (!XC_ASSERT(pEffectTextList) || !XC_ASSERT(pSkillEffectList)) return E_FAIL;
  CStrtok StrtokObj;
  // Each text is one effect: its first space-separated token picks the effect kind, and the
  // effect's own Load reads the remaining tokens from the same tokenizer.
  for (const EasyString& strEffect : *pEffectTextList) {
    XC_FAILED_REPORT(StrtokObj.SetData(strEffect.GetString(), " "));
    const char* szKeyword = StrtokObj.GetToken();
    // An empty or all-space text yields no keyword.
    if (!szKeyword) {
      XC_REPORT("LoadSkillEffectList() error");
      continue;
    }
    XI_SkillEffect* pSkillEffect = SkillEffect_Create(szKeyword);
    if (!pSkillEffect) {
      XC_REPORT(Com_FormatString("LoadSkillEffectList() error , Effect = \"%s\"", strEffect.GetString()));
      continue;
    }
    // A rejected effect has already said why.
    if (pSkillEffect->Load(&StrtokObj) == S_OK) {
      // The list takes ownership, and ClearSkillEffectList later deletes it.
      pSkillEffectList->push_back(pSkillEffect);
    } else {
      delete pSkillEffect;
    }
  }
  // Succeeds even when every text was skipped, so bad texts show up only in the reports.
  return S_OK;
}

HRESULT XC_DataSkill::ClearSkillEffectList(XC_SkillEffectList* pSkillEffectList) {
  if (!XC_ASSERT(pSkillEffectList)) return E_FAIL;
  // Deletes the owned effects before clearing, so their pointers are not lost; an empty list just
  // stays empty.
  for (XI_SkillEffect* pSkillEffect : *pSkillEffectList) delete pSkillEffect;
  pSkillEffectList->clear();
  return S_OK;
}

DWORD XC_DataSkill::EffectTypeOf(const XC_SkillEffectList& SkillEffectList) {
  if (SkillEffectList.empty()) return SET_None;
  // Only the first effect decides: a list that starts with a hurt effect is SET_Damage (1) even if
  // later effects cure.
  switch (SkillEffectList.front()->GetKind()) {
    case SEK_Attack:
    case SEK_Hurt:
      return SET_Damage;
    case SEK_Cure:
      return SET_Cure;
    case SEK_AttachState:
      return SET_AttachState;
    case SEK_RemoveState:
      return SET_RemoveState;
    case SEK_Change:
    case SEK_Steal:
    case SEK_Purify:
    case SEK_Summon:
    case SEK_Catch:
    case SEK_AddAttribute:
      return SET_None;
    default:
      // An unknown kind is reported and treated as no class.
      XC_REPORT(nullptr);
      return SET_None;
  }
}

DWORD XC_DataSkill::StateMaskOf(const XC_EZStringList& StateList) {
  DWORD dwMask = 0;
  // Each name's flag is ORed in: names whose flags are 1 and 4 give 5, a repeated name adds
  // nothing, and an empty list gives 0.
  for (const EasyString& strState : StateList) dwMask |= DataCom_GetStateFlag(strState.GetString());
  return dwMask;
}
