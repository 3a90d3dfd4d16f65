// What the game holds at a moment: its caches, its modules, its scripts' heaps and its memory, for
// long runs that must not grow.
#pragma once

#include <malloc.h>

#include <cstddef>

#include "Code/LuaScript/XC_LuaScript.h"
#include "Code/LuaScript/XC_LuaState.h"
#include "Code/XC_Game.h"
#include "Code/XC_GameController.h"
#include "GameProgram/Common/XC_TextBlockHeap.h"
#include "GameProgram/Module/XC_ModuleManager.h"
#include "GameProgram/Resource/XC_AnimationManager.h"
#include "GameProgram/Resource/XC_TextureManager.h"
#include "GameProgram/Resource/XC_XFileManager.h"
#include "tests/ResidentMemory.h"

namespace Campaign {

struct XS_Footprint {
  DWORD dwTextures;
  DWORD dwGameTextures;
  DWORD dwAnimations;
  DWORD dwMeshes;
  DWORD dwModules;
  size_t nTextSlabs;
  int nLuaKilobytes;
  size_t nHeapBytes;
  long nResidentKilobytes;
};

// The scripts' heaps after a full collection.
inline int LuaKilobytes() {
  int nKilobytes = 0;
  for (XC_LuaScript* pScript : {g_pGameController->GetLuaScriptMain(), g_pGameController->GetLuaScriptMission(),
                                g_pGameController->GetLuaScriptCommon()}) {
    lua_State* L = pScript->GetLuaState()->GetState();
    lua_gc(L, LUA_GCCOLLECT, 0);
    nKilobytes += lua_gc(L, LUA_GCCOUNT, 0);
  }
  return nKilobytes;
}

// Resident memory is read once the heap has handed its free pages back: a moment that happened to
// hold more would leave it higher otherwise.
inline XS_Footprint Footprint() {
  malloc_trim(0);
  return {g_pTextureManager->GetResourceCount(),
          g_pGameTextureManager->GetResourceCount(),
          g_pAnimationManager->GetResourceCount(),
          g_pXFileManager->GetResourceCount(),
          g_pGame->GetModuleManager()->GetModuleCount(),
          XC_TextBlockHeap::GetLiveSlabCount(),
          LuaKilobytes(),
          HeapBytes(),
          ResidentKilobytes()};
}

}  // namespace Campaign
