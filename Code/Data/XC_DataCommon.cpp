/*
 * Holds the keyword tables that turn words from the data files into game codes and back. Each
 * XS_EnumKeyword table pairs a keyword with its value. DataCom_GetKeywords picks one table by
 * XE_KeywordTable, and DataCom_CreateEnumItem copies it into a new EnumItem for an enum column.
 * Elements, races and state flags are looked up by exact keyword, with a report on failure, while
 * a thing kind is read from its first one or two characters. DataCom_GetThingKindString goes the
 * other way and indexes the thing-kind table by code minus one.
 */
#include "Code/Data/XC_DataCommon.h"

#include <cstring>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

// Keywords are matched exactly by strcmp, case included.
constexpr XS_EnumKeyword g_ElementKeywords[] = {
    {"Nil", Element_Nil},   {"Earth", Element_Earth}, {"Water", Element_Water}, {"Fire", Element_Fire},
    {"Vorl", Element_Vorl}, {"Light", Element_Light}, {"Dark", Element_Dark},   {"Money", Element_Money}};

constexpr XS_EnumKeyword g_RaceKeywords[] = {{"Nil", Race_Nil},
                                             {"Armor", Race_Armor},
                                             {"Darkfog", Race_Darkfog},
                                             {"Nature", Race_Nature},
                                             {"Unknown", Race_Unknown}};

// DataCom_GetThingKindString takes entry nThingKind - 1 as the keyword of code nThingKind, so this
// order must follow the TK_ codes from TK_Weapon to TK_Max.
constexpr XS_EnumKeyword g_ThingKindKeywords[] = {{"W", TK_Weapon},       {"A", TK_Armor},      {"CR", TK_CrystalRed},
                                                  {"CB", TK_CrystalBlue}, {"ER", TK_EmblemRed}, {"EG", TK_EmblemGreen},
                                                  {"EB", TK_EmblemBlue},  {"T", TK_Title},      {"O", TK_CookBook},
                                                  {"I", TK_Item},         {"B", TK_Bait},       {"K", TK_KeyItem}};

constexpr XS_EnumKeyword g_UseTypeKeywords[] = {
    {"Person", UseType_Person}, {"Floor", UseType_Floor}, {"Convey", UseType_Convey}, {"Corpse", UseType_Corpse}};

constexpr XS_EnumKeyword g_UseCampKeywords[] = {
    {"SameCamp", UseCamp_SameCamp}, {"NotSameCamp", UseCamp_NotSameCamp}, {"IgnoreCamp", UseCamp_IgnoreCamp}};

constexpr XS_EnumKeyword g_LifeStateKeywords[] = {
    {"Live", LifeState_Live}, {"Die", LifeState_Die}, {"Ignore", LifeState_Ignore}};

constexpr XS_EnumKeyword g_ScopeShapeKeywords[] = {
    {"Rhombus", ScopeShape_Rhombus},         {"Cross", ScopeShape_Cross},         {"Vertical", ScopeShape_Vertical},
    {"Horizontal", ScopeShape_Horizontal},   {"Point", ScopeShape_Point},         {"LineShoot", ScopeShape_LineShoot},
    {"LineCharge", ScopeShape_LineCharge},   {"LinePoint", ScopeShape_LinePoint}, {"Convey", ScopeShape_Convey},
    {"SelfRhombus", ScopeShape_SelfRhombus}, {"SelfCross", ScopeShape_SelfCross}};

// The same State_ values serve as codes here and as flags in g_StateFlagKeywords.
constexpr XS_EnumKeyword g_StateTypeKeywords[] = {
    {"Freeze", State_Freeze},       {"Stone", State_Stone},       {"Coma", State_Coma},       {"Numb", State_Numb},
    {"Sleep", State_Sleep},         {"Disorder", State_Disorder}, {"Confuse", State_Confuse}, {"Poison", State_Poison},
    {"Silent", State_Silent},       {"Fear", State_Fear},         {"Blind", State_Blind},     {"Curse", State_Curse},
    {"PowerDown", State_PowerDown}, {"PowerUp", State_PowerUp}};

constexpr XS_EnumKeyword g_ConfuseTeamKeywords[] = {{"Player", Team_Player}, {"Ally", Team_Ally},
                                                    {"Enemy1", Team_Enemy1}, {"Enemy2", Team_Enemy2},
                                                    {"Enemy3", Team_Enemy3}, {"Confuse", Team_Confuse}};

// This array is indexed by XE_KeywordTable, so its order must match that enum's order.
constexpr std::span<const XS_EnumKeyword> g_KeywordTables[KT_Count] = {
    g_ElementKeywords,   g_RaceKeywords,       g_ThingKindKeywords, g_UseTypeKeywords,    g_UseCampKeywords,
    g_LifeStateKeywords, g_ScopeShapeKeywords, g_StateTypeKeywords, g_ConfuseTeamKeywords};

// Pairs a state keyword with a DWORD flag or mask.
struct XS_StateFlagKeyword {
  const char* szName;
  DWORD dwFlag;
};

// The group masks first, then the single states.
constexpr XS_StateFlagKeyword g_StateFlagKeywords[] = {
    {"Good", State_Good},          {"Bad", State_Bad},       {"PowerUp", State_PowerUp},
    {"Freeze", State_Freeze},      {"Stone", State_Stone},   {"Coma", State_Coma},
    {"Numb", State_Numb},          {"Sleep", State_Sleep},   {"Disorder", State_Disorder},
    {"Confuse", State_Confuse},    {"Poison", State_Poison}, {"Silent", State_Silent},
    {"Fear", State_Fear},          {"Blind", State_Blind},   {"Curse", State_Curse},
    {"PowerDown", State_PowerDown}};

