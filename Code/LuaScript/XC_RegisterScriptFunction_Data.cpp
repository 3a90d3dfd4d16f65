/*
 * Binds the game's data records into Lua. XC_RegisterScriptFunction_Data pushes the five single
 * records as objects and each entry of g_DataFunctions as a global function of one state. The Get
 * functions check their arguments and that the asked record exists now. BindRecord then sets a
 * global in the running script (g_pActiveScriptObj) to an XC_LuaType_AccessData, which looks the
 * record up again through a lambda at each use; the script gets true or false. The other functions
 * act at once on persons, teams and the party's warehouses through the global managers, and push
 * nothing except the team levels, which push a number.
 */
#include "Code/LuaScript/XC_RegisterScriptFunction_Data.h"

#include <utility>

#include "Code/Data/FC_DataFavorTalk.h"
#include "Code/Data/XC_DataBattleProcedure.h"
#include "Code/Data/XC_DataCity.h"
#include "Code/Data/XC_DataCommon.h"
#include "Code/Data/XC_DataContainerThing.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataMap.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataShopManager.h"
#include "Code/Data/XC_DataSkillManager.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/LuaScript/XC_LuaArguments.h"
#include "Code/LuaScript/XC_LuaScript.h"
#include "Code/LuaScript/XC_LuaState.h"
#include "Code/LuaScript/XC_LuaType_AccessData.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/Strtok.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

// Each binding returns the count of values it leaves on the Lua stack; this helper and PushNumber
// leave one.
int PushBoolean(lua_State* L, bool bValue) {
  lua_pushboolean(L, bValue ? 1 : 0);
  return 1;
}

int PushNumber(lua_State* L, int32_t nValue) {
  lua_pushnumber(L, nValue);
  return 1;
}

// A report carrying the Lua name of the function whose text argument was not a text.
void ReportNotText(const char* szFunction, const char* szArgument) {
  XC_REPORT(Com_FormatString("%s error , %s is not a text", szFunction, szArgument));
}

// What a binding function checks before it looks a record up: its count, a running script (the
// global goes into that script's state) and a name for the global, always its last argument.
bool CanBind(lua_State* L, int nCount, const char* szCountMessage, const char* szFunction, XC_String* pstrObjName) {
  const XC_LuaArguments Args(L);
  // The count is checked first, so GetText below never reads past the last argument; for
  // GetDataPerson nCount is 3 and the name is argument 3.
  if (Args.GetCount() != nCount) {
    XC_REPORT(szCountMessage);
    return false;
  }
  // Without a running script there is no state to set the global in, and the caller pushes false.
  if (!XC_ASSERT(g_pActiveScriptObj)) return false;
  if (Args.GetText(nCount, pstrObjName)) return true;
  ReportNotText(szFunction, "strObjName");
  return false;
}

// The record found now bound as the global strObjName in the state of the running script; the
// global looks it up again at each use, since the script may keep it longer than the record lives.
int BindRecord(lua_State* L, XC_LuaType_AccessData::XF_FindRecord FindRecord, const char* szSetDataStatement,
               const XC_String& strObjName) {
  // FindRecord is called once here, only to choose: a found record gets the finder kept for later
  // look-ups, and none gets an object without a record. Either way the global is set and the
  // script gets true; a failed setter or SetGlobal is reported, not returned.
  XC_LuaType_AccessData* pAccessDataObj = new XC_LuaType_AccessData;
  const HRESULT hr = FindRecord() ? pAccessDataObj->SetRecordFinder(std::move(FindRecord))
                                  : pAccessDataObj->SetDataObj(nullptr);
  if (FAILED(hr))
    XC_REPORT(Com_FormatString("( %s ) failed , hr = %x ", szSetDataStatement, static_cast<unsigned int>(hr)));
  XC_FAILED_REPORT(g_pActiveScriptObj->SetGlobal( strObjName.c_str() , pAccessDataObj ));
  return PushBoolean(L, true);
}

