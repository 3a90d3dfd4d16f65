// The HP, SP and morale amounts of a Hurt, Cure or Purify effect against one passive person:
// fixed values, shares of the passive person's current and maximum HP and a share of the active
// person's intelligence.
#pragma once

#include <cstdint>

struct XS_BattleResultPerson;
struct XS_RecoverAmount;
class XC_ControlPerson;

struct XS_SkillEffectAmount {
  enum XE_Gauge : int32_t { Gauge_HP, Gauge_SP, Gauge_Morale, Gauge_Count };

  XS_SkillEffectAmount(const XS_RecoverAmount& Amounts, const XC_ControlPerson& Active,
                       const XC_ControlPerson& Passive);

  // Each amount lowered by a resistance in percent.
  void Resist(int32_t nAntibody);
  // Every amount that is not 0 goes to the person; the record carries the amounts asked for.
  void GiveTo(XC_ControlPerson& Person, XS_BattleResultPerson& Record) const;

  // Changes one gauge of the person by nDelta, which the record carries; the change actually made.
  static int32_t ChangeGauge(int32_t eGauge, int32_t nDelta, XC_ControlPerson& Person, XS_BattleResultPerson& Record);

  int32_t nAmount[Gauge_Count] = {};
};
