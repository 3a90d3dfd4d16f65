// What scripts see of the game's records: the five single records as the objects "DataMain",
// "DataMap", "DataCity", "DataFavorTalk" and "DataBattle", and the functions that hand out further
// records, copy, level and teach persons, fill and empty the party's warehouses and take a person
// out of the party.
#pragma once

#include <cstdint>

#include "Code/Data/XC_AccessIdArgList.h"
#include "Platform/Win32/Windows.h"

class XC_LuaState;

HRESULT XC_RegisterScriptFunction_Data(XC_LuaState* pLua);

// Teaches a skill by its entry in a skill list: a learned skill keeps its mastery, a listed one not
// yet learned gets mastery 1, an unlisted one is appended with 1.  True when the skill is new.
bool XC_LearnSkill(XC_IdArgList& SkillList, int32_t nSkillID);