// The person of a team and number now, unreported when there is none.
XC_DataBase* PersonNow(int32_t nTeamID, int32_t nTeamNumber) {
  // Unlike FindPerson this stays silent, since it runs inside the finder at each later use, where
  // a missing person is an answer rather than a script error.
  XC_DataPersonTeam* pTeam = g_pDataPersonManager ? g_pDataPersonManager->GetTeam(nTeamID) : nullptr;
  return pTeam ? pTeam->FindPersonUseID(nTeamNumber) : nullptr;
}

// A person by team and number; a missing team or number is reported with its own message.
XC_DataPerson* FindPerson(int32_t nTeamID, int32_t nTeamNumber, const char* szNoTeam, const char* szNoPerson) {
  // Only the first missing level is reported: a missing team stops before the number is tried.
  if (!XC_ASSERT(g_pDataPersonManager)) return nullptr;
  XC_DataPersonTeam* pTeam = g_pDataPersonManager->GetTeam(nTeamID);
  if (pTeam == nullptr) {
    XC_REPORT(szNoTeam);
    return nullptr;
  }
  XC_DataPerson* pDataPerson = pTeam->FindPersonUseID(nTeamNumber);
  if (pDataPerson == nullptr) XC_REPORT(szNoPerson);
  return pDataPerson;
}

XC_DataPersonTeam* FindTeam(int32_t nTeamID, const char* szNoTeam) {
  // When the manager assertion fails, pTeam is null, so szNoTeam is reported as well.
  XC_DataPersonTeam* pTeam = XC_ASSERT(g_pDataPersonManager) ? g_pDataPersonManager->GetTeam(nTeamID) : nullptr;
  if (pTeam == nullptr) XC_REPORT(szNoTeam);
  return pTeam;
}

// Scripts name the kinds in full; the tables' short keywords ("ER") are read as well.
const char* const g_ThingKindNames[] = {"Weapon",     "Armor", "CrystalRed", "CrystalBlue", "EmblemRed", "EmblemGreen",
                                        "EmblemBlue", "Title", "CookBook",   "Item",        "Bait",      "KeyItem"};

// Full names are tried first, then DataCom_GetThingKind for the table keywords. Entry nThingKind -
// 1 of g_ThingKindNames must name kind nThingKind, so the array follows the TK order from
// TK_Weapon.
int32_t ThingKindOf(const XC_String& strThingKind) {
  for (int32_t nThingKind = TK_Weapon; nThingKind <= TK_Max; ++nThingKind) {
    if (strThingKind == g_ThingKindNames[nThingKind - 1]) return nThingKind;
  }
  return DataCom_GetThingKind(strThingKind.c_str());
}

// The party's warehouse of a thing-kind keyword; null (reported by the look-ups) for an unknown kind.
XC_DataWarehouseBase* FindWarehouse(lua_State* L, const char* szFunction) {
  XC_String strThingKind;
  // The kind is always argument 1; the callers check the count before calling.
  if (!XC_LuaArguments(L).GetText(1, &strThingKind)) {
    ReportNotText(szFunction, "strThingKind");
    return nullptr;
  }
  if (!XC_ASSERT(g_pDataWarehouseManager)) return nullptr;
  const int32_t nThingKind = ThingKindOf(strThingKind);
  return nThingKind == TK_None ? nullptr : g_pDataWarehouseManager->GetWarehouse(nThingKind);
}

// Script form GetDataPerson(nTeamID, nTeamNumber, strObjName): it gives true once the global is
// bound, and false with a report when the count, name, team or number is wrong.
int GetDataPerson(lua_State* L) {
  XC_String strObjName;
  if (!CanBind(L, 3, "GetDataPerson error , parameter != 3", "GetDataPerson", &strObjName))
    return PushBoolean(L, false);
  const XC_LuaArguments Args(L);
  const int32_t nTeamID = Args.GetLong(1);
  const int32_t nTeamNumber = Args.GetLong(2);
  // The person is looked up here with reports; the finder bound below uses the quiet PersonNow and
  // captures the two numbers by value, so it outlives this call.
  if (FindPerson(nTeamID, nTeamNumber, "GetDataPerson error , check nTeamID", "GetDataPerson error , check nTeamNumber") ==
      nullptr)
    return PushBoolean(L, false);
  return BindRecord(L, [=] { return PersonNow(nTeamID, nTeamNumber); }, "pAccessDataObj->SetDataObj( pDataPerson )",
                    strObjName);
}

