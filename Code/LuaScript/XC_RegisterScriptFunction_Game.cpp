/*
 * Registers with a Lua state the functions through which scripts steer the game. Each reads its
 * arguments with XC_LuaArguments and pushes no result; most also report a wrong count or a
 * non-text argument. Procedure changes go through RequestProcedure to g_pGame, and sites open
 * through the g_SiteEntries table. Sounds become works on g_SoundSprite, a sprite built and
 * started with the program's statics and reached elsewhere as g_pScriptSoundSprite. Missions and
 * site or place scripts are passed straight to g_pGameController, and a missing global object is
 * caught by XC_ASSERT before anything else is done.
 */
#include "Code/LuaScript/XC_RegisterScriptFunction_Game.h"

#include "Code/Data/XC_DataCommon.h"
#include "Code/Data/XC_DataConsulateProcedure.h"
#include "Code/DialogueScript/XC_DialogueController.h"
#include "Code/LuaScript/XC_LuaArguments.h"
#include "Code/LuaScript/XC_LuaState.h"
#include "Code/Ui/Shop/FC_CookShop.h"
#include "Code/Ui/Shop/XC_ConsulateUI.h"
#include "Code/Ui/Shop/XC_CrystalShop.h"
#include "Code/Ui/Shop/XC_EmblemShop.h"
#include "Code/Ui/Shop/XC_ItemShop.h"
#include "Code/Ui/Shop/XC_MonsterShop.h"
#include "Code/Ui/XC_SquareUI.h"
#include "Code/XC_Game.h"
#include "Code/XC_GameController.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Sprite/XC_Sprite.h"
#include "GameProgram/SpriteWork/XC_PlaySoundWork.h"

