/*
 * Checks that XC_DataThingManager loads the six thing files into one table per thing kind, reads
 * each record class's columns, looks up IDs, and builds icon paths, tooltips and emblem level
 * names. It also checks the DataText helpers that cut and pad text on character boundaries. Load
 * calls any manager loader through a member pointer, so one helper serves every file. LoadSample
 * loads all six samples in order before the tests that read them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Code/Data/XC_DataText.h"
#include "Code/Data/XC_DataThingManager.h"
#include "tests/Code/Data/ReportLog.h"
#include "tests/Code/Data/SampleTables.h"

namespace {

using SampleTables::kSpace;
using SampleTables::NewBuffer;
using SampleTables::ReadSample;
using SampleTables::Repeat;

class ThingTest : public ReportLogTest {
 protected:
  using Loader = HRESULT (XC_DataThingManager::*)(BYTE*, DWORD);

  HRESULT Load(Loader pLoader, const std::string& strText) {
    // The loader is called through a member pointer on m_Manager, so each call fills that
    // manager's tables.
    return (m_Manager.*pLoader)(NewBuffer(strText), static_cast<DWORD>(strText.size()));
  }
  // The six sample files, in the data manager's order.
  void LoadSample() {
    const std::pair<Loader, const char*> kFiles[] = {{&XC_DataThingManager::LoadDateEquipment, "equipment.csv"},
                                                     {&XC_DataThingManager::LoadDateCrystal, "crystal.csv"},
                                                     {&XC_DataThingManager::LoadDateEmblem, "emblem.csv"},
                                                     {&XC_DataThingManager::LoadDateTitle, "title.csv"},
                                                     {&XC_DataThingManager::LoadDateCookBook, "CookBook.csv"},
                                                     {&XC_DataThingManager::LoadDateItem, "item.csv"}};
    // ASSERT_EQ in this void helper only returns from LoadSample, so the calling test keeps
    // running after a failed file.
    for (const auto& [pLoader, szFile] : kFiles)
      ASSERT_EQ(Load(pLoader, ReadSample(std::string("Data/StaticData/thing/") + szFile)), S_OK) << szFile;
  }

  XC_DataThingManager m_Manager;
};

TEST_F(ThingTest, SampleThingsLoadIntoTheTablesOfTheirKinds) {
  LoadSample();
  EXPECT_EQ(ReportCount(), 0) << Log();
  // One count per kind, indexed by kind minus 1. The loop runs up to and including TK_Max, the
  // last kind.
  const int32_t kCounts[TK_Max] = {4, 3, 4, 3, 4, 3, 3, 5, 4, 8, 8, 3};
  for (int32_t nKind = TK_Weapon; nKind <= TK_Max; ++nKind) {
    XC_DataTableThing* pTable = m_Manager.GetThingTable(nKind);
    ASSERT_TRUE(pTable);
    EXPECT_EQ(pTable->GetThingKind(), nKind);
    ASSERT_EQ(pTable->GetDataCount(), kCounts[nKind - 1]) << nKind;
    // Row 0 of every table is the empty entry, with ID -1.
    EXPECT_EQ(pTable->GetThing(0)->nID, -1) << nKind;
    for (int32_t i = 0; i < pTable->GetDataCount(); ++i) EXPECT_EQ(pTable->GetThing(i)->GetThingKind(), nKind);
  }
  // Bait 3 comes from the bait table, not item 3; its class is the item record all the same.
  XC_DataThing* pBait = m_Manager.GetThingUseID(TK_Bait, 3);
  ASSERT_TRUE(pBait);
  EXPECT_STREQ(pBait->strName.GetString(), "肉乾餌");
  EXPECT_EQ(pBait->GetThingKind(), TK_Bait);
  // The bait record is an XC_DataItem, so it carries nSkillID.
  EXPECT_EQ(dynamic_cast<XC_DataItem*>(pBait)->nSkillID, 9);
  EXPECT_STREQ(m_Manager.GetItemUseID(3)->strName.GetString(), "野菇湯");
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(ThingTest, ColumnsOfEveryRecordClass) {
  LoadSample();
  const XC_DataEquipment& Spear = *m_Manager.GetWeaponUseID(2);
  EXPECT_EQ(Spear.nCost, 480);
  EXPECT_EQ(Spear.nSkillID, 2);
  EXPECT_EQ(Spear.strAbilityList.size(), 2u);
  EXPECT_EQ(m_Manager.GetArmorUseID(2)->nCost, 640);

  const XC_DataCrystal& Amber = *m_Manager.GetCrystalRedUseID(2);
  EXPECT_STREQ(Amber.strWeaponPrefix.GetString(), "嗜血的");
  EXPECT_STREQ(Amber.strArmorPrefix.GetString(), "堅韌的");
  EXPECT_STREQ(Amber.strArmorAbilityList[0].GetString(), "Add fMaxHP 30");
  EXPECT_STREQ(m_Manager.GetCrystalBlueUseID(1)->strWeaponAbilityList[0].GetString(), "Add nMagicAttack 3");

  const XC_DataEmblem& Lotus = *m_Manager.GetEmblemRedUseID(1);
  // Emblems bind 27 columns and titles 12.
  EXPECT_EQ(Lotus.GetAccessData()->GetColumnCount(), 27);
  EXPECT_EQ(Lotus.nNextLvExp, 100);
  EXPECT_EQ(Lotus.nLvMax, 3);
  EXPECT_EQ(Lotus.strAbilityList[2].size(), 1u);
  EXPECT_TRUE(Lotus.strAbilityList[3].empty());
  EXPECT_TRUE(Lotus.nSkillIDList[0].empty());
  EXPECT_EQ(Lotus.nSkillIDList[1], (XC_LongList{3}));
  EXPECT_EQ(m_Manager.GetEmblemRedUseID(2)->nSkillIDList[9], (XC_LongList{14}));
  EXPECT_EQ(m_Manager.GetEmblemBlueUseID(1)->nSkillIDList[2], (XC_LongList{6}));

  const XC_DataTitle& Ranger = *m_Manager.GetTitleUseID(2);
  EXPECT_EQ(Ranger.GetAccessData()->GetColumnCount(), 12);
  EXPECT_DOUBLE_EQ(Ranger.fHPCoefficient, 0.9);
  EXPECT_DOUBLE_EQ(Ranger.fSPCoefficient, 1.1);
  const std::vector<int32_t> Costs = {Ranger.nRAPConsumeMove, Ranger.nRAPConsumeAttack, Ranger.nRAPConsumeMagic,
                                      Ranger.nRAPConsumeEmblem, Ranger.nRAPConsumeItem};
  EXPECT_EQ(Costs, (std::vector<int32_t>{4000, 9000, 12000, 8000, 6000}));
  EXPECT_EQ(m_Manager.GetTitleUseID(1)->nRAPConsumeMove, 5000);
  EXPECT_EQ(Ranger.nCost, 0);

  const XC_DataCookBook& Soup = *m_Manager.GetCookBookUseID(1);
  EXPECT_EQ(Soup.nProductID, 3);
  EXPECT_EQ(Soup.RequireFoods, (XC_IdArgList{{1001, 2}, {1005, 1}}));
  EXPECT_EQ(m_Manager.GetCookBookTable()->GetDataCount(), 4);
  EXPECT_STREQ(m_Manager.GetKeyItemUseID(2)->strName.GetString(), "領事推薦信");

  // Scripts reach the fields by column name; titles have no price column.
  XC_String strValue;
  EXPECT_EQ(Spear.GetVariable("nCost", strValue), S_OK);
  EXPECT_EQ(strValue, "480");
  // Titles have no nCost column, so the lookup fails and writes the one report counted below.
  EXPECT_LT(Ranger.GetVariable("nCost", strValue), 0);
  EXPECT_EQ(ReportCount(), 1) << Log();
}

TEST_F(ThingTest, MissingThingsAndUnknownKinds) {
  LoadSample();
  // Weapon 77 is missing, so the lookup reports and returns row 0, the empty entry with ID -1.
  EXPECT_EQ(m_Manager.GetWeaponUseID(77)->nID, -1);
  EXPECT_TRUE(Logged("GetDataUseID Error , TableName = \"weapon\" , nDataID = \"77\" ")) << Log();
  EXPECT_EQ(ReportCount(), 1);
  EXPECT_EQ(m_Manager.GetThingUseID(0, 1), nullptr);
  EXPECT_EQ(m_Manager.GetThingUseID(13, 1), nullptr);
  EXPECT_EQ(m_Manager.GetThingTable(-1), nullptr);
  // Kinds 0, 13 and -1 each give null with a report, which adds three to the one above.
  EXPECT_EQ(ReportCount(), 4);

  XC_DataThingManager Empty;
  EXPECT_EQ(Empty.GetThingUseID(TK_Item, 1), nullptr);
}

// The extra nCost column fails the count check (13 != 12), and columns are reported as mismatched
// from index 4 on, yet the loader still returns S_OK with both rows.
TEST_F(ThingTest, TitleFileWithAPriceColumnFailsTheColumnCheckButLoads) {
  const std::string strText = SampleTables::Table(
      "title",
      "nID,strName,strExplain,strExplainEx,nCost,fHPCoefficient,fSPCoefficient,nRAPConsumeMove,nRAPConsumeAttack,"
      "nRAPConsumeMagic,nRAPConsumeEmblem,nRAPConsumeItem,strAbilityList",
      {"1,Title,Text,,100,1.0,1.0,5,10,12,8,6,nil", "2,Other,Text,,100,1.0,1.0,5,10,12,8,6,nil"});
  EXPECT_EQ(Load(&XC_DataThingManager::LoadDateTitle, strText), S_OK);
  EXPECT_EQ(m_Manager.GetThingTable(TK_Title)->GetDataCount(), 2);
  EXPECT_TRUE(Logged("檢查欄位數量錯誤 , 13 != 12")) << Log();
  EXPECT_TRUE(Logged("欄位索引值 = 4\r\n資料欄位名稱 = \"nCost\"\r\n程式欄位名稱 = \"fHPCoefficient\"")) << Log();
}

TEST_F(ThingTest, AnItemFileWithTwoTablesLeavesAllThreeEmpty) {
  const std::string strItem = ReadSample("Data/StaticData/thing/item.csv");
  // Cutting item.csv before "keyitem" leaves two tables where three are expected. The loader fails
  // and the item, bait and keyitem tables all stay empty.
  const std::string strTwoTables = strItem.substr(0, strItem.find("keyitem"));
  EXPECT_LT(Load(&XC_DataThingManager::LoadDateItem, strTwoTables), 0);
  EXPECT_TRUE(Logged("( m_ExcelFileObj.GetTableCount() == m_TableList.size() ) failed")) << Log();
  for (int32_t nKind : {TK_Item, TK_Bait, TK_KeyItem}) EXPECT_EQ(m_Manager.GetThingTable(nKind)->GetDataCount(), 0);
}

// Costs are read as decimals scaled by 1000 and clamped. 2147484 × 1000 = 2147484000 is past
// INT32_MAX and is held there with a report, while 2147483 gives 2147483000 unchanged. The two
// clamped cells make the two reports.
TEST_F(ThingTest, TitleCostsBeyondThirtyTwoBitsAreHeld) {
  const std::string strText = SampleTables::Table(
      "title",
      "nID,strName,strExplain,strExplainEx,fHPCoefficient,fSPCoefficient,nRAPConsumeMove,nRAPConsumeAttack,"
      "nRAPConsumeMagic,nRAPConsumeEmblem,nRAPConsumeItem,strAbilityList",
      {"1,Title,Text,,1.0,1.0,2147484,-2147484,2147483,-2147483,0,nil"});
  EXPECT_EQ(Load(&XC_DataThingManager::LoadDateTitle, strText), S_OK);
  const XC_DataTitle& Title = *m_Manager.GetTitleUseID(1);
  EXPECT_EQ(Title.nRAPConsumeMove, INT32_MAX);
  EXPECT_EQ(Title.nRAPConsumeAttack, INT32_MIN);
  EXPECT_EQ(Title.nRAPConsumeMagic, 2147483000);
  EXPECT_EQ(Title.nRAPConsumeEmblem, -2147483000);
  EXPECT_EQ(ReportCount(), 2) << Log();
}

TEST_F(ThingTest, IconPaths) {
  // The kind number picks the folder, and the ID is zero-padded to four characters, sign included,
  // so -5 becomes "-005". Wider IDs such as 12345 keep all their digits, and -1 names "nothing".
  const std::pair<std::pair<int32_t, int32_t>, const char*> kIcons[] = {
      {{10, 42}, "Icon\\Item\\0042.bmp"},       {{5, -1}, "Icon\\EmblemRed\\nothing.bmp"},
      {{1, 7}, "Icon\\Weapon\\0007.bmp"},       {{1, 12345}, "Icon\\Weapon\\12345.bmp"},
      {{2, 0}, "Icon\\Armor\\0000.bmp"},        {{3, 1}, "Icon\\CrystalRed\\0001.bmp"},
      {{4, 1}, "Icon\\CrystalBlue\\0001.bmp"},  {{6, 2}, "Icon\\EmblemGreen\\0002.bmp"},
      {{7, 3}, "Icon\\EmblemBlue\\0003.bmp"},   {{8, 1}, "Icon\\Title\\0001.bmp"},
      {{9, -1}, "Icon\\CookBook\\nothing.bmp"}, {{11, 3}, "Icon\\Bait\\0003.bmp"},
      {{12, -5}, "Icon\\KeyItem\\-005.bmp"},    {{12, INT32_MIN}, "Icon\\KeyItem\\-2147483648.bmp"}};
  for (const auto& [Key, szPath] : kIcons)
    EXPECT_STREQ(XC_DataThingManager::GetIconFileName(Key.first, Key.second), szPath);
  EXPECT_EQ(ReportCount(), 0);
  // Kinds 13 and 0 have no folder and give null, each with a report.
  EXPECT_EQ(XC_DataThingManager::GetIconFileName(13, 1), nullptr);
  EXPECT_EQ(XC_DataThingManager::GetIconFileName(0, 1), nullptr);
  EXPECT_EQ(ReportCount(), 2);
}

TEST_F(ThingTest, ToolTips) {
  LoadSample();
  // The tip joins strExplain and strExplainEx with the two-character escape "\n" twice, written as
  // backslash and n, not real newlines.
  EXPECT_EQ(std::string(XC_DataThingManager::GetThingTipText(m_Manager.GetWeaponUseID(2))),
            "槍頭磨得發亮的短槍。\\n\\n物理攻擊 +9\\n命中 +5");
  EXPECT_EQ(std::string(XC_DataThingManager::GetThingTipText(m_Manager.GetBaitUseID(1))),
            "散發甜香的果子。\\n\\n吸引草食怪物");
  // The empty entry shows its own first explanation, with no copy.
  const XC_DataThing* pNone = m_Manager.GetArmorUseID(-1);
  // For the empty entry the tip is the record's own strExplain buffer, compared here by pointer.
  EXPECT_EQ(XC_DataThingManager::GetThingTipText(pNone), pNone->strExplain.GetString());
  EXPECT_STREQ(XC_DataThingManager::GetThingTipText(pNone), "沒有裝備防具。");
  // A null thing gives an empty string.
  EXPECT_STREQ(XC_DataThingManager::GetThingTipText(nullptr), "");
  EXPECT_EQ(ReportCount(), 1);
}

TEST_F(ThingTest, ATipTooLongForItsSlotIsCutBetweenCharacters) {
  XC_DataItem Item(TK_Item);
  Item.nID = 5;
  Item.strExplain = Repeat("中", 100).c_str();
  Item.strExplainEx = Repeat("許", 40).c_str();
  const std::string strTip = XC_DataThingManager::GetThingTipText(&Item);
  // 200 bytes, the four-byte mark, then 27 whole characters: a 28th would end on byte 260.
  EXPECT_EQ(strTip, Repeat("中", 100) + "\\n\\n" + Repeat("許", 27));
  Item.strExplain = ("A" + Repeat("中", 100)).c_str();
  // A leading "A" makes the text 201 + 4 + 27 × 2 = 259 bytes, and a 28th character would end on
  // byte 261, so still 27 fit.
  EXPECT_EQ(std::string(XC_DataThingManager::GetThingTipText(&Item)),
            "A" + Repeat("中", 100) + "\\n\\n" + Repeat("許", 27));
  EXPECT_EQ(ReportCount(), 0);
}

// Emblem level names fit the emblem's name into 16 bytes, then add "LV" and the level
// right-aligned in three places, or "MAX" for high levels. kSpace takes two bytes: "刻紋" is four
// bytes and six kSpace bring it to sixteen.
TEST_F(ThingTest, EmblemLevelNamesFitTheNameToSixteenBytesBeforeItsLevel) {
  const std::string strFile = SampleTables::EmblemFile({"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOPQ", "刻紋", "紅蓮刻紋X", "深淵咆哮者的古代刻紋",
                                          "A深淵咆哮者的古代刻紋"});
  ASSERT_EQ(Load(&XC_DataThingManager::LoadDateEmblem, strFile), S_OK) << Log();
  struct Case {
    int32_t nID, nLevel;
    std::string strText;
  };
  // "A" plus eight two-byte characters is 17 bytes. Cutting drops the last character to reach 15
  // bytes, and one half-width space makes 16. The seventeen-letter ASCII name simply loses "Q".
  // The entry with ID -1 shows "無" with no level.
  const Case kCases[] = {
      // A name of sixteen bytes shows whole, its level right after it.
      {1, 3, "ABCDEFGHIJKLMNOPLV  3"},
      {1, 5, "ABCDEFGHIJKLMNOPLV MAX"},
      {2, 3, "ABCDEFGHIJKLMNOPLV  3"},
      {3, 4, "刻紋" + Repeat(kSpace, 6) + "LV  4"},
      {3, 9, "刻紋" + Repeat(kSpace, 6) + "LV MAX"},
      {3, 0, "刻紋" + Repeat(kSpace, 6) + "LV  0"},
      {3, -3, "刻紋" + Repeat(kSpace, 6) + "LV -3"},
      // Nine bytes of name leave one byte that only a half-width space fills.
      {4, 1, "紅蓮刻紋X" + Repeat(kSpace, 3) + " LV  1"},
      // Longer names are cut to sixteen bytes, never through a character.
      {5, 2, "深淵咆哮者的古代LV  2"},
      {6, 2, "A深淵咆哮者的古 LV  2"},
      {-1, 1, "無"},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(std::string(m_Manager.GetEmblemLevelName(TK_EmblemRed, c.nID, c.nLevel)), c.strText)
        << c.nID << " " << c.nLevel;
  EXPECT_EQ(ReportCount(), 0) << Log();

  // A missing emblem shows row 0, the empty entry, as any lookup does.
  EXPECT_EQ(std::string(m_Manager.GetEmblemLevelName(TK_EmblemRed, 9, 2)), "無" + Repeat(kSpace, 7) + "LV MAX");
  EXPECT_STREQ(m_Manager.GetEmblemLevelName(TK_Title, 1, 1), "");
  EXPECT_EQ(ReportCount(), 2) << Log();
}

TEST(DataTextTest, CutsAndPadsOnCharacterBoundaries) {
  struct Case {
    std::string strText;
    uint32_t dwBytes;
    std::string strCut;
    std::string strFit;
  };
  // CutToBytes keeps at most dwBytes bytes without splitting a character, so "中" cut to 1 becomes
  // empty. FitToBytes cuts the same way, pads with kSpace, and adds one half-width space for an
  // odd byte left over: "許功蓋" fitted to 9 is 6 + 2 + 1 bytes. A trailing single byte such as
  // "\xA4" is kept and counted as one byte.
  const Case kCases[] = {
      {"", 4, "", kSpace + kSpace},
      {"abc", 4, "abc", "abc "},
      {"abcdef", 4, "abcd", "abcd"},
      {"中文", 4, "中文", "中文"},
      {"中文", 3, "中", "中 "},
      {"a中文", 4, "a中", "a中 "},
      {"許功蓋", 5, "許功", "許功 "},
      {"許功蓋", 9, "許功蓋", "許功蓋" + kSpace + " "},
      {"ab\xA4", 3, "ab\xA4", "ab\xA4"},
      {"ab\xA4", 8, "ab\xA4", "ab\xA4" + kSpace + kSpace + " "},
      {"中", 1, "", " "},
      {"中", 0, "", ""},
  };
  for (const Case& c : kCases) {
    std::string strCut = c.strText;
    DataText_CutToBytes(strCut, c.dwBytes);
    EXPECT_EQ(strCut, c.strCut) << c.strText << " " << c.dwBytes;
    std::string strFit = c.strText;
    DataText_FitToBytes(strFit, c.dwBytes);
    EXPECT_EQ(strFit, c.strFit) << c.strText << " " << c.dwBytes;
    // Whatever the input, the fitted text is exactly dwBytes long, including the empty text and a
    // width of 0.
    EXPECT_EQ(strFit.size(), c.dwBytes);
  }
}

}  // namespace