// Script form GetDataPlace(nID, strObjName); GetDataSite and GetDataFavorMember take the same form
// against their own manager.
int GetDataPlace(lua_State* L) {
  XC_String strObjName;
  if (!CanBind(L, 2, "GetDataPlace error , parameter != 2", "GetDataPlace", &strObjName)) return PushBoolean(L, false);
  if (!XC_ASSERT(g_pDataMap)) return PushBoolean(L, false);
  const int32_t nID = XC_LuaArguments(L).GetLong(1);
  if (g_pDataMap->GetPlaceUseID(nID) == nullptr) {
    XC_REPORT("GetDataPlace error");
    return PushBoolean(L, false);
  }
  // The lambda checks g_pDataMap again, since it may run after the map is gone.
  return BindRecord(
      L, [nID]() -> XC_DataBase* { return g_pDataMap ? g_pDataMap->GetPlaceUseID(nID) : nullptr; },
      "pAccessDataObj->SetDataObj( pDataPlace )", strObjName);
}

int GetDataSite(lua_State* L) {
  XC_String strObjName;
  if (!CanBind(L, 2, "GetDataSite error , parameter != 2", "GetDataSite", &strObjName)) return PushBoolean(L, false);
  if (!XC_ASSERT(g_pDataCity)) return PushBoolean(L, false);
  const int32_t nID = XC_LuaArguments(L).GetLong(1);
  if (g_pDataCity->GetSiteUseID(nID) == nullptr) {
    XC_REPORT("GetDataSite error");
    return PushBoolean(L, false);
  }
  return BindRecord(
      L, [nID]() -> XC_DataBase* { return g_pDataCity ? g_pDataCity->GetSiteUseID(nID) : nullptr; },
      "pAccessDataObj->SetDataObj( pDataSite )", strObjName);
}

struct XS_ShopKind {
  const char* szKind;
  XC_DataBase* (*pGetShop)(XC_DataShopManager* pManager, int32_t nShopID);
};

// Compared exactly: the kinds are written as here.
const XS_ShopKind g_ShopKinds[] = {
    {"CrystalShop", [](XC_DataShopManager* p, int32_t n) -> XC_DataBase* { return p->GetCrystalShopUseID(n); }},
    {"EmblemShop", [](XC_DataShopManager* p, int32_t n) -> XC_DataBase* { return p->GetEmblemShopUseID(n); }},
    {"ItemShop", [](XC_DataShopManager* p, int32_t n) -> XC_DataBase* { return p->GetItemShopUseID(n); }},
    {"BaitShop", [](XC_DataShopManager* p, int32_t n) -> XC_DataBase* { return p->GetBaitShopUseID(n); }},
    {"CookShop", [](XC_DataShopManager* p, int32_t n) -> XC_DataBase* { return p->GetCookShopUseID(n); }},
    {"MonsterShop", [](XC_DataShopManager* p, int32_t n) -> XC_DataBase* { return p->GetMonsterShopUseID(n); }},
    {"Consulate", [](XC_DataShopManager* p, int32_t n) -> XC_DataBase* { return p->GetConsulateUseID(n); }},
};

