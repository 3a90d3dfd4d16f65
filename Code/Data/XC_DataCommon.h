// The game's enumerations, the keyword tables of its enumerated columns, and the lookups that turn
// keywords of elements, races, state flags and thing kinds into codes (and thing kinds back).
#pragma once

#include <cstdint>
#include <span>

#include "Code/Data/EnumItem.h"
#include "Platform/Win32/Windows.h"

enum XE_Element : int32_t {
  Element_Nil = 0,
  Element_Earth = 1,
  Element_Water = 2,
  Element_Fire = 3,
  Element_Vorl = 4,
  Element_Light = 5,
  Element_Dark = 6,
  Element_Money = 7,
  Element_Count = 8
};

enum XE_Race : int32_t {
  Race_Nil = 0,
  Race_Armor = 1,
  Race_Darkfog = 2,
  Race_Nature = 3,
  Race_Unknown = 4,
  Race_Count = 5
};

// Harmful states are bits of the low half, the helpful one a bit of the high half.
enum XE_StateFlag : uint32_t {
  State_Freeze = 0x00000001,
  State_Stone = 0x00000002,
  State_Coma = 0x00000004,
  State_Numb = 0x00000008,
  State_Sleep = 0x00000010,
  State_Disorder = 0x00000020,
  State_Confuse = 0x00000040,
  State_Poison = 0x00000080,
  State_Silent = 0x00000100,
  State_Fear = 0x00000200,
  State_Blind = 0x00000400,
  State_Curse = 0x00000800,
  State_PowerDown = 0x00001000,
  State_PowerUp = 0x00010000,
  State_Good = 0xFFFF0000,
  State_Bad = 0x0000FFFF
};

// The same numbers index the thing tables, the warehouses and the icon folders.
enum XE_ThingKind : int32_t {
  TK_None = 0,
  TK_Weapon = 1,
  TK_Armor = 2,
  TK_CrystalRed = 3,
  TK_CrystalBlue = 4,
  TK_EmblemRed = 5,
  TK_EmblemGreen = 6,
  TK_EmblemBlue = 7,
  TK_Title = 8,
  TK_CookBook = 9,
  TK_Item = 10,
  TK_Bait = 11,
  TK_KeyItem = 12,
  TK_Max = 12
};

enum XE_Team : int32_t {
  Team_Static = 0,
  Team_Player = 0x10000,
  Team_Ally = 0x20000,
  Team_Enemy1 = 0x30000,
  Team_Enemy2 = 0x40000,
  Team_Enemy3 = 0x50000,
  Team_Confuse = 0x60000
};

// What a skill is aimed at.
enum XE_UseType : int32_t { UseType_Person = 1, UseType_Floor = 2, UseType_Convey = 3, UseType_Corpse = 4 };
// Whose side a skill's target must be on.
enum XE_UseCamp : int32_t { UseCamp_SameCamp = 1, UseCamp_NotSameCamp = 2, UseCamp_IgnoreCamp = 3 };
// The life state a skill's target must have.
enum XE_LifeState : int32_t { LifeState_Live = 0, LifeState_Die = 1, LifeState_Ignore = 2 };
// Shape of a skill's affected area (no values 10 to 15).
enum XE_ScopeShape : int32_t {
  ScopeShape_Rhombus = 1,
  ScopeShape_Cross = 2,
  ScopeShape_Vertical = 3,
  ScopeShape_Horizontal = 4,
  ScopeShape_Point = 5,
  ScopeShape_LineShoot = 6,
  ScopeShape_LineCharge = 7,
  ScopeShape_LinePoint = 8,
  ScopeShape_Convey = 9,
  ScopeShape_SelfRhombus = 16,
  ScopeShape_SelfCross = 17
};

struct XS_EnumKeyword {
  const char* szName;
  int32_t nValue;
};

// The keyword tables: the lookups' own, and those the records attach to their enumerated columns.
enum XE_KeywordTable : int32_t {
  KT_Element,      // the element codes
  KT_Race,         // the race codes
  KT_ThingKind,    // the short thing-kind keywords
  KT_UseType,      // skill record, UseType
  KT_UseCamp,      // skill record, UseCamp
  KT_LifeState,    // skill record, LifeState
  KT_ScopeShape,   // skill record, ScopeShape
  KT_StateType,    // state record, StateType: the fourteen single state bits
  KT_ConfuseTeam,  // unit statistics, strConfuseTeamName
  KT_Count
};

std::span<const XS_EnumKeyword> DataCom_GetKeywords(XE_KeywordTable eTable);
// A new EnumItem filled with a keyword table, for a record class to hand to AddEnum.
EnumItem* DataCom_CreateEnumItem(XE_KeywordTable eTable);

// Unknown keywords are reported; elements then give Nil (0), races Unknown (4), states 0, kinds 0.
int32_t DataCom_GetElementID(const char* szElement);
int32_t DataCom_GetRaceID(const char* szRace);
DWORD DataCom_GetStateFlag(const char* szState);
int32_t DataCom_GetThingKind(const char* szThingKind);
// The short keyword in a temporary ring slot ("TK_Unknown" outside 1 to 12): copy it at once.
const char* DataCom_GetThingKindString(int32_t nThingKind);
