/*
 * Checks the keyword conversions of XC_DataCommon: element, race, state-flag and thing-kind
 * keywords to codes and back, and the EnumItem tables built for each XE_KeywordTable. Matching is
 * case-sensitive throughout. An unknown or null element, race or state name falls back to a fixed
 * value and adds a report quoting the input, or NULL. The tests read those reports from the
 * ReportLogTest log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Code/Data/XC_DataCommon.h"
#include "tests/Code/Data/ReportLog.h"

namespace {

using DataCommonTest = ReportLogTest;

TEST_F(DataCommonTest, ElementAndRaceKeywordsAndTheirFallBacks) {
  const char* kElements[] = {"Nil", "Earth", "Water", "Fire", "Vorl", "Light", "Dark", "Money"};
  // Each keyword's position in the array is its code, from 0 for "Nil" up to Element_Count - 1 or
  // Race_Count - 1.
  for (int32_t i = 0; i < Element_Count; ++i) EXPECT_EQ(DataCom_GetElementID(kElements[i]), i) << kElements[i];
  const char* kRaces[] = {"Nil", "Armor", "Darkfog", "Nature", "Unknown"};
  for (int32_t i = 0; i < Race_Count; ++i) EXPECT_EQ(DataCom_GetRaceID(kRaces[i]), i) << kRaces[i];
  EXPECT_EQ(ReportCount(), 0);

  // An unknown element falls back to Element_Nil. An unknown race falls back to Race_Unknown,
  // while a null race gives Race_Nil. The five failed lookups log one report each, hence the count
  // of 5.
  EXPECT_EQ(DataCom_GetElementID("earth"), Element_Nil);
  EXPECT_EQ(DataCom_GetElementID(nullptr), Element_Nil);
  EXPECT_EQ(DataCom_GetRaceID("elf"), Race_Unknown);
  EXPECT_EQ(DataCom_GetRaceID("armor"), Race_Unknown);
  EXPECT_EQ(DataCom_GetRaceID(nullptr), Race_Nil);
  EXPECT_TRUE(Logged("\r\nDataCom_GetElementID error , szElement = \"earth\"\r\n")) << Log();
  EXPECT_TRUE(Logged("\r\nDataCom_GetElementID error , szElement = NULL \r\n")) << Log();
  EXPECT_TRUE(Logged("\r\nDataCom_GetRaceID error , szRace = \"elf\"\r\n")) << Log();
  EXPECT_TRUE(Logged("\r\nDataCom_GetRaceID error , szRace = NULL \r\n")) << Log();
  EXPECT_EQ(ReportCount(), 5);
}

TEST_F(DataCommonTest, StateFlagsAndGroupMasks) {
  // "Good" and "Bad" are group masks covering the upper and lower 16 bits. Each single state is
  // one bit, so flags combine with OR: Poison 0x80 | Blind 0x400 gives 0x480. An unknown or null
  // name gives 0.
  const std::pair<const char*, DWORD> kFlags[] = {
      {"Good", 0xFFFF0000}, {"Bad", 0x0000FFFF}, {"PowerUp", 0x10000}, {"Freeze", 0x1},
      {"Stone", 0x2},       {"Coma", 0x4},       {"Numb", 0x8},        {"Sleep", 0x10},
      {"Disorder", 0x20},   {"Confuse", 0x40},   {"Poison", 0x80},     {"Silent", 0x100},
      {"Fear", 0x200},      {"Blind", 0x400},    {"Curse", 0x800},     {"PowerDown", 0x1000}};
  for (const auto& [szState, dwFlag] : kFlags) EXPECT_EQ(DataCom_GetStateFlag(szState), dwFlag) << szState;
  EXPECT_EQ(DataCom_GetStateFlag("Poison") | DataCom_GetStateFlag("Blind"), 0x480u);
  EXPECT_EQ(ReportCount(), 0);
  EXPECT_EQ(DataCom_GetStateFlag("poison"), 0u);
  EXPECT_EQ(DataCom_GetStateFlag(nullptr), 0u);
  EXPECT_TRUE(Logged("\r\nDataCom_GetStateFlag error , szState = \"poison\"\r\n")) << Log();
  EXPECT_TRUE(Logged("\r\nDataCom_GetStateFlag error , szState = NULL \r\n")) << Log();
}

// A kind is read from its first one or two characters only, so "KeyItem", "Weapon", "Bait" and
// "CRx" match K, W, B and CR. The C and E kinds need a known second letter, so "C", "EX" and
// "Crystal" fail, and lower-case "w" fails too. Each failure gives TK_None and a report quoting
// the text.
TEST_F(DataCommonTest, ThingKindsReadByTheirFirstCharacters) {
  const std::pair<const char*, int32_t> kKinds[] = {
      {"W", 1}, {"A", 2},  {"CR", 3}, {"CB", 4}, {"ER", 5},       {"EG", 6},     {"EB", 7},    {"T", 8},
      {"O", 9}, {"I", 10}, {"B", 11}, {"K", 12}, {"KeyItem", 12}, {"Weapon", 1}, {"Bait", 11}, {"CRx", 3}};
  for (const auto& [szKind, nKind] : kKinds) EXPECT_EQ(DataCom_GetThingKind(szKind), nKind) << szKind;
  EXPECT_EQ(ReportCount(), 0);
  for (const char* szBad : {"", "EX", "Crystal", "C", "w", "X", "Z"}) {
    EXPECT_EQ(DataCom_GetThingKind(szBad), TK_None) << szBad;
    EXPECT_TRUE(Logged("\r\nDataCom_GetThingKind error , szThingKind = \"" + std::string(szBad) + "\"\r\n")) << szBad;
  }
  EXPECT_EQ(DataCom_GetThingKind(nullptr), TK_None);
}

// DataCom_GetThingKindString gives the short keyword for each code from TK_Weapon to TK_Max. For
// codes outside that range, such as 0, 13 and -1, it gives "TK_Unknown" without a report.
TEST_F(DataCommonTest, ThingKindWriterIsTheInverse) {
  for (int32_t nKind = TK_Weapon; nKind <= TK_Max; ++nKind) {
    const std::string strKeyword = DataCom_GetThingKindString(nKind);
    EXPECT_EQ(DataCom_GetThingKind(strKeyword.c_str()), nKind) << strKeyword;
  }
  EXPECT_STREQ(DataCom_GetThingKindString(TK_CookBook), "O");
  for (int32_t nKind : {0, 13, -1}) EXPECT_STREQ(DataCom_GetThingKindString(nKind), "TK_Unknown");
  EXPECT_EQ(ReportCount(), 0);
}

// Each table built by DataCom_CreateEnumItem holds exactly the keywords DataCom_GetKeywords lists,
// and maps each one to its value and back. The caller deletes the returned EnumItem, here through
// unique_ptr.
TEST_F(DataCommonTest, KeywordTablesLookUpBothWays) {
  const std::pair<XE_KeywordTable, size_t> kSizes[] = {{KT_Element, 8},     {KT_Race, 5},       {KT_ThingKind, 12},
                                                       {KT_UseType, 4},     {KT_UseCamp, 3},    {KT_LifeState, 3},
                                                       {KT_ScopeShape, 11}, {KT_StateType, 14}, {KT_ConfuseTeam, 6}};
  for (const auto& [eTable, nSize] : kSizes) {
    SCOPED_TRACE(eTable);
    EXPECT_EQ(DataCom_GetKeywords(eTable).size(), nSize);
    std::unique_ptr<EnumItem> pTable(DataCom_CreateEnumItem(eTable));
    for (const XS_EnumKeyword& Keyword : DataCom_GetKeywords(eTable)) {
      int32_t nID = -99;
      EXPECT_EQ(pTable->GetID(Keyword.szName, nID), S_OK);
      EXPECT_EQ(nID, Keyword.nValue);
      XC_String strName;
      EXPECT_EQ(pTable->GetName(Keyword.nValue, strName), S_OK);
      EXPECT_EQ(strName, Keyword.szName);
    }
  }
  EXPECT_EQ(ReportCount(), 0);
}

// The state type table holds the single states but not the group mask "Good", although
// DataCom_GetStateFlag accepts it; each missed lookup logs the keyword.
TEST_F(DataCommonTest, KeywordTablesHoldTheGameCodes) {
  std::unique_ptr<EnumItem> pShape(DataCom_CreateEnumItem(KT_ScopeShape));
  std::unique_ptr<EnumItem> pState(DataCom_CreateEnumItem(KT_StateType));
  std::unique_ptr<EnumItem> pTeam(DataCom_CreateEnumItem(KT_ConfuseTeam));
  std::unique_ptr<EnumItem> pLife(DataCom_CreateEnumItem(KT_LifeState));
  int32_t nID = 0;
  EXPECT_EQ(pShape->GetID("SelfCross", nID), S_OK);
  EXPECT_EQ(nID, 17);
  EXPECT_EQ(pShape->GetID("circle", nID), E_FAIL);
  EXPECT_EQ(pState->GetID("PowerUp", nID), S_OK);
  EXPECT_EQ(nID, 0x10000);
  EXPECT_EQ(pState->GetID("Good", nID), E_FAIL);
  EXPECT_EQ(pTeam->GetID("Confuse", nID), S_OK);
  EXPECT_EQ(nID, 0x60000);
  EXPECT_EQ(pLife->GetID("Die", nID), S_OK);
  EXPECT_EQ(nID, 1);
  EXPECT_TRUE(Logged("EnumItem::GetID() Can't Find \"circle\"")) << Log();
  EXPECT_TRUE(Logged("EnumItem::GetID() Can't Find \"Good\"")) << Log();
}

}  // namespace