// Script form GetDataShop(strShopKind, nID, strObjName). Unlike the place and site functions, the
// shop is not looked up first: an ID with no shop is bound by BindRecord as an object without a
// record, and the script still gets true.
int GetDataShop(lua_State* L) {
  XC_String strObjName;
  if (!CanBind(L, 3, "GetDataShop error , parameter != 3", "GetDataShop", &strObjName)) return PushBoolean(L, false);
  const XC_LuaArguments Args(L);
  XC_String strShopKind;
  if (!Args.GetText(1, &strShopKind)) {
    ReportNotText("GetDataShop", "strShopKind");
    return PushBoolean(L, false);
  }
  if (!XC_ASSERT(g_pDataShopManager)) return PushBoolean(L, false);
  // A linear search whose first match binds and returns, so the report below is reached only for
  // an unmatched kind, such as "crystalshop" written in lower case.
  for (const XS_ShopKind& Kind : g_ShopKinds) {
    if (strShopKind != Kind.szKind) continue;
    const int32_t nID = Args.GetLong(2);
    // The function pointer is copied into a local so the lambda can capture it by value.
    const auto pGetShop = Kind.pGetShop;
    return BindRecord(
        L, [nID, pGetShop] { return g_pDataShopManager ? pGetShop(g_pDataShopManager, nID) : nullptr; },
        "pAccessDataObj->SetDataObj( pDataObj )", strObjName);
  }
  const char* szMessage = Com_FormatString("GetDataShop error , strShopKind = %s", strShopKind.c_str());
  // A plain message is used when formatting yields null.
  XC_REPORT(szMessage ? szMessage : "GetDataShop error");
  return PushBoolean(L, false);
}

int GetDataFavorMember(lua_State* L) {
  XC_String strObjName;
  if (!CanBind(L, 2, "GetDataMember error , parameter != 2", "GetDataFavorMember", &strObjName))
    return PushBoolean(L, false);
  if (!XC_ASSERT(g_pDataFavorTalk)) return PushBoolean(L, false);
  const int32_t nID = XC_LuaArguments(L).GetLong(1);
  if (g_pDataFavorTalk->GetMemberUseID(nID) == nullptr) {
    XC_REPORT("GetDataMember error");
    return PushBoolean(L, false);
  }
  return BindRecord(
      L, [nID]() -> XC_DataBase* { return g_pDataFavorTalk ? g_pDataFavorTalk->GetMemberUseID(nID) : nullptr; },
      "pAccessDataObj->SetDataObj( pDataMember )", strObjName);
}

// The four numbers are passed in order to the manager. Like each action here, this pushes no
// value, so on failure the script sees nothing beyond the report.
int CopyDataPerson(lua_State* L) {
  const XC_LuaArguments Args(L);
  if (Args.GetCount() != 4) {
    XC_REPORT("CopyDataPerson error , parameter != 4");
    return 0;
  }
  if (!XC_ASSERT(g_pDataPersonManager)) return 0;
  if (FAILED(g_pDataPersonManager->CopyDataPerson(Args.GetLong(1), Args.GetLong(2), Args.GetLong(3), Args.GetLong(4))))
    XC_REPORT("CopyDataPerson error");
  return 0;
}

int CopyDataPersonEX(lua_State* L) {
  const XC_LuaArguments Args(L);
  if (Args.GetCount() != 8) {
    XC_REPORT("CopyDataPersonEX error , parameter != 8");
    return 0;
  }
  if (!XC_ASSERT(g_pDataPersonManager)) return 0;
  // Argument 6 is read as a boolean, the other seven as numbers.
  const HRESULT hr =
      g_pDataPersonManager->CopyDataPersonEX(Args.GetLong(1), Args.GetLong(2), Args.GetLong(3), Args.GetLong(4),
                                             Args.GetLong(5), Args.GetBool(6), Args.GetLong(7), Args.GetLong(8));
  if (FAILED(hr)) XC_REPORT("CopyDataPersonEX error");
  return 0;
}

int DataPersonLevelUp(lua_State* L) {
  const XC_LuaArguments Args(L);
  if (Args.GetCount() != 4) {
    XC_REPORT("DataPersonLevelUp error , parameter != 4");
    return 0;
  }
  XC_DataPerson* pDataPerson =
      FindPerson(Args.GetLong(1), Args.GetLong(2), "DataPersonLevelUp error", "DataPersonLevelUp error");
  if (pDataPerson == nullptr) return 0;
  const int32_t nLevel = Args.GetLong(3);
  const BOOL bAutoPowerUp = Args.GetBool(4);
  XC_FAILED_REPORT(pDataPerson->LevelUp( nLevel , bAutoPowerUp ));
  return 0;
}

