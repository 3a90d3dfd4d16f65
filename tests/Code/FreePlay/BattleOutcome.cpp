/*
 * Reads the battle procedure's win condition and walks the registered units for those it names
 * whose record lives. Whether any stand, set against whether the battle was counted won, decides
 * the single line returned. Missing globals or an empty condition yield no lines.
 */
#include "tests/Code/FreePlay/BattleOutcome.h"

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/GamePerson/XC_GamePersonManager.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/Data/XC_DataBattleProcedure.h"
#include "Code/Data/XC_DataPerson.h"
#include "GameProgram/Common/Com_Function.h"

namespace FreePlay {

namespace {

// The camp of the player's side.
constexpr int32_t kPlayersCamp = 0;
// The conditions' words: every unit of the other side, or the units of the name that follows.
constexpr const char* kEveryEnemy = "擊倒所有敵人";
constexpr const char* kDefeat = "擊倒";

std::string UnitName(XC_GamePerson* pUnit) {
  const XC_DataPerson* pRecord = pUnit->GetControlPerson()->GetDataPerson();
  return pRecord && pRecord->strName.GetString() ? pRecord->strName.GetString() : "";
}

}  // namespace

std::vector<std::string> BattleOutcomeFaults(bool bWon) {
  if (!g_pDataBattleProcedure || !g_pPersonManager) return {};
  const char* szCondition = g_pDataBattleProcedure->strWinCondition.GetString();
  const std::string strCondition = szCondition ? szCondition : "";
  if (strCondition.empty()) return {};
  const bool bEveryEnemy = strCondition == kEveryEnemy;
  // rfind at position 0 matches only at the start, so this is a prefix test. A condition that
  // neither equals kEveryEnemy nor begins with kDefeat is reported as unreadable.
  if (!bEveryEnemy && strCondition.rfind(kDefeat, 0) != 0)
    return {"the battle's win condition \"" + strCondition + "\" names no unit this check can tell"};
  // The name is the rest of the condition after the prefix, cut at the prefix's byte length.
  const std::string strName = bEveryEnemy ? "" : strCondition.substr(std::string(kDefeat).size());
  std::vector<std::string> Standing;
  for (XC_GamePerson* pUnit = nullptr; g_pPersonManager->GetNextPerson(pUnit, &pUnit);) {
    const bool bNamed = bEveryEnemy ? !IsSameCamp(pUnit->GetCamp(), kPlayersCamp) : UnitName(pUnit) == strName;
    if (bNamed && pUnit->GetControlPerson()->GetLifeState() == DF_LifeState_Live)
      Standing.push_back(
          Com_FormatString("unit %d (%s)", static_cast<int>(pUnit->GetPersonID()), UnitName(pUnit).c_str()));
  }
  // Only the first standing unit is quoted in the line.
  if (bWon && !Standing.empty())
    return {"a battle counted won leaves " + Standing.front() + " standing, which its win condition \"" + strCondition +
            "\" names"};
  if (!bWon && Standing.empty())
    return {"a battle counted lost leaves no unit standing that its win condition \"" + strCondition +
            "\" names: a battle won is counted lost"};
  return {};
}

}  // namespace FreePlay
