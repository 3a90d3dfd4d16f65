/*
 * Computes the HP, SP and morale amounts of an effect for one passive person and writes them both
 * into the person's gauges and into the result record. A table of member pointers maps each gauge
 * index to the person's change method and to the record's flag and total, so Resist, GiveTo and
 * ChangeGauge treat all three gauges the same way.
 */
#include "Code/Battle/BattleWork/HandleSkillEffect/XS_SkillEffectAmount.h"

#include "Code/Battle/BattleScript/XC_BattleResultInfo.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/Data/SkillEffect/XC_SkillEffect.h"

namespace {

// A fixed value, then shares of the passive person's current and maximum HP (for the SP amount
// too) and of the active person's intelligence.
int32_t Amount(int32_t nFixed, int32_t nCurrentShare, int32_t nMaxShare, int32_t nIntelligenceShare,
               const XC_ControlPerson& Active, const XC_ControlPerson& Passive) {
  // Each share is a percent, truncated separately: fixed 10, current share 20 of 50 HP and max
  // share 10 of 80 HP give 10 + 10 + 8 = 28.
  return nFixed + static_cast<int32_t>(Passive.GetHPFloat() * nCurrentShare / 100) +
         static_cast<int32_t>(Passive.GetMaxHPFloat() * nMaxShare / 100) +
         Active.GetIntelligence() * nIntelligenceShare / 100;
}

// How each gauge is changed and where a record carries it.
struct XS_Gauge {
  int32_t (XC_ControlPerson::*pChange)(int32_t);
  BOOL XS_BattleResultPerson::*pbHaveChange;
  int32_t XS_BattleResultPerson::*pnChange;
};
// Rows follow XE_Gauge, since they are indexed by its values.
constexpr XS_Gauge kGauges[XS_SkillEffectAmount::Gauge_Count] = {
    {&XC_ControlPerson::ChangeHP, &XS_BattleResultPerson::bHaveHpChange, &XS_BattleResultPerson::nHpChange},
    {&XC_ControlPerson::ChangeSP, &XS_BattleResultPerson::bHaveSpChange, &XS_BattleResultPerson::nSpChange},
    {&XC_ControlPerson::ChangeMorale, &XS_BattleResultPerson::bHaveMoraleChange,
     &XS_BattleResultPerson::nMoraleChange}};

}  // namespace

XS_SkillEffectAmount::XS_SkillEffectAmount(const XS_RecoverAmount& Amounts, const XC_ControlPerson& Active,
                                           const XC_ControlPerson& Passive)
    : nAmount{Amount(Amounts.nHP1, Amounts.nHP2, Amounts.nHP3, Amounts.nHP4, Active, Passive),
              Amount(Amounts.nSP1, Amounts.nSP2, Amounts.nSP3, Amounts.nSP4, Active, Passive), Amounts.nMOR} {}

void XS_SkillEffectAmount::Resist(int32_t nAntibody) {
  // Integer percent, truncated: antibody 25 on 30 gives 75 * 30 / 100 = 22; antibody 100 gives 0.
  for (int32_t& nValue : nAmount) nValue = (100 - nAntibody) * nValue / 100;
}

void XS_SkillEffectAmount::GiveTo(XC_ControlPerson& Person, XS_BattleResultPerson& Record) const {
  for (int32_t eGauge = 0; eGauge < Gauge_Count; ++eGauge) {
    if (nAmount[eGauge] != 0) ChangeGauge(eGauge, nAmount[eGauge], Person, Record);
  }
}

int32_t XS_SkillEffectAmount::ChangeGauge(int32_t eGauge, int32_t nDelta, XC_ControlPerson& Person,
                                          XS_BattleResultPerson& Record) {
  const XS_Gauge& Gauge = kGauges[eGauge];
  Record.*Gauge.pbHaveChange = 1;
  // The record adds to what earlier effects stored there, while the return value is whatever the
  // person's change method reports.
  Record.*Gauge.pnChange += nDelta;
  return (Person.*Gauge.pChange)(nDelta);
}