int DataPersonLearnSkill(lua_State* L) {
  const XC_LuaArguments Args(L);
  if (Args.GetCount() != 3) {
    XC_REPORT("DataPersonLearnSkill error , parameter != 3");
    return 0;
  }
  // The skill is checked before the person, so an unknown skill is reported even when the person
  // is missing too.
  const int32_t nSkillID = Args.GetLong(3);
  if (g_pDataSkillManager == nullptr || g_pDataSkillManager->GetSkillUseID(nSkillID) == nullptr) {
    XC_REPORT("DataPersonLearnSkill error");
    return 0;
  }
  XC_DataPerson* pDataPerson =
      FindPerson(Args.GetLong(1), Args.GetLong(2), "DataPersonLearnSkill error", "DataPersonLearnSkill error");
  // The result of XC_LearnSkill is dropped: a skill already learned is left as it is, without a
  // report.
  if (pDataPerson) XC_LearnSkill(pDataPerson->SkillList, nSkillID);
  return 0;
}

// A level of a team, or 1 when the team cannot be read.
int PushTeamLevel(lua_State* L, const char* szCountMessage, const char* szNoTeam,
                  int32_t (XC_DataPersonTeam::*pGetLevel)() const) {
  // It pushes 1 on each failure, so a script always gets a number it can compare.
  const XC_LuaArguments Args(L);
  if (Args.GetCount() != 1) {
    XC_REPORT(szCountMessage);
    return PushNumber(L, 1);
  }
  const XC_DataPersonTeam* pTeam = FindTeam(Args.GetLong(1), szNoTeam);
  // The level getter is called through the member pointer on the found team: GetTopLevel or
  // GetAverageLevel, as the caller passed.
  return PushNumber(L, pTeam ? (pTeam->*pGetLevel)() : 1);
}

int GetTeamTopLevel(lua_State* L) {
  return PushTeamLevel(L, "GetTeamTopLevel error , parameter != 1", "GetTeamTopLevel error , check nTeamID",
                       &XC_DataPersonTeam::GetTopLevel);
}

int GetTeamAverageLevel(lua_State* L) {
  return PushTeamLevel(L, "GetTeamAverageLevel error , parameter != 1", "GetTeamAverageLevel error , check nTeamID",
                       &XC_DataPersonTeam::GetAverageLevel);
}

// Script form AddPersonLegacyItem(nTeamID, nTeamNumber, strLegacyItem). The text is split at
// semicolons and each piece is appended to the person's LegacyItemList, so "a;b" adds two entries;
// entries already in the list stay.
int AddPersonLegacyItem(lua_State* L) {
  const XC_LuaArguments Args(L);
  if (Args.GetCount() != 3) {
    XC_REPORT("AddPersonLegacyItem error , parameter != 3");
    return 0;
  }
  XC_String strLegacyItem;
  if (!Args.GetText(3, &strLegacyItem)) {
    ReportNotText("AddPersonLegacyItem", "strLegacyItem");
    return 0;
  }
  // A missing manager returns quietly, with no assertion or report.
  if (g_pDataPersonManager == nullptr) return 0;
  const int32_t nTeamID = Args.GetLong(1);
  const int32_t nTeamNumber = Args.GetLong(2);
  XC_DataPerson* pDataPerson = g_pDataPersonManager->GetDataPerson(nTeamID, nTeamNumber);
  if (pDataPerson == nullptr) {
    XC_REPORT(Com_FormatString("AddPersonLegacyItem Error , can't find Person nTeamID = %d , nTeamNumber = %d ",
                               nTeamID, nTeamNumber));
    return 0;
  }
  CStrtok StrtokObj;
  // A text the tokenizer rejects is reported once, and nothing is appended.
  if (FAILED(XC_FAILED_REPORT(StrtokObj.SetData( strLegacyItem.c_str() , ";" )))) return 0;
  while (StrtokObj.HasToken()) pDataPerson->LegacyItemList.emplace_back(StrtokObj.GetToken());
  return 0;
}

