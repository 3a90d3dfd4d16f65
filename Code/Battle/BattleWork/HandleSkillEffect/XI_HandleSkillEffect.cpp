/*
 * Keeps the registry that maps an effect kind to its handler. Beside it are the rules every
 * handler shares for chance, weakness, experience, the sure preview and leaving the field.
 */
#include "Code/Battle/BattleWork/HandleSkillEffect/XI_HandleSkillEffect.h"

#include <map>

#include "Code/ControlData/XC_ControlPerson.h"
#include "GameProgram/Common/Com_Function.h"

namespace {

// Weakened means an HP rate at or below 0.3, for example 30 HP of 100.
constexpr double kWeakenedRate = 0.3;

// Built on first use, so that handlers built before the entry function may be registered at any time.
std::map<DWORD, XI_HandleSkillEffect*>& Registry() {
  static std::map<DWORD, XI_HandleSkillEffect*> s_Registry;
  return s_Registry;
}

}  // namespace

bool XI_HandleSkillEffect::IsRegistryEmpty() { return Registry().empty(); }

void XI_HandleSkillEffect::Register(DWORD dwKind, XI_HandleSkillEffect* pHandleSkillEffectObj) {
  // Registering a kind a second time replaces the earlier handler.
  Registry()[dwKind] = pHandleSkillEffectObj;
}

XI_HandleSkillEffect* XI_HandleSkillEffect::Find(DWORD dwKind) {
  const auto it = Registry().find(dwKind);
  // An unregistered kind gives nullptr.
  return it == Registry().end() ? nullptr : it->second;
}

bool XI_HandleSkillEffect::DrawChance(int32_t nChance) { return Com_RandInt(1, 100) <= nChance; }

bool XI_HandleSkillEffect::IsWeakened(const XC_ControlPerson& Person) { return Person.GetHPRate() <= kWeakenedRate; }

int32_t XI_HandleSkillEffect::DamageExp(const XC_ControlPerson& Active, const XC_ControlPerson& Passive,
                                        int32_t nLost) {
  // A person without maximum HP has no share to pay experience for.
  if (Passive.GetMaxHP() <= 0) return 0;
  // Each level the passive person has over the active one adds 10%. A gap of 10 or more below the
  // active person's level brings the factor to zero or less, and so pays nothing.
  const double fLevelFactor = 1 + (Passive.GetLevel() - Active.GetLevel()) * 0.1;
  // Example: legacy exp 500, level factor 1.2, 40 HP lost of 200 gives 500 * 1.2 * 40 / 200 / 5 =
  // 24.
  const double fExp = Passive.GetLegacyExp() * fLevelFactor * nLost / Passive.GetMaxHP() / 5.0;
  // Truncated toward zero, and never negative.
  return fExp > 0 ? static_cast<int32_t>(fExp) : 0;
}

void XI_HandleSkillEffect::SurePreview(int32_t& rnHitRate, BOOL& rbHaveHpChange) {
  rnHitRate = 100;
  rbHaveHpChange = 0;
}

void XI_HandleSkillEffect::TakeOffField(XC_ControlPerson& Person) {
  Person.SetHP(0);
  Person.SetLifeState(DF_LifeState_Die);
  // The same three steps end Catch, Change and Summon, so each of them leaves the person with 0
  // HP, dead and with no die time.
  Person.SetDieTime(0);
}
