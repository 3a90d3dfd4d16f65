/*
 * Handles the attribute-raising effect. ComputeHitRateHpChange predicts a hit rate of 100, or 0
 * when the attribute is already at its bound, and never an HP change. HandleSkillEffect writes the
 * raise directly into the passive person's data record, updates the control person and marks the
 * hit. The helpers map an attribute code either to a whole-number field with its bound, through
 * the table, or to one of the two double maxima.
 */
#include "Code/Battle/BattleWork/HandleSkillEffect/XC_HandleSkillEffect_AddAttribute.h"

#include <algorithm>
#include <limits>

#include "Code/Battle/BattleWork/HandleSkillEffect/XS_HandleSkillEffectInfo.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "GameProgram/Common/XC_ErrorReport.h"

XC_HandleSkillEffect_AddAttribute g_HandleSkillEffect_AddAttributeObj;

namespace {

// Move has its own lower bound; the other seven entries share kAttributeFull.
constexpr int32_t kMoveFull = 15;

// The whole-number attributes, Strength to Move in code order, with the bound a raise stops at.
struct XS_Attribute {
  int32_t XC_DataPerson::*pnField;
  int32_t nMax;
};
// The order must follow the codes AT_Strength to AT_Move, because FindAttribute indexes by the
// offset from AT_Strength; reordering or inserting an entry shifts every code after it.
constexpr XS_Attribute kAttributes[] = {{&XC_DataPerson::nStrength, XC_DataPerson::kAttributeFull},
                                        {&XC_DataPerson::nVitality, XC_DataPerson::kAttributeFull},
                                        {&XC_DataPerson::nDexterity, XC_DataPerson::kAttributeFull},
                                        {&XC_DataPerson::nAgile, XC_DataPerson::kAttributeFull},
                                        {&XC_DataPerson::nIntelligence, XC_DataPerson::kAttributeFull},
                                        {&XC_DataPerson::nSpirit, XC_DataPerson::kAttributeFull},
                                        {&XC_DataPerson::nLuck, XC_DataPerson::kAttributeFull},
                                        {&XC_DataPerson::nMove, kMoveFull}};

// Null for the two maxima and for codes outside the table.
const XS_Attribute* FindAttribute(int32_t eAttribute) {
  if (eAttribute < AT_Strength || eAttribute > AT_Move) return nullptr;
  // For example, AT_Strength + 2 gives index 2, which is nDexterity.
  return &kAttributes[eAttribute - AT_Strength];
}

// The raised maximum, or null for the other codes.
double* FindMaximum(XC_DataPerson& Person, int32_t eAttribute) {
  // The maxima have no bound and take the amount unchanged.
  if (eAttribute == AT_MaxHP) return &Person.fMaxHP;
  if (eAttribute == AT_MaxSP) return &Person.fMaxSP;
  return nullptr;
}

// The raise stops at the bound; there is none below.
void Raise(XC_DataPerson& Person, const XC_SkillEffect_AddAttribute& Effect) {
  if (double* pfMaximum = FindMaximum(Person, Effect.nAttributeType)) {
    *pfMaximum += Effect.nAmount;
  } else if (const XS_Attribute* pAttribute = FindAttribute(Effect.nAttributeType)) {
    int32_t& nValue = Person.*pAttribute->pnField;
    // The sum is taken in 64 bits, so a large amount cannot wrap. Luck two below kAttributeFull
    // raised by 5 ends at kAttributeFull, and a negative amount lowers the value down to the
    // int32_t minimum.
    nValue = static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{nValue} + Effect.nAmount, std::numeric_limits<int32_t>::min(), pAttribute->nMax));
  }
}

}  // namespace

HRESULT XC_HandleSkillEffect_AddAttribute::ComputeHitRateHpChange(
    const XS_HandleSkillEffectInfo* pHandleSkillEffectInfo, const XI_SkillEffect* pSkillEffectObj, int32_t& rnHitRate,
    BOOL& rbHaveHpChange, int32_t& rnHpChange) {
  const auto* pSkillEffect = dynamic_cast<const XC_SkillEffect_AddAttribute*>(pSkillEffectObj);
  if (!XC_ASSERT(pSkillEffect)) return E_FAIL;
  const XC_DataPerson& Person = *pHandleSkillEffectInfo->PassivePerson().GetDataPerson();
  const XS_Attribute* pAttribute = FindAttribute(pSkillEffect->nAttributeType);
  // Only table attributes can be full, so the maxima and unknown codes always predict 100, even
  // though Raise leaves unknown codes unchanged.
  const bool bFull = pAttribute && Person.*pAttribute->pnField >= pAttribute->nMax;
  rnHitRate = bFull ? 0 : 100;
  rbHaveHpChange = 0;
  rnHpChange = 0;
  return S_OK;
}

HRESULT XC_HandleSkillEffect_AddAttribute::HandleSkillEffect(XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                                                             const XI_SkillEffect* pSkillEffectObj) {
  const auto* pSkillEffect = dynamic_cast<const XC_SkillEffect_AddAttribute*>(pSkillEffectObj);
  if (!XC_ASSERT(pSkillEffect)) return E_FAIL;
  XC_ControlPerson* pPassive = &pHandleSkillEffectInfo->PassivePerson();
  // The record itself: for a party member the raise outlasts the battle.
  Raise(*pPassive->GetDataPerson(), *pSkillEffect);
  // A failed update is only reported; the effect still counts as a hit.
  XC_FAILED_REPORT(pPassive->Update());
  pHandleSkillEffectInfo->SetHit();
  return S_OK;
}
