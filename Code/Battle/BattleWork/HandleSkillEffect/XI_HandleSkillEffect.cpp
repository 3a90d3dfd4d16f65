#include "Code/Battle/BattleWork/HandleSkillEffect/XI_HandleSkillEffect.h"

#include <map>

namespace {

// Built on first use, so that handlers built before the entry function may be registered at any time.
std::map<DWORD, XI_HandleSkillEffect*>& Registry() {
  static std::map<DWORD, XI_HandleSkillEffect*> s_Registry;
  return s_Registry;
}

}  // namespace

bool XI_HandleSkillEffect::IsRegistryEmpty() { return Registry().empty(); }

void XI_HandleSkillEffect::Register(DWORD dwKind, XI_HandleSkillEffect* pHandleSkillEffectObj) {
  Registry()[dwKind] = pHandleSkillEffectObj;
}

XI_HandleSkillEffect* XI_HandleSkillEffect::Find(DWORD dwKind) {
  const auto it = Registry().find(dwKind);
  return it == Registry().end() ? nullptr : it->second;
}