namespace {

// Runs from program start, stepped with every other sprite.
class XS_RunningSprite : public XC_Sprite {
public:
  // Starting in the constructor means the sprite runs before any script can add a sound.
  XS_RunningSprite() { Start(); }
};

XS_RunningSprite g_SoundSprite;

// The text argument n of a function that has its count; nil, a table and the like are reported.
bool GetText(lua_State* L, int n, const char* szFunction, XC_String* pstrText) {
  // Here n counts from 1, as arguments do on the Lua stack.
  if (XC_LuaArguments(L).GetText(n, pstrText)) return true;
  XC_REPORT(Com_FormatString("%s error , parameter %d is not a text", szFunction, n));
  return false;
}

void RequestProcedure(LONG nProcedureID) {
  if (XC_ASSERT(g_pGame)) g_pGame->ChangeProcedure(nProcedureID);
}

int Message(lua_State* L) {
  XC_String strText;
  // A count other than one is ignored without a report, unlike the other functions.
  if (lua_gettop(L) == 1 && GetText(L, 1, "Message", &strText)) Com_OutputMessage(strText.c_str());
  return 0;
}

struct XS_ProcedureName {
  const char* szName;
  LONG nProcedureID;
};

// The consulate and the end of the game are reached through their own functions only.
const XS_ProcedureName g_ProcedureNames[] = {
    {"none", GP_None}, {"logo", GP_Logo},           {"begin", GP_Begin},
    {"map", GP_Map},   {"battle", GP_Battle},       {"dialoguebattle", GP_DialogueBattle},
    {"city", GP_City}, {"favortalk", GP_FavorTalk}, {"outgame", GP_OutGame},
};

int ChangeProcedure(lua_State* L) {
  XC_String strName;
  if (!XC_LuaArguments(L).HasCount(1, "ChangeProcedure error , parameter != 1") ||
      !GetText(L, 1, "ChangeProcedure", &strName))
    return 0;
  // Lowering first means "Battle" and "BATTLE" both match "battle" and request GP_Battle.
  strName.MakeLower();
  for (const XS_ProcedureName& Procedure : g_ProcedureNames) {
    if (strName != Procedure.szName) continue;
    RequestProcedure(Procedure.nProcedureID);
    return 0;
  }
  XC_REPORT("ChangeProcedure Error");
  return 0;
}

// The consulate starts between frames, so both values are in place before it reads them.
int ConsulateProcedure(lua_State* L) {
  XC_String strExitScript;
  if (!XC_LuaArguments(L).HasCount(2, "_ConsulateProcedur error , parameter != 2") ||
      !GetText(L, 2, "ConsulateProcedure", &strExitScript))
    return 0;
  RequestProcedure(GP_Consulate);
  if (!XC_ASSERT(g_pDataConsulateProcedure)) return 0;
  // Argument 1 is the consulate ID; argument 2 has already been read as the exit script.
  g_pDataConsulateProcedure->nConsulateID = XC_LuaArguments(L).GetLong(1);
  g_pDataConsulateProcedure->strExitScript = strExitScript.c_str();
  return 0;
}

int PlaySound(lua_State* L) {
  XC_String strFileName;
  if (!XC_LuaArguments(L).HasCount(1, "PlaySound error , parameter != 1") || !GetText(L, 1, "PlaySound", &strFileName))
    return 0;
  // On success the work is handed to the script sound sprite; after a failed SetSound it is
  // deleted here, since nothing else holds it.
  XC_PlaySoundWork* pWork = new XC_PlaySoundWork;
  if (FAILED(pWork->SetSound(strFileName.c_str()))) {
    XC_REPORT(Com_FormatString("LuaFunc_PlaySound error , FileName = %s", strFileName.c_str()));
    delete pWork;
    return 0;
  }
  g_pScriptSoundSprite->AddWork(pWork);
  return 0;
}

int PlayMusic(lua_State* L) {
  if (!XC_LuaArguments(L).HasCount(1, "PlayMusict error , parameter != 1")) return 0;
  // nil stops the music as its name "nil" does.
  XC_String strFileName;
  // A nil argument skips the text read and leaves strFileName empty, which sends it to the stop
  // branch below; any other non-text argument is reported.
  if (!lua_isnil(L, 1) && !GetText(L, 1, "PlayMusic", &strFileName)) return 0;
  if (!XC_ASSERT(g_pGame)) return 0;
  // Script music has index 1000 in the clip table, apart from every screen's own.
  if (strFileName.empty() || strFileName == "nil") {
    XC_FAILED_REPORT(g_pGame->GetBackgroundMusicObj()->DelAudio( 1000 ));
  } else {
    XC_FAILED_REPORT(g_pGame->GetBackgroundMusicObj()->AddAudio( strFileName.c_str() , 1000 ));
  }
  return 0;
}

int DialogueScript(lua_State* L) {
  XC_String strFileName;
  if (!XC_LuaArguments(L).HasCount(1, "DialogueScript error , parameter != 1") ||
      !GetText(L, 1, "DialogueScript", &strFileName))
    return 0;
  // The path is normalized before the controller gets it.
  Com_NormalizePathString(strFileName);
  if (XC_ASSERT(g_pDialogueController))
    XC_FAILED_REPORT(g_pDialogueController->AddDialogueScript( strFileName.c_str() ));
  return 0;
}

struct XS_SiteEntry {
  const char* szKeyword;
  // The site's screen module.
  XC_RenderModule* (*pModule)();
  // Opens the site's screen for the ID. The itemshop and baitshop entries share g_pItemShop and
  // differ only in the thing kind they pass.
  HRESULT (*pOpen)(LONG nID);
};

// The town sites, in the order their keywords are tried.
const XS_SiteEntry g_SiteEntries[] = {
    {"crystalshop", [] { return static_cast<XC_RenderModule*>(g_pCrystalShop); },
     [](LONG nID) { return g_pCrystalShop->SetData(nID); }},
    {"emblemshop", [] { return static_cast<XC_RenderModule*>(g_pEmblemShop); },
     [](LONG nID) { return g_pEmblemShop->SetData(nID); }},
    {"itemshop", [] { return static_cast<XC_RenderModule*>(g_pItemShop); },
     [](LONG nID) { return g_pItemShop->SetData(TK_Item, nID); }},
    {"baitshop", [] { return static_cast<XC_RenderModule*>(g_pItemShop); },
     [](LONG nID) { return g_pItemShop->SetData(TK_Bait, nID); }},
    {"cookshop", [] { return static_cast<XC_RenderModule*>(g_pCookShop); },
     [](LONG nID) { return g_pCookShop->SetData(nID); }},
    {"monstershop", [] { return static_cast<XC_RenderModule*>(g_pMonsterShop); },
     [](LONG nID) { return g_pMonsterShop->SetData(nID); }},
    {"consulate", [] { return static_cast<XC_RenderModule*>(g_pConsulateUI); },
     [](LONG nID) { return g_pConsulateUI->SetData(nID); }},
    {"square", [] { return static_cast<XC_RenderModule*>(g_pSquareUI); },
     [](LONG nID) { return g_pSquareUI->SetData(nID); }},
};

// A site whose screen is already on the module stack is refused: opening it again would push it
// twice (a square person's script entering its own square does that).
int EnterSite(lua_State* L) {
  XC_String strSite;
  if (!XC_LuaArguments(L).HasCount(2, "EnterSite error , parameter != 2") || !GetText(L, 1, "EnterSite", &strSite))
    return 0;
  const LONG nID = XC_LuaArguments(L).GetLong(2);
  strSite.MakeLower();
  // Example: EnterSite("BaitShop", 3) lowers to baitshop, finds g_pItemShop and, if it is not on
  // the stack, calls SetData(TK_Bait, 3).
  for (const XS_SiteEntry& Site : g_SiteEntries) {
    if (strSite != Site.szKeyword) continue;
    XC_RenderModule* pModule = Site.pModule();
    // This is break rather than return, so a null or already stacked module ends at the EnterSite
    // error report, as an unknown keyword does.
    if (!XC_ASSERT(pModule) || pModule->IsInStack()) break;
    XC_FAILED_REPORT(Site.pOpen( nID ));
    return 0;
  }
  XC_REPORT("EnterSite error");
  return 0;
}

int LoadSiteScript(lua_State* L) {
  // The count is checked before the assertion, so a wrong count does not also assert.
  if (!XC_LuaArguments(L).HasCount(1, "LoadSiteScript error , parameter != 1") || !XC_ASSERT(g_pGameController))
    return 0;
  const LONG nSiteID = XC_LuaArguments(L).GetLong(1);
  XC_FAILED_REPORT(g_pGameController->LoadSiteScript( nSiteID ));
  return 0;
}

int LoadPlaceScript(lua_State* L) {
  if (!XC_LuaArguments(L).HasCount(1, "LoadPlaceScript error , parameter != 1") || !XC_ASSERT(g_pGameController))
    return 0;
  const LONG nPlaceID = XC_LuaArguments(L).GetLong(1);
  XC_FAILED_REPORT(g_pGameController->LoadPlaceScript( nPlaceID ));
  return 0;
}

int AcceptMission(lua_State* L) {
  if (!XC_LuaArguments(L).HasCount(1, "AcceptMission error , parameter != 1") || !XC_ASSERT(g_pGameController))
    return 0;
  const LONG nMissionID = XC_LuaArguments(L).GetLong(1);
  XC_FAILED_REPORT(g_pGameController->AcceptMission( nMissionID ));
  return 0;
}

// Takes no arguments, and any passed are ignored.
int FinishMission(lua_State*) {
  if (XC_ASSERT(g_pGameController)) XC_FAILED_REPORT(g_pGameController->FinishMission( ));
  return 0;
}

int FinishBranchMission(lua_State*) {
  if (XC_ASSERT(g_pGameController)) XC_FAILED_REPORT(g_pGameController->FinishBranchMission( ));
  return 0;
}

int AddBranchMission(lua_State* L) {
  if (!XC_LuaArguments(L).HasCount(1, "AddBranchMission error , parameter != 1") || !XC_ASSERT(g_pGameController))
    return 0;
  const LONG nMissionID = XC_LuaArguments(L).GetLong(1);
  XC_FAILED_REPORT(g_pGameController->AddBranchMission( nMissionID ));
  return 0;
}

int ClearBranchMission(lua_State*) {
  if (XC_ASSERT(g_pGameController)) XC_FAILED_REPORT(g_pGameController->ClearBranchMission( ));
  return 0;
}

int GameComplete(lua_State*) {
  RequestProcedure(GP_GameComplete);
  return 0;
}

// ChangeProcedureToConsulate is a second name for ConsulateProcedure and takes the same two
// arguments.
const luaL_reg g_GameFunctions[] = {
    {"Message", Message},
    {"ChangeProcedure", ChangeProcedure},
    {"ConsulateProcedure", ConsulateProcedure},
    {"PlaySound", PlaySound},
    {"PlayMusic", PlayMusic},
    {"DialogueScript", DialogueScript},
    {"EnterSite", EnterSite},
    {"LoadSiteScript", LoadSiteScript},
    {"LoadPlaceScript", LoadPlaceScript},
    {"AcceptMission", AcceptMission},
    {"FinishMission", FinishMission},
    {"FinishBranchMission", FinishBranchMission},
    {"AddBranchMission", AddBranchMission},
    {"ClearBranchMission", ClearBranchMission},
    {"GameComplete", GameComplete},
    {"ChangeProcedureToConsulate", ConsulateProcedure},
};

}  // namespace

// The address of a namespace-scope object is a constant, so this pointer is set before any dynamic
// initialization, including that of other files.
XC_Sprite* g_pScriptSoundSprite = &g_SoundSprite;

HRESULT XC_RegisterScriptFunction_Game(XC_LuaState* pLua) {
  if (!XC_ASSERT(pLua)) return E_FAIL;
  for (const luaL_reg& Function : g_GameFunctions) pLua->PushFunction(Function.name, Function.func);
  return S_OK;
}
