// One skill: its texts, whom and where it may target, its area and costs, the effects it applies
// and the hints the computer player uses to pick it.
#pragma once

#include <cstdint>

#include "Code/Data/SkillEffect/XC_SkillEffect.h"
#include "Code/Data/XC_AccessEZStringList.h"
#include "Code/Data/XC_AccessIdArgList.h"
#include "Code/Data/XC_DataBase.h"
#include "Code/Data/XC_DataCommon.h"
#include "GameProgram/Common/EasyString.h"

// The skill's effect class, from the kind of its first effect; the computer player picks skills
// whose class shares a bit with what it wants.
enum XE_SkillEffectType : DWORD {
  SET_None = 0,
  SET_Damage = 1,
  SET_Cure = 2,
  SET_AttachState = 4,
  SET_RemoveState = 8
};

class XC_DataSkill : public XC_DataBase {
 public:
  XC_DataSkill();
  XC_DataSkill(const XC_DataSkill&) = delete;
  XC_DataSkill& operator=(const XC_DataSkill&) = delete;
  ~XC_DataSkill() override;

  int32_t GetID() const override { return nID; }
  // Reads the columns, then builds the effects and the state masks from them.
  HRESULT LoadDate(CExcelRow* pRow) override;

  // Appends one effect per usable text; unusable texts are reported and left out.
  static HRESULT LoadSkillEffectList(const XC_EZStringList* pEffectTextList, XC_SkillEffectList* pSkillEffectList);
  static HRESULT ClearSkillEffectList(XC_SkillEffectList* pSkillEffectList);

  const XC_SkillEffectList& GetSkillEffectList() const { return m_SkillEffectList; }
  DWORD GetSkillEffectType() const { return m_dwSkillEffectType; }
  DWORD GetTargetHaveStates() const { return m_dwTargetHaveStates; }
  DWORD GetTargetNotHaveStates() const { return m_dwTargetNotHaveStates; }

  int32_t nID = 0;
  EasyString strName;
  EasyString strExplain;
  EasyString strExplainEx;
  EasyString strFightScript;
  int32_t UseType = UseType_Person;
  int32_t UseCamp = UseCamp_SameCamp;
  int32_t LifeState = LifeState_Live;
  int32_t ScopeShape = ScopeShape_Point;
  int32_t nScopeSize = 0;
  int32_t nDistanceNear = 0;
  int32_t nDistanceFar = 0;
  int32_t nHeightHigh = 0;
  int32_t nHeightLow = 0;
  int32_t nCostHP = 0;
  int32_t nCostSP = 0;
  int32_t nCostMorale = 0;
  int32_t nCostMoney = 0;
  int32_t nMustMorale = 0;
  XC_EZStringList strEffectList;
  XC_IdArgList LearnConditionList;
  BOOL bCanInherit = 0;
  float fCasterHPHigh = 0.0f;
  float fCasterHPLow = 0.0f;
  // Compared with the target's HP as a rate of its maximum (0.0 to 1.0).
  float fTargetHPHigh = 0.0f;
  float fTargetHPLow = 0.0f;
  int32_t nTargetDistanceEnemy = 0;
  XC_EZStringList TargetHaveStates;
  XC_EZStringList TargetNotHaveStates;
  int32_t nTargetBaseScore = 0;
  int32_t nTargetVergeDeath = 0;
  int32_t nTargetHPScore = 0;
  int32_t nMustScore = 0;

 private:
  void RegisterColumns();
  static DWORD EffectTypeOf(const XC_SkillEffectList& SkillEffectList);
  static DWORD StateMaskOf(const XC_EZStringList& StateList);

  XC_SkillEffectList m_SkillEffectList;
  DWORD m_dwSkillEffectType = SET_None;
  DWORD m_dwTargetHaveStates = 0;
  DWORD m_dwTargetNotHaveStates = 0;
};
