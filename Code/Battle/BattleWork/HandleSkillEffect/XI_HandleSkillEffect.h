// One handler per skill-effect kind: previews an effect against one passive person and applies
// it.  The handlers are stateless objects built before the entry function; the resolver finds
// them through a registry keyed by the effect kind.
#pragma once

#include <cstdint>

#include "Code/Data/SkillEffect/XC_SkillEffect.h"
#include "Platform/Win32/Windows.h"

class XC_ControlPerson;
struct XS_HandleSkillEffectInfo;

class XI_HandleSkillEffect {
public:
  XI_HandleSkillEffect() = default;
  XI_HandleSkillEffect(const XI_HandleSkillEffect&) = delete;
  XI_HandleSkillEffect& operator=(const XI_HandleSkillEffect&) = delete;
  virtual ~XI_HandleSkillEffect() = default;

  // Changes nothing and draws nothing.  The hit rate is in percent and may leave 0 to 100.
  virtual HRESULT ComputeHitRateHpChange(const XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                                         const XI_SkillEffect* pSkillEffectObj, int32_t& rnHitRate,
                                         BOOL& rbHaveHpChange, int32_t& rnHpChange) = 0;
  // Applies the effect to the passive person of the info on behalf of the active person.
  virtual HRESULT HandleSkillEffect(XS_HandleSkillEffectInfo* pHandleSkillEffectInfo,
                                    const XI_SkillEffect* pSkillEffectObj) = 0;

  // The registry: it does not own the handlers and is only read once it is filled.
  static bool IsRegistryEmpty();
  static void Register(DWORD dwKind, XI_HandleSkillEffect* pHandleSkillEffectObj);
  // Null for a kind without a handler.
  static XI_HandleSkillEffect* Find(DWORD dwKind);

protected:
  // A roll of 1 to 100 against a chance in percent: 100 or more always wins, 0 or less never.
  static bool DrawChance(int32_t nChance);
  // At 30 percent of its HP or less a person can be changed or caught.
  static bool IsWeakened(const XC_ControlPerson& Person);
  // Experience for taking nLost HP from the passive person, a share of its legacy experience.
  static int32_t DamageExp(const XC_ControlPerson& Active, const XC_ControlPerson& Passive, int32_t nLost);
  // The preview of a sure effect that shows no HP change; the change itself is left alone.
  static void SurePreview(int32_t& rnHitRate, BOOL& rbHaveHpChange);
  // The person leaves the field at once: no HP, dead, no body.
  static void TakeOffField(XC_ControlPerson& Person);
};
