/*
 * Registers the battle functions as Lua globals. Those that take arguments check the count first,
 * and every failure is reported instead of raising a Lua error. Only the two team counts return a
 * value, one number. Battle starts reset the battle procedure record and switch the game
 * procedure. Unit functions use the data person registry and the unit registry, which exist only
 * during a battle, and address a unit by team id plus number.
 */
#include "Code/LuaScript/XC_RegisterScriptFunction_Battle.h"

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/GamePerson/XC_GamePersonManager.h"
#include "Code/Battle/XC_BattleProcedure.h"
#include "Code/Battle/XC_BattleSceneController.h"
#include "Code/Data/XC_DataBattleProcedure.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataSkillManager.h"
#include "Code/LuaScript/XC_LuaArguments.h"
#include "Code/LuaScript/XC_LuaState.h"
#include "Code/LuaScript/XC_RegisterScriptFunction_Data.h"
#include "Code/XC_Game.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/Strtok.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"

namespace {

// The battle record is emptied for the battle that the procedure then builds from the event script.
int StartBattle(lua_State* L, const char* szFunction, const char* szCountMessage, LONG nProcedureID) {
  XC_String strFightScript;
  // Every exit gives the script no return value, and a failed count or text check leaves the
  // battle record untouched.
  if (!XC_LuaArguments(L).HasCount(1, szCountMessage)) return 0;
  if (!XC_LuaArguments(L).GetText(1, &strFightScript)) {
    XC_REPORT(Com_FormatString("%s error , strFightScript is not a text", szFunction));
    return 0;
  }
  if (!XC_ASSERT(g_pDataBattleProcedure)) return 0;
  // Restore runs before the fight script is stored, so the new text is not wiped. The procedure
  // change comes last and is skipped only when there is no game object.
  g_pDataBattleProcedure->Restore();
  g_pDataBattleProcedure->strFightScript = strFightScript.c_str();
  if (XC_ASSERT(g_pGame)) g_pGame->ChangeProcedure(nProcedureID);
  return 0;
}

int BattleStart(lua_State* L) { return StartBattle(L, "BattleStart", "BattleStart error , parameter != 1", GP_Battle); }

int DialogueBattlefield(lua_State* L) {
  return StartBattle(L, "DialogueBattlefield", "DialogueBattlefield error , parameter != 1", GP_DialogueBattle);
}

// Both registries exist only while a battle runs.
bool HasBattleRegistries() {
  // Both asserts are evaluated before they are combined, so each missing registry is reported even
  // when the other is missing too.
  const bool bData = XC_ASSERT(g_pDataPersonManager);
  const bool bUnits = XC_ASSERT(g_pPersonManager);
  return bData && bUnits;
}

// The record takes the field at a cell, facing a way, as a unit of the battle.
HRESULT Appear(XC_DataPerson* pDataPerson, int32_t nFloorID, int32_t nDirection) {
  // Work state 2 is the value CountTeam counts as on the field. Floor and direction are set before
  // the unit registry builds the unit from this record.
  pDataPerson->nWorkState = 2;
  pDataPerson->nFloorID = nFloorID;
  pDataPerson->nDirection = nDirection;
  return g_pPersonManager->AddPersonFromPersonData(pDataPerson);
}

int Battle_PersomAppear(lua_State* L) {
  if (!XC_LuaArguments(L).HasCount(4, "Battle_PersomAppear error , parameter != 4")) return 0;
  const XC_LuaArguments Args(L);
  XC_DataPerson* pDataPerson =
      HasBattleRegistries() ? g_pDataPersonManager->GetDataPerson(Args.GetLong(1), Args.GetLong(2)) : nullptr;
  if (pDataPerson == nullptr || Appear(pDataPerson, Args.GetLong(3), Args.GetLong(4)) != S_OK)
    XC_REPORT("Battle_PersomAppear error");
  return 0;
}

int Battle_CopyPersomAppear(lua_State* L) {
  if (!XC_LuaArguments(L).HasCount(8, "Battle_CopyPersomAppear error , parameter != 8")) return 0;
  const XC_LuaArguments Args(L);
  const int32_t nTeamID = Args.GetLong(3);
  const int32_t nTeamNumber = Args.GetLong(4);
  // Copies the record named by arguments 1 and 2 into the slot named by arguments 3 and 4, then
  // fetches that slot to level it and bring it onto the field.
  if (!HasBattleRegistries() ||
      g_pDataPersonManager->CopyDataPerson(Args.GetLong(1), Args.GetLong(2), nTeamID, nTeamNumber) != S_OK) {
    XC_REPORT("Battle_CopyPersomAppear error");
    return 0;
  }
  XC_DataPerson* pDataPerson = g_pDataPersonManager->GetDataPerson(nTeamID, nTeamNumber);
  if (pDataPerson == nullptr) {
    XC_REPORT("Battle_CopyPersomAppear error");
    return 0;
  }
  const int32_t nLevel = Args.GetLong(5);
  const BOOL bAutoPowerUp = Args.GetBool(6);
  // A failed level-up is only reported, and the appearance is still attempted.
  XC_FAILED_REPORT(pDataPerson->LevelUp( nLevel , bAutoPowerUp ));
  if (Appear(pDataPerson, Args.GetLong(7), Args.GetLong(8)) != S_OK) XC_REPORT("Battle_CopyPersomAppear error");
  return 0;
}

int Battle_Victory(lua_State*) {
  // Posted rather than sent, so the window handles the battle's end after this script call has
  // returned.
  if (XC_ASSERT(g_pVar)) PostMessageA(g_pVar->g_hWnd, WM_BATTLE_VICTORY, 0, 0);
  return 0;
}

int Battle_Defeat(lua_State*) {
  if (XC_ASSERT(g_pVar)) PostMessageA(g_pVar->g_hWnd, WM_BATTLE_DEFEAT, 0, 0);
  return 0;
}

// The members of a team on the field, or only the living ones; a script learns 0 outside a battle.
int CountTeam(lua_State* L, const char* szCountMessage, const char* szError, bool bLiveOnly) {
  if (!XC_LuaArguments(L).HasCount(1, szCountMessage)) return 0;
  const XC_DataPersonTeam* pTeam = nullptr;
  // Without both registries the team stays null, so the script gets 0 after the error report.
  if (g_pPersonManager && g_pDataPersonManager) pTeam = g_pDataPersonManager->GetTeam(XC_LuaArguments(L).GetLong(1));
  int32_t nCount = 0;
  if (pTeam == nullptr) {
    XC_REPORT(szError);
  } else {
    for (int32_t i = 0; i < pTeam->GetPersonCount(); ++i) {
      const XC_DataPerson* pPerson = pTeam->GetPerson(i);
      // With three members in work state 2, one of them with a life state other than 0, the plain
      // count gives 3 and the live count gives 2.
      if (pPerson->nWorkState == 2 && (!bLiveOnly || pPerson->nLifeState == 0)) ++nCount;
    }
  }
  lua_pushnumber(L, nCount);
  return 1;
}

int Battle_GetTeamPersonCount(lua_State* L) {
  return CountTeam(L, "Battle_GetTeamPersonCount error , parameter != 1", "Battle_GetTeamPersonCount error", false);
}

int Battle_GetTeamLivePersonCount(lua_State* L) {
  return CountTeam(L, "Battle_GetTeamLivePersonCount error , parameter != 1", "Battle_GetTeamLivePersonCount error",
                   true);
}

// The unit of the running battle with that team and number, or null.  A unit's id is its team id plus
// its number below 0x10000: any other pair would name another team's unit, or overflow.
XC_GamePerson* FindUnit(int32_t nTeamID, int32_t nTeamNumber) {
  // Team 0x30000 with number 5 gives id 0x30005. A team id of 0x30001 or a number of 0x10000 is
  // refused, since 0x30000 + 0x10000 would reach number 0 of team 0x40000.
  if (nTeamID < 0 || (nTeamID & 0xFFFF) != 0 || nTeamNumber < 0 || nTeamNumber > 0xFFFF) return nullptr;
  return g_pPersonManager->GetPerson(nTeamID + nTeamNumber);
}

int Battle_AddPersonState(lua_State* L) {
  if (!XC_LuaArguments(L).HasCount(3, "Battle_AddPersonState error , parameter != 3")) return 0;
  const XC_LuaArguments Args(L);
  XC_String strState;
  if (g_pPersonManager == nullptr || !Args.GetText(3, &strState)) {
    XC_REPORT("Battle_AddPersonState error");
    return 0;
  }
  const int32_t nTeamID = Args.GetLong(1);
  const int32_t nTeamNumber = Args.GetLong(2);
  XC_GamePerson* pPerson = FindUnit(nTeamID, nTeamNumber);
  if (pPerson == nullptr) {
    XC_REPORT(Com_FormatString("AddPersonState Error , can't find Person nTeamID = %d , nTeamNumber = %d ", nTeamID,
                               nTeamNumber));
    return 0;
  }
  // The dead keep the states they fell with.
  if (pPerson->GetLifeState() == 1) return 0;
  CStrtok StrtokObj;
  // A text that cannot be split is reported and adds no state. Otherwise "A;B" appends two states
  // to the record's list.
  if (FAILED(XC_FAILED_REPORT(StrtokObj.SetData( strState.c_str() , ";" )))) return 0;
  XC_DataPerson* pDataPerson = pPerson->GetControlPerson()->GetDataPerson();
  while (StrtokObj.HasToken()) pDataPerson->m_BattleStateList.emplace_back(StrtokObj.GetToken());
  // The unit rereads its states from the record only after the control person has been updated
  // from it.
  XC_FAILED_REPORT(pPerson->GetControlPerson()->Update());
  XC_FAILED_REPORT(pPerson->UpdatePersonStateFromData());
  return 0;
}

int Battle_GetSkill(lua_State* L) {
  if (!XC_LuaArguments(L).HasCount(3, "Battle_GetSkill error , parameter != 3")) return 0;
  const XC_LuaArguments Args(L);
  const int32_t nSkillID = Args.GetLong(3);
  // The skill is checked before the unit, so an unknown skill id is reported even outside a
  // battle.
  XC_DataSkill* pDataSkillObj = g_pDataSkillManager ? g_pDataSkillManager->GetSkillUseID(nSkillID) : nullptr;
  if (pDataSkillObj == nullptr) {
    XC_REPORT(Com_FormatString("Battle_GetSkill error , no skill %d", nSkillID));
    return 0;
  }
  // Outside a battle, a known skill ends the call here without a report.
  if (g_pPersonManager == nullptr) return 0;
  XC_GamePerson* pPerson = FindUnit(Args.GetLong(1), Args.GetLong(2));
  if (pPerson == nullptr) {
    XC_REPORT("Battle_GetSkill error");
    return 0;
  }
  // When XC_LearnSkill returns false, the scene's skill-get script does not run.
  if (!XC_LearnSkill(pPerson->GetControlPerson()->GetDataPerson()->SkillList, nSkillID)) return 0;
  if (XC_ASSERT(g_pBattleSceneController))
    XC_FAILED_REPORT(g_pBattleSceneController->ExecutePersonGetSkillScript( pPerson , pDataSkillObj->strName.GetString() ));
  return 0;
}

// The table has no terminating entry because it is walked by its array size, not up to a null
// name.
const luaL_reg g_BattleFunctions[] = {
    {"BattleStart", BattleStart},
    {"DialogueBattlefield", DialogueBattlefield},
    {"Battle_PersomAppear", Battle_PersomAppear},
    {"Battle_CopyPersomAppear", Battle_CopyPersomAppear},
    {"Battle_Victory", Battle_Victory},
    {"Battle_Defeat", Battle_Defeat},
    {"Battle_GetTeamPersonCount", Battle_GetTeamPersonCount},
    {"Battle_GetTeamLivePersonCount", Battle_GetTeamLivePersonCount},
    {"Battle_AddPersonState", Battle_AddPersonState},
    {"Battle_GetSkill", Battle_GetSkill},
};

}  // namespace

HRESULT XC_RegisterScriptFunction_Battle(XC_LuaState* pLua) {
  if (!XC_ASSERT(pLua)) return E_FAIL;
  // Globals are set raw by name, so a second call binds the same functions over the first. A
  // failed push is ignored, and the result is still S_OK.
  for (const luaL_reg& Function : g_BattleFunctions) pLua->PushFunction(Function.name, Function.func);
  return S_OK;
}