// A linear search: the first exact match wins, and null comes back when nothing matches.
const XS_EnumKeyword* FindKeyword(std::span<const XS_EnumKeyword> Keywords, const char* szName) {
  for (const XS_EnumKeyword& Keyword : Keywords) {
    if (std::strcmp(Keyword.szName, szName) == 0) return &Keyword;
  }
  return nullptr;
}

// szReport names the lookup and its argument; a null keyword gives 0, an unknown one nUnknown.
int32_t LookUpCode(std::span<const XS_EnumKeyword> Keywords, const char* szKeyword, const char* szReport,
                   int32_t nUnknown) {
  // Null is checked before strcmp, which must not be given it.
  if (!szKeyword) {
    XC_REPORT(Com_FormatString("%s = NULL ", szReport));
    return 0;
  }
  if (const XS_EnumKeyword* pKeyword = FindKeyword(Keywords, szKeyword)) return pKeyword->nValue;
  // An unknown keyword is reported with its text and gives nUnknown.
  XC_REPORT(Com_FormatString("%s = \"%s\"", szReport, szKeyword));
  return nUnknown;
}

// Only the first character counts, and the second one for C and E.
int32_t ThingKindOf(const char* szThingKind) {
  // Trailing characters are ignored, so "Weapon" gives TK_Weapon and "CRx" gives TK_CrystalRed,
  // while a lone "C" meets the terminator and gives TK_None.
  switch (szThingKind[0]) {
    case 'W':
      return TK_Weapon;
    case 'A':
      return TK_Armor;
    case 'T':
      return TK_Title;
    case 'O':
      return TK_CookBook;
    case 'I':
      return TK_Item;
    case 'B':
      return TK_Bait;
    case 'K':
      return TK_KeyItem;
    case 'C':
      if (szThingKind[1] == 'R') return TK_CrystalRed;
      return szThingKind[1] == 'B' ? TK_CrystalBlue : TK_None;
    case 'E':
      if (szThingKind[1] == 'R') return TK_EmblemRed;
      if (szThingKind[1] == 'G') return TK_EmblemGreen;
      return szThingKind[1] == 'B' ? TK_EmblemBlue : TK_None;
    default:
      return TK_None;
  }
}

}  // namespace

std::span<const XS_EnumKeyword> DataCom_GetKeywords(XE_KeywordTable eTable) {
  // A table outside the range asserts and yields an empty span.
  if (!XC_ASSERT(eTable >= 0 && eTable < KT_Count)) return {};
  return g_KeywordTables[eTable];
}

EnumItem* DataCom_CreateEnumItem(XE_KeywordTable eTable) {
  // The caller takes the new table; an XC_AccessEnum built on it deletes it when its last user
  // goes.
  EnumItem* pEnumItem = new EnumItem;
  // An empty span from a bad table leaves the EnumItem with no items.
  for (const XS_EnumKeyword& Keyword : DataCom_GetKeywords(eTable)) pEnumItem->AddItem(Keyword.szName, Keyword.nValue);
  return pEnumItem;
}

int32_t DataCom_GetElementID(const char* szElement) {
  // Unknown and null texts fall back differently: an unknown one gives Element_Nil, a null one
  // gives 0.
  return LookUpCode(g_ElementKeywords, szElement, "DataCom_GetElementID error , szElement", Element_Nil);
}

int32_t DataCom_GetRaceID(const char* szRace) {
  // An unknown race such as "Dragon" gives Race_Unknown, but a null one still gives 0.
  return LookUpCode(g_RaceKeywords, szRace, "DataCom_GetRaceID error , szRace", Race_Unknown);
}

// Returns the flag or mask of the keyword, so "Poison" gives State_Poison; null and unknown texts
// are reported and give 0.
DWORD DataCom_GetStateFlag(const char* szState) {
  if (!szState) {
    XC_REPORT("DataCom_GetStateFlag error , szState = NULL ");
    return 0;
  }
  for (const XS_StateFlagKeyword& Keyword : g_StateFlagKeywords) {
    if (std::strcmp(Keyword.szName, szState) == 0) return Keyword.dwFlag;
  }
  XC_REPORT(Com_FormatString("DataCom_GetStateFlag error , szState = \"%s\"", szState));
  return 0;
}

int32_t DataCom_GetThingKind(const char* szThingKind) {
  if (!szThingKind) {
    XC_REPORT("DataCom_GetThingKind error , szThingKind = NULL ");
    return TK_None;
  }
  const int32_t nThingKind = ThingKindOf(szThingKind);
  // Every text that is not recognised, the empty one included, is reported along with its text.
  if (nThingKind == TK_None)
    XC_REPORT(Com_FormatString("DataCom_GetThingKind error , szThingKind = \"%s\"", szThingKind));
  return nThingKind;
}

const char* DataCom_GetThingKindString(int32_t nThingKind) {
  // The keyword is copied into the buffer from Com_GetTempString, and that buffer is returned
  // rather than a table entry.
  char* szText = Com_GetTempString();
  // A code below TK_Weapon or above TK_Max writes "TK_Unknown" instead of indexing the table.
  const bool bKnown = nThingKind >= TK_Weapon && nThingKind <= TK_Max;
  std::strcpy(szText, bKnown ? g_ThingKindKeywords[nThingKind - 1].szName : "TK_Unknown");
  return szText;
}