// The party holds at most 99 of one thing: emblems beyond that are not made.
void AddEmblems(XC_DataWarehouseEmblem* pWarehouse, int32_t nID, int32_t nCount) {
  // An ID of -1 means no emblem; nothing is added and nothing is reported.
  if (nID == -1) return;
  // Worked example: with MaxCount - 3 already held and nCount 10, nRoom is 3, so the excess is
  // reported and 3 are added. With no room left, nRoom is 0 or less and the call ends after the
  // report.
  const int32_t nRoom = XC_DataContainerThing::MaxCount - pWarehouse->GetThingCount(nID);
  if (nCount > nRoom) {
    XC_REPORT(Com_FormatString("AddWarehouseThing error , nID = %d , nCount = %d , at most %d held", nID, nCount,
                               XC_DataContainerThing::MaxCount));
    if (nRoom <= 0) return;
    nCount = nRoom;
  }
  XC_FAILED_REPORT(pWarehouse->AddEmblem( nID , nCount ));
}

// Script form AddWarehouseThing(strThingKind, nID, nCount). The warehouse's dynamic type picks the
// path: plain things go straight to AddThing with no cap here, and emblems go through AddEmblems.
// A null warehouse matches neither cast, so nothing happens.
int AddWarehouseThing(lua_State* L) {
  const XC_LuaArguments Args(L);
  if (Args.GetCount() != 3) {
    XC_REPORT("AddThingToWarehouse error , parameter != 3");
    return 0;
  }
  XC_DataWarehouseBase* pWarehouse = FindWarehouse(L, "AddWarehouseThing");
  if (auto* pThings = dynamic_cast<XC_DataWarehouseThing*>(pWarehouse)) {
    pThings->AddThing(Args.GetLong(2), Args.GetLong(3));
  } else if (auto* pEmblems = dynamic_cast<XC_DataWarehouseEmblem*>(pWarehouse)) {
    AddEmblems(pEmblems, Args.GetLong(2), Args.GetLong(3));
  }
  return 0;
}

int RemoveWarehouseThing(lua_State* L) {
  const XC_LuaArguments Args(L);
  if (Args.GetCount() != 3) {
    XC_REPORT("RemoveWarehouseThing error , parameter != 3");
    return 0;
  }
  // Emblems differ one from another: a count of them names none in particular.
  auto* pThings = dynamic_cast<XC_DataWarehouseThing*>(FindWarehouse(L, "RemoveWarehouseThing"));
  // This is reached alike for an unknown kind and for an emblem warehouse, since both fail the
  // cast.
  if (pThings == nullptr) {
    XC_REPORT("RemoveWarehouseThing error");
    return 0;
  }
  pThings->DelThing(Args.GetLong(2), Args.GetLong(3));
  return 0;
}

// The crystals and emblems fitted on a person go back to the party's warehouses and the slots empty.
void ReturnSocketedThings(XC_DataPerson* pDataPerson) {
  // Crystals return one each by their ID; emblems return with their level and experience.
  XC_DataWarehouseManager* pWarehouses = g_pDataWarehouseManager;
  for (int32_t* pnCrystal : {&pDataPerson->nWeapon_Red, &pDataPerson->nArmor_Red})
    pWarehouses->GetCrystalRedWarehouse()->AddThing(*pnCrystal, 1);
  for (int32_t* pnCrystal : {&pDataPerson->nWeapon_Blue, &pDataPerson->nArmor_Blue})
    pWarehouses->GetCrystalBlueWarehouse()->AddThing(*pnCrystal, 1);
  const std::pair<EmblemInfo*, XC_DataWarehouseEmblem*> Emblems[] = {
      {&pDataPerson->EmblemRed, pWarehouses->GetEmblemRedWarehouse()},
      {&pDataPerson->EmblemGreen, pWarehouses->GetEmblemGreenWarehouse()},
      {&pDataPerson->EmblemBlue, pWarehouses->GetEmblemBlueWarehouse()},
  };
  for (const auto& [pEmblem, pWarehouse] : Emblems) pWarehouse->AddEmblem(pEmblem->nID, pEmblem->nLv, pEmblem->nExp);
  // The slots are emptied only after every value has been handed back; resetting them first would
  // return -1 instead of the fitted IDs.
  pDataPerson->nWeapon_Red = pDataPerson->nArmor_Red = pDataPerson->nWeapon_Blue = pDataPerson->nArmor_Blue = -1;
  // {-1, 0, 0} is the empty emblem slot, matching -1 for the crystal slots.
  for (const auto& Emblem : Emblems) *Emblem.first = EmblemInfo{-1, 0, 0};
}

int PersonLeaveTeam(lua_State* L) {
  const XC_LuaArguments Args(L);
  if (Args.GetCount() != 2) {
    XC_REPORT("GetDataPerson error , parameter != 2");
    return 0;
  }
  XC_ASSERT(g_pActiveScriptObj);
  XC_DataPerson* pDataPerson = FindPerson(Args.GetLong(1), Args.GetLong(2), "GetDataPerson error , check nTeamID",
                                          "GetDataPerson error , check nTeamNumber");
  // The warehouse manager must be present because ReturnSocketedThings dereferences it without a
  // check of its own.
  if (pDataPerson == nullptr || !XC_ASSERT(g_pDataWarehouseManager)) return 0;
  ReturnSocketedThings(pDataPerson);
  pDataPerson->nWorkState = 0;
  return 0;
}

// Each name is what scripts call; XC_RegisterScriptFunction_Data pushes the entries in this order.
const luaL_reg g_DataFunctions[] = {
    {"GetDataPerson", GetDataPerson},
    {"GetDataPlace", GetDataPlace},
    {"GetDataSite", GetDataSite},
    {"GetDataShop", GetDataShop},
    {"GetDataFavorMember", GetDataFavorMember},
    {"CopyDataPerson", CopyDataPerson},
    {"CopyDataPersonEX", CopyDataPersonEX},
    {"DataPersonLevelUp", DataPersonLevelUp},
    {"DataPersonLearnSkill", DataPersonLearnSkill},
    {"GetTeamTopLevel", GetTeamTopLevel},
    {"GetTeamAverageLevel", GetTeamAverageLevel},
    {"AddPersonLegacyItem", AddPersonLegacyItem},
    {"AddWarehouseThing", AddWarehouseThing},
    {"RemoveWarehouseThing", RemoveWarehouseThing},
    {"PersonLeaveTeam", PersonLeaveTeam},
};

// A state made before the records exist (one standing alone) gets an object without a record,
// which answers as such, rather than a report for each state.
void PushDataObject(XC_LuaState* pLua, const char* szName, XC_DataBase* pRecord) {
  XC_LuaType_AccessData* pAccessDataObj = new XC_LuaType_AccessData;
  if (pRecord) pAccessDataObj->SetDataObj(pRecord);
  pLua->PushLuaType(szName, pAccessDataObj);
}

}  // namespace

// Here nArg is the mastery, with 0 meaning listed but not learned. Example: {7,0} becomes {7,1}
// and returns true; {7,2} stays as it is and returns false; a list without 7 gets {7,1} appended
// and returns true.
bool XC_LearnSkill(XC_IdArgList& SkillList, int32_t nSkillID) {
  for (XS_IdArg& Skill : SkillList) {
    if (Skill.nID != nSkillID) continue;
    if (Skill.nArg != 0) return false;
    Skill.nArg = 1;
    return true;
  }
  SkillList.push_back({nSkillID, 1});
  return true;
}

// The records are read at this call, so a global pointer that is still null now gives its object
// no record for the life of this state. The objects are pushed before the functions, and E_FAIL
// comes only from a null state.
HRESULT XC_RegisterScriptFunction_Data(XC_LuaState* pLua) {
  if (!XC_ASSERT(pLua)) return E_FAIL;
  PushDataObject(pLua, "DataMain", g_pDataMain);
  PushDataObject(pLua, "DataMap", g_pDataMap);
  PushDataObject(pLua, "DataCity", g_pDataCity);
  PushDataObject(pLua, "DataFavorTalk", g_pDataFavorTalk);
  PushDataObject(pLua, "DataBattle", g_pDataBattleProcedure);
  for (const luaL_reg& Function : g_DataFunctions) pLua->PushFunction(Function.name, Function.func);
  return S_OK;
}
