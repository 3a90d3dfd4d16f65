/*
 * Checks the warehouse classes against the thing and emblem tables in m_Things. Thing warehouses
 * hold (ID, count) containers kept in ID order, with each count capped at 99. Emblem warehouses
 * hold one container per emblem, ordered by ID, then by falling level, then by falling experience.
 * The manager loads and saves every kind from one CSV and builds the tip texts. Each test builds
 * warehouses directly or through the manager and calls add, delete, copy, list or tip methods. It
 * then compares container order through the Contents helpers and checks with ReportCount and
 * Logged which failures were reported.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "Code/Data/XC_DataWarehouseManager.h"
#include "tests/Code/Data/RecordFiles.h"

namespace {

using RecordFiles::Load;
using RecordFiles::Save;
using SampleTables::kSpace;
using SampleTables::Repeat;
using SampleTables::Table;

// (ID, count) of every container in the warehouse's order.
std::vector<std::pair<int32_t, int32_t>> Contents(XC_DataWarehouseThing& Warehouse) {
  std::vector<std::pair<int32_t, int32_t>> Result;
  // Index order is the warehouse's own order, so the returned vector shows its sorting as well as
  // its contents.
  for (int32_t i = 0; i < Warehouse.GetContainerCount(); ++i)
    Result.emplace_back(Warehouse.GetContainerThing(i)->nID, Warehouse.GetContainerThing(i)->nCount);
  return Result;
}

// A plain triple with defaulted equality, so EXPECT_EQ can compare whole emblem lists in one step.
struct XS_Emblem {
  int32_t nID, nLv, nExp;
  bool operator==(const XS_Emblem&) const = default;
};

// The emblem counterpart of the thing helper: ID, level and experience of each container, in index
// order.
std::vector<XS_Emblem> Contents(XC_DataWarehouseEmblem& Warehouse) {
  std::vector<XS_Emblem> Result;
  for (int32_t i = 0; i < Warehouse.GetContainerCount(); ++i) {
    const XC_DataContainerEmblem* pEmblem = Warehouse.GetContainerEmblem(i);
    Result.push_back({pEmblem->nID, pEmblem->nLv, pEmblem->nExp});
  }
  return Result;
}

using XC_ThingList = std::vector<std::pair<int32_t, int32_t>>;

// gtest builds a fresh fixture for each test, so m_Items and m_RedEmblems start empty every time.
class WarehouseTest : public ThingsLoadedTest {
protected:
  // Replaces the three item tables with one item of these texts, ID 7.
  void LoadOneItem(const std::string& strName, const std::string& strExplain, const std::string& strExplainEx) {
    const std::string strHeader = "nID,strName,strExplain,strExplainEx,nCost,nSkillID";
    // The bait and key item tables get a header and no rows, so item 7 is the only thing of those
    // three kinds.
    const std::string strText = Table("item", strHeader, {"7," + strName + "," + strExplain + "," + strExplainEx + ",1,0"}) +
                                Table("bait", strHeader, {}) + Table("keyitem", strHeader, {});
    // An ASSERT inside a void helper returns only from the helper, so a failed load lets the
    // calling test run on and fail at its own checks.
    ASSERT_EQ(m_Things.LoadDateItem(SampleTables::NewBuffer(strText), static_cast<DWORD>(strText.size())), S_OK);
  }

  XC_DataWarehouseThing m_Items{TK_Item};
  XC_DataWarehouseEmblem m_RedEmblems{TK_EmblemRed};
};

TEST_F(WarehouseTest, NewGameWarehousesLoadInOrderAndSaveByteExact) {
  XC_DataWarehouseManager Manager;
  const std::string strFile = RecordFiles::NewGameFile("warehouse.csv");
  ASSERT_EQ(Load(Manager, strFile), S_OK);
  // Saving straight after loading must give back the loaded file byte for byte, so no row, table
  // or line ending is lost or reordered on the way.
  EXPECT_EQ(Save(Manager), strFile);
  EXPECT_EQ(Contents(*Manager.GetItemWarehouse()), (XC_ThingList{{1, 5}, {3, 2}}));
  EXPECT_EQ(Contents(*Manager.GetArmorWarehouse()), (XC_ThingList{{1, 2}}));
  // The equipment choosers' unequip rows are containers of ID -1, first in order.
  EXPECT_EQ(Contents(*Manager.GetCrystalBlueWarehouse()), (XC_ThingList{{-1, 1}, {1, 1}}));
  // Within ID 2 the level-2 emblem comes before the level-1 one, because higher levels sort first.
  EXPECT_EQ(Contents(*Manager.GetEmblemGreenWarehouse()), (std::vector<XS_Emblem>{{-1, 0, 0}, {2, 2, 30}, {2, 1, 0}}));
  // Each warehouse answers for its own kind, by kind number.
  const std::pair<int32_t, XC_DataWarehouseBase*> kKinds[] = {
      {TK_Weapon, Manager.GetWeaponWarehouse()},           {TK_Armor, Manager.GetArmorWarehouse()},
      {TK_CrystalRed, Manager.GetCrystalRedWarehouse()},   {TK_CrystalBlue, Manager.GetCrystalBlueWarehouse()},
      {TK_EmblemRed, Manager.GetEmblemRedWarehouse()},     {TK_EmblemGreen, Manager.GetEmblemGreenWarehouse()},
      {TK_EmblemBlue, Manager.GetEmblemBlueWarehouse()},   {TK_Title, Manager.GetTitleWarehouse()},
      {TK_CookBook, Manager.GetCookBookWarehouse()},       {TK_Item, Manager.GetItemWarehouse()},
      {TK_Bait, Manager.GetBaitWarehouse()},               {TK_KeyItem, Manager.GetKeyItemWarehouse()}};
  // For each kind, the number lookup must return the same warehouse as the named getter, and that
  // warehouse must carry that kind number.
  for (const auto& [nKind, pWarehouse] : kKinds) {
    EXPECT_EQ(Manager.GetWarehouse(nKind), pWarehouse) << nKind;
    EXPECT_EQ(pWarehouse->GetThingKind(), nKind);
  }
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(WarehouseTest, LoadingSortsAndSavingWritesTheSortedOrder) {
  XC_DataWarehouseThing Warehouse(TK_Weapon);
  CExcelFile FileObj;
  // The rows are in file order 9, 2, 5, which is deliberately out of ID order.
  const std::string strText = Table("weapon", "nID,nCount", {"9,1", "2,4", "5,1"});
  ASSERT_EQ(FileObj.LoadCsvFromMemory(SampleTables::NewBuffer(strText), static_cast<DWORD>(strText.size()), 1), S_OK);
  ASSERT_EQ(Warehouse.LoadTable(FileObj.GetTable(0)), S_OK);
  EXPECT_EQ(Contents(Warehouse), (XC_ThingList{{2, 4}, {5, 1}, {9, 1}}));
  // SaveTable writes into the same table object the rows were read from, so the CSV below shows
  // the sorted order and not the input order.
  ASSERT_EQ(Warehouse.SaveTable(FileObj.GetTable(0)), S_OK);
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  ASSERT_EQ(FileObj.SaveCsvToMemory(&pBuffer, &dwSize), S_OK);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(pBuffer), dwSize), Table("weapon", "nID,nCount", {"2,4", "5,1", "9,1"}));
  // The buffer comes from SaveCsvToMemory, and the test frees it with delete[].
  delete[] pBuffer;
}

TEST_F(WarehouseTest, CountsAreCappedAt99AndAdditionsSortOnTheNextCount) {
  // Trace of the calls: 3 gets 60 and then 50, which makes 110 and is capped at 99. 5 gets 150 and
  // is capped at 99. 2 gets 1 and then INT_MAX.
  EXPECT_EQ(m_Items.AddThing(9, 1), S_OK);
  EXPECT_EQ(m_Items.AddThing(3, 60), S_OK);
  EXPECT_EQ(m_Items.AddThing(2, 1), S_OK);
  EXPECT_EQ(m_Items.AddThing(3, 50), S_OK);
  EXPECT_EQ(m_Items.AddThing(5, 150), S_OK);
  // 1 + INT_MAX must not wrap to a negative count. The sum is capped at 99 like the others.
  EXPECT_EQ(m_Items.AddThing(2, INT_MAX), S_OK);
  // The adds came in the order 9, 3, 2, 3, 5, 2, yet the containers read back in ID order.
  EXPECT_EQ(Contents(m_Items), (XC_ThingList{{2, 99}, {3, 99}, {5, 99}, {9, 1}}));
  EXPECT_EQ(m_Items.GetThingCount(3), 99);
  // An ID that is not held counts 0. No report and no failure result are raised for it.
  EXPECT_EQ(m_Items.GetThingCount(4), 0);
  // The ID index follows the new order.
  EXPECT_EQ(m_Items.FindDataUseID(5), m_Items.GetData(2));
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(WarehouseTest, RemovalIsExactAndKeepsTheOrder) {
  struct XS_Case {
    int32_t nID, nCount;
    HRESULT hrExpected;
    XC_ThingList Expected;
  };
  // Every case starts from {2,4},{5,3},{9,1}. Removing part of a count leaves the rest. Removing
  // the whole count, or more than it, drops the container and still succeeds. A missing ID fails
  // and changes nothing. ID -1 succeeds and changes nothing.
  const XS_Case kCases[] = {
      {5, 1, S_OK, {{2, 4}, {5, 2}, {9, 1}}},    {5, 3, S_OK, {{2, 4}, {9, 1}}},
      {5, 5, S_OK, {{2, 4}, {9, 1}}},            {7, 1, E_FAIL, {{2, 4}, {5, 3}, {9, 1}}},
      {-1, 5, S_OK, {{2, 4}, {5, 3}, {9, 1}}},   {2, 4, S_OK, {{5, 3}, {9, 1}}}};
  for (const XS_Case& Case : kCases) {
    // A new warehouse for each case keeps the cases from acting on each other's contents.
    XC_DataWarehouseThing Warehouse(TK_Item);
    for (const auto& [nID, nCount] : XC_ThingList{{9, 1}, {2, 4}, {5, 3}}) Warehouse.AddThing(nID, nCount);
    EXPECT_EQ(Warehouse.DelThing(Case.nID, Case.nCount), Case.hrExpected) << Case.nID << " " << Case.nCount;
    EXPECT_EQ(Contents(Warehouse), Case.Expected) << Case.nID << " " << Case.nCount;
  }
  // Neither the missing thing nor the empty ID is reported.
  EXPECT_EQ(ReportCount(), 0) << Log();
  // ID -1 is accepted by AddThing but never stored, so the warehouse stays empty.
  EXPECT_EQ(m_Items.AddThing(-1, 5), S_OK);
  EXPECT_EQ(m_Items.GetDataCount(), 0);
}

TEST_F(WarehouseTest, CountsBelowOneAreReportedAndChangeNothing) {
  m_Items.AddThing(3, 2);
  EXPECT_EQ(m_Items.AddThing(3, 0), E_INVALIDARG);
  EXPECT_EQ(m_Items.AddThing(3, -5), E_INVALIDARG);
  EXPECT_EQ(m_Items.AddThing(8, -1), E_INVALIDARG);
  EXPECT_EQ(m_Items.DelThing(3, -2), E_INVALIDARG);
  EXPECT_EQ(m_Items.DelThing(3, 0), E_INVALIDARG);
  EXPECT_EQ(Contents(m_Items), (XC_ThingList{{3, 2}}));
  EXPECT_EQ(Count(Log(), "( nCount > 0 ) failed"), 5) << Log();
  // A bad ID is reported but the operation goes on, as callers expect.
  EXPECT_EQ(m_Items.AddThing(-4, 1), S_OK);
  EXPECT_TRUE(Logged("( nID >= -1 ) failed"));
  EXPECT_EQ(m_Items.DelThing(-4, 1), S_OK);
  EXPECT_TRUE(Logged("( nID >= 0 ) failed"));
  EXPECT_EQ(Contents(m_Items), (XC_ThingList{{3, 2}}));
}

TEST_F(WarehouseTest, FileCountsOutsideOneTo99AreReportedCappedOrDropped) {
  XC_DataWarehouseManager Manager;
  std::string strFile = RecordFiles::NewGameFile("warehouse.csv");
  const std::string strItems = "1,5\r\n3,2\r\n";
  // The new-game item rows are swapped for one count above 99 and two counts below 1. If strItems
  // were not in the file, find would return npos and replace would throw.
  strFile.replace(strFile.find(strItems), strItems.size(), "1,150\r\n3,-2\r\n4,0\r\n");
  ASSERT_EQ(Load(Manager, strFile), S_OK);
  // 150 is capped to 99 and kept. The rows with -2 and 0 are dropped. Each of the three rows gives
  // one report.
  EXPECT_EQ(Contents(*Manager.GetItemWarehouse()), (XC_ThingList{{1, 99}}));
  EXPECT_EQ(ReportCount(), 3) << Log();
  EXPECT_TRUE(Logged("XC_DataWarehouseThing::LoadTable \"item\" , nID = 3 , nCount = -2")) << Log();
}

TEST_F(WarehouseTest, AWarehouseFileWithoutATableLoadsNothing) {
  XC_DataWarehouseManager Manager;
  ASSERT_EQ(Load(Manager, RecordFiles::NewGameFile("warehouse.csv")), S_OK);
  std::string strFile = RecordFiles::NewGameFile("warehouse.csv");
  // The table block includes the blank lines that separate it from the next table, so erasing it
  // leaves the rest of the file well formed.
  const std::string strBlue = "crystalblue\r\nnID,nCount\r\n-1,1\r\n1,1\r\n\r\n\r\n";
  strFile.erase(strFile.find(strBlue), strBlue.size());
  // The broken file has one table fewer than the manager's table list, and loading fails on that
  // count check.
  EXPECT_EQ(Load(Manager, strFile), E_FAIL);
  EXPECT_TRUE(Logged("( m_ExcelFileObj.GetTableCount() == m_TableList.size() ) failed")) << Log();
  // Nothing of the broken file was taken; the earlier contents stay.
  EXPECT_EQ(Manager.GetItemWarehouse()->GetContainerCount(), 2);
}

TEST_F(WarehouseTest, EmblemsKeepOneContainerEachInIdLevelExperienceOrder) {
  // The calls add, in order: (4,2,0), (1,1,10), (4,5,0), (4,2,60), and then -1, which is ignored.
  EXPECT_EQ(m_RedEmblems.AddEmblem(4, 2, 0), S_OK);
  EXPECT_EQ(m_RedEmblems.AddEmblem(1, 1, 10), S_OK);
  EXPECT_EQ(m_RedEmblems.AddEmblem(4, 5, 0), S_OK);
  EXPECT_EQ(m_RedEmblems.AddEmblem(4, 2, 60), S_OK);
  EXPECT_EQ(m_RedEmblems.AddEmblem(-1, 3, 3), S_OK);
  EXPECT_EQ(Contents(m_RedEmblems), (std::vector<XS_Emblem>{{1, 1, 10}, {4, 5, 0}, {4, 2, 60}, {4, 2, 0}}));
  // GetThingCount on emblems counts containers of the ID, here the three ID-4 emblems.
  EXPECT_EQ(m_RedEmblems.GetThingCount(4), 3);

  // DelEmblem with ID, level and experience removes the one container that matches all three.
  EXPECT_EQ(m_RedEmblems.DelEmblem(4, 2, 0), S_OK);
  EXPECT_EQ(Contents(m_RedEmblems), (std::vector<XS_Emblem>{{1, 1, 10}, {4, 5, 0}, {4, 2, 60}}));
  EXPECT_EQ(m_RedEmblems.DelEmblem(-1, 0, 0), S_OK);
  EXPECT_EQ(ReportCount(), 0) << Log();
  EXPECT_EQ(m_RedEmblems.DelEmblem(4, 3, 0), E_FAIL);
  EXPECT_EQ(ReportCount(), 1) << Log();
  EXPECT_EQ(m_RedEmblems.GetDataCount(), 3);

  XC_DataContainerEmblem Removed(TK_EmblemRed);
  Removed.nID = 4;
  Removed.nLv = 5;
  // Removing by container and then adding it back leaves two ID-4 emblems, as there were before
  // the removal.
  EXPECT_EQ(m_RedEmblems.DelEmblem(&Removed), S_OK);
  EXPECT_EQ(m_RedEmblems.AddEmblem(&Removed), S_OK);
  EXPECT_EQ(m_RedEmblems.GetThingCount(4), 2);
}

TEST_F(WarehouseTest, NewEmblemsStartAtLevelOneAndBadCountsAreRefused) {
  // The two-argument form adds the given number of separate emblems, each at level 1 with zero
  // experience.
  EXPECT_EQ(m_RedEmblems.AddEmblem(8, 3), S_OK);
  EXPECT_EQ(Contents(m_RedEmblems), (std::vector<XS_Emblem>{{8, 1, 0}, {8, 1, 0}, {8, 1, 0}}));
  EXPECT_EQ(m_RedEmblems.GetThingCount(8), 3);
  EXPECT_EQ(m_RedEmblems.AddEmblem(8, 0), E_INVALIDARG);
  EXPECT_EQ(m_RedEmblems.AddEmblem(8, -2), E_INVALIDARG);
  EXPECT_EQ(m_RedEmblems.GetThingCount(8), 3);
  EXPECT_EQ(Count(Log(), "( nCount > 0 ) failed"), 2) << Log();
}

TEST_F(WarehouseTest, ListLabelsArePaddedWithFullWidthSpacesByteExact) {
  m_Items.AddThing(1, 5);
  XS_WarehouseListItem Item;
  ASSERT_EQ(m_Items.GetListItem(0, &Item), S_OK);
  // The icon path is built from the kind's folder and the ID padded to four digits, so ID 1 gives
  // 0001.
  EXPECT_EQ(Item.strIconFile, "Icon\\Item\\0001.bmp");
  // Eight bytes of name, eleven full-width spaces, the count.
  EXPECT_EQ(Item.strLabel, "回復藥草" + Repeat(kSpace, 11) + "x  5");
  EXPECT_EQ(Item.pContainer, m_Items.GetData(0));
  EXPECT_EQ(Item.pDataThing, m_Things.GetItemUseID(1));

  // Nine bytes of name leave one byte that only a half-width space fills; a name of sixteen bytes
  // shows whole before its level.
  const std::string strEmblems = SampleTables::EmblemFile({"紅蓮刻紋X", "ABCDEFGHIJKLMNOP"});
  ASSERT_EQ(m_Things.LoadDateEmblem(SampleTables::NewBuffer(strEmblems), static_cast<DWORD>(strEmblems.size())), S_OK);
  m_RedEmblems.AddEmblem(2, 10, 0);
  m_RedEmblems.AddEmblem(1, 1, 0);
  ASSERT_EQ(m_RedEmblems.GetContainerCount(), 2);
  // Emblem names get a 16-byte area: 9 bytes of name plus 3 two-byte spaces plus one half-width
  // space. Level 1 prints right-aligned after "LV", and level 10 prints as "MAX".
  const std::string kLabels[] = {"紅蓮刻紋X" + Repeat(kSpace, 3) + " LV  1", "ABCDEFGHIJKLMNOPLV MAX"};
  // Index 0 is ID 1 although ID 2 was added first, because emblems sort by ID.
  const char* kIcons[] = {"Icon\\EmblemRed\\0001.bmp", "Icon\\EmblemRed\\0002.bmp"};
  for (int32_t i = 0; i < 2; ++i) {
    ASSERT_EQ(m_RedEmblems.GetListItem(i, &Item), S_OK);
    EXPECT_EQ(Item.strLabel, kLabels[i]) << i;
    EXPECT_EQ(Item.strIconFile, kIcons[i]) << i;
  }
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(WarehouseTest, AThingNameLongerThanTheLabelIsCutOnACharacterBoundary) {
  // 29 bytes of letters, then a character that would end at byte 31: it goes, and a half-width
  // space makes up the 30 bytes.
  LoadOneItem(Repeat("A", 29) + "長", "x", "y");
  m_Items.AddThing(7, 12);
  XS_WarehouseListItem Item;
  ASSERT_EQ(m_Items.GetListItem(0, &Item), S_OK);
  // The count 12 takes the right two of the three count places, so one space separates "x" from
  // it.
  EXPECT_EQ(Item.strLabel, Repeat("A", 29) + " x 12");
}

TEST_F(WarehouseTest, ListItemsOfMissingContainersOrThingsAreEmpty) {
  XS_WarehouseListItem Item;
  Item.strLabel = "old";
  // A failed lookup still resets the item: the old label is cleared and the container pointer is
  // set to null.
  EXPECT_EQ(m_Items.GetListItem(0, &Item), E_FAIL);
  EXPECT_EQ(Item.strLabel, "");
  EXPECT_EQ(Item.pContainer, nullptr);
  // A warehouse of a kind that has no thing table.
  XC_DataWarehouseThing Strange(13);
  Strange.AddThing(1, 1);
  Item.strIconFile = "old";
  EXPECT_EQ(Strange.GetListItem(0, &Item), E_FAIL);
  EXPECT_EQ(Item.strIconFile, "");
  EXPECT_EQ(Item.pDataThing, nullptr);
  XC_String strName = "old";
  // AddTrophy on a kind with no thing table fails with a report and leaves the name it was given
  // unchanged.
  EXPECT_EQ(Strange.AddTrophy(1, &strName), E_FAIL);
  EXPECT_TRUE(Logged("( pDataThing ) failed")) << Log();
  EXPECT_EQ(strName, "old");
  // Without a thing manager nothing can be looked up, and nothing breaks.
  g_pDataThingManager = nullptr;
  // With no thing manager, the thing is still stored, but neither the list item nor the trophy
  // name can be built.
  m_Items.AddThing(1, 1);
  EXPECT_EQ(m_Items.GetListItem(0, &Item), E_FAIL);
  EXPECT_EQ(m_Items.AddTrophy(1, &strName), E_FAIL);
}

TEST_F(WarehouseTest, TrophiesAddOneAndNameTheThing) {
  XC_String strName;
  m_Items.AddThing(3, 2);
  // A trophy adds one to the count held (2 becomes 3) and returns the thing's name.
  EXPECT_EQ(m_Items.AddTrophy(3, &strName), S_OK);
  EXPECT_EQ(strName, "野菇湯");
  EXPECT_EQ(m_Items.GetThingCount(3), 3);
  EXPECT_EQ(m_RedEmblems.AddTrophy(1, &strName), S_OK);
  EXPECT_EQ(strName, "紅蓮刻紋");
  // An emblem trophy adds a new level-1 emblem with zero experience.
  EXPECT_EQ(Contents(m_RedEmblems), (std::vector<XS_Emblem>{{1, 1, 0}}));
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(WarehouseTest, TipsShowTheCountHeldOrTheEmblemsLevelByteExact) {
  XC_DataWarehouseManager Party;
  Party.GetItemWarehouse()->AddThing(1, 5);
  Party.GetEmblemGreenWarehouse()->AddEmblem(1, 3, 40);
  // The count is the party's, whichever container is asked about.
  XC_DataWarehouseThing Stock(TK_Item);
  // The -1 add is not stored, so Stock holds IDs 1 and 3 at indexes 0 and 1.
  Stock.AddThing(1, 20);
  Stock.AddThing(-1, 1);
  Stock.AddThing(3, 1);
  XC_DataContainerBase* pStockItem = Stock.GetContainer(0);
  // The count line shows the 5 held by Party, not Stock's 20. Tip lines are joined with the two
  // characters backslash and n, not with a newline.
  EXPECT_STREQ(Party.GetTipText(pStockItem, 1), "嚼碎後能止血的藥草。\\n\\n恢復少量生命\\n在庫數量：5");
  EXPECT_STREQ(Party.GetTipText(pStockItem, 0), "嚼碎後能止血的藥草。\\n\\n恢復少量生命");
  // The party holds none of ID 3, so the count line still appears and shows 0.
  EXPECT_STREQ(Party.GetTipText(Stock.GetContainer(1), 1), "熱騰騰的野菇湯。\\n\\n恢復生命\\n在庫數量：0");

  XC_DataContainerBase* pEmblem = Party.GetEmblemGreenWarehouse()->GetContainer(0);
  // For emblems, mode 0 adds the level and experience line, and mode 1 adds the count held, as it
  // does for things.
  EXPECT_STREQ(Party.GetTipText(pEmblem, 0), "輕盈的綠色刻紋。\\n\\n閃避與行動提升\\nLv: 3/10   Exp: 40/120");
  EXPECT_STREQ(Party.GetTipText(pEmblem, 1), "輕盈的綠色刻紋。\\n\\n閃避與行動提升\\n在庫數量：1");
  // The empty entry shows its own first explanation alone.
  XC_DataContainerEmblem Nothing(TK_EmblemGreen);
  EXPECT_STREQ(Party.GetTipText(&Nothing, 0), "沒有佩戴刻紋。");
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(WarehouseTest, ATipTooLongForItsSlotIsCutOnACharacterBoundaryNeverNull) {
  // The thing's own tip takes 256 bytes: the line break fits, the next character would end at
  // byte 260.
  LoadOneItem("長名", Repeat("長", 126), "");
  XC_DataWarehouseManager Party;
  Party.GetItemWarehouse()->AddThing(7, 1);
  const char* szTip = Party.GetTipText(Party.GetItemWarehouse()->GetContainer(0), 1);
  ASSERT_NE(szTip, nullptr);
  // Trace: 126 two-byte characters make 252 bytes, the two breaks after them bring it to 256, and
  // the break before the count line brings it to 258. Nothing of the count line follows.
  EXPECT_EQ(std::string(szTip), Repeat("長", 126) + "\\n\\n\\n");
}

TEST_F(WarehouseTest, ForeignContainersAndUnknownKindsAreReportedNotFatal) {
  XC_DataWarehouseManager Party;
  // Kind 0 and kind 13 both give no warehouse, and each gives one report.
  EXPECT_EQ(Party.GetWarehouse(0), nullptr);
  EXPECT_EQ(Party.GetWarehouse(13), nullptr);
  EXPECT_EQ(ReportCount(), 2) << Log();
  // A thing container claiming an emblem kind.
  XC_DataContainerThing Foreign(TK_EmblemRed);
  Foreign.nID = 1;
  // A thing container with an emblem kind gets the emblem's tip without a level line, along with a
  // report.
  EXPECT_STREQ(Party.GetTipText(&Foreign, 0), "燃燒般的紅色刻紋。\\n\\n等級提升時獲得火焰之力");
  EXPECT_TRUE(Logged("( pContainerEmblem ) failed")) << Log();
  XC_DataContainerThing Unknown(13);
  // An unknown kind and a null container still return a non-null text.
  EXPECT_NE(Party.GetTipText(&Unknown, 1), nullptr);
  EXPECT_NE(Party.GetTipText(nullptr, 1), nullptr);
  EXPECT_EQ(Party.GetWarehouse(DataCom_GetThingKind("X")), nullptr);
}

TEST_F(WarehouseTest, CopiesKeepTheOtherWarehousesOrder) {
  XC_DataWarehouseThing Source(TK_Item);
  Source.AddThing(9, 1);
  Source.AddThing(2, 60);
  m_Items.AddThing(4, 4);
  // CopyFrom replaces the contents, so the held (4,4) is gone and the source's order is taken.
  EXPECT_EQ(m_Items.CopyFrom(&Source), S_OK);
  EXPECT_EQ(Contents(m_Items), (XC_ThingList{{2, 60}, {9, 1}}));
  EXPECT_EQ(m_Items.AddFrom(&Source), S_OK);
  // AddFrom adds counts per ID: 60 + 60 is capped to 99, and 1 + 1 makes 2.
  EXPECT_EQ(Contents(m_Items), (XC_ThingList{{2, 99}, {9, 2}}));
  // Into itself: a copy keeps everything, an addition doubles once.
  EXPECT_EQ(m_Items.CopyFrom(&m_Items), S_OK);
  EXPECT_EQ(m_Items.AddFrom(&m_Items), S_OK);
  // Adding the warehouse to itself doubles each count once: 9 goes from 2 to 4, and 2 stays at the
  // cap.
  EXPECT_EQ(Contents(m_Items), (XC_ThingList{{2, 99}, {9, 4}}));

  XC_DataWarehouseEmblem Emblems(TK_EmblemRed);
  Emblems.AddEmblem(4, 1, 0);
  Emblems.AddEmblem(4, 6, 5);
  m_RedEmblems.AddEmblem(9, 9, 9);
  EXPECT_EQ(m_RedEmblems.CopyFrom(&Emblems), S_OK);
  EXPECT_EQ(m_RedEmblems.AddFrom(&m_RedEmblems), S_OK);
  // The copy dropped (9,9,9). The self-addition duplicated each emblem once, and the duplicates
  // sit in level order.
  EXPECT_EQ(Contents(m_RedEmblems), (std::vector<XS_Emblem>{{4, 6, 5}, {4, 6, 5}, {4, 1, 0}, {4, 1, 0}}));
  EXPECT_EQ(m_RedEmblems.CopyFrom(nullptr), E_FAIL);
  EXPECT_EQ(ReportCount(), 1) << Log();
}

TEST_F(WarehouseTest, StockListsFillAWarehouseAndComeBackInIdOrder) {
  XC_IdArgList List = {{9, 1}, {2, 5}, {9, 2}, {4, 0}};
  m_Items.AddThing(50, 50);
  // The list replaces what the warehouse held: (50,50) is gone. The two entries for 9 merge to 3,
  // and the entry with count 0 is reported and skipped.
  EXPECT_EQ(DataCom_ListToWarehouse(&List, &m_Items), S_OK);
  EXPECT_TRUE(Logged("( nCount > 0 ) failed")) << Log();
  EXPECT_EQ(DataCom_WarehouseToList(&m_Items, &List), S_OK);
  // WarehouseToList overwrites the list and writes it in the warehouse's ID order.
  EXPECT_EQ(List, (XC_IdArgList{{2, 5}, {9, 3}}));
  EXPECT_EQ(DataCom_WarehouseToList(nullptr, &List), E_FAIL);
  EXPECT_EQ(DataCom_ListToWarehouse(nullptr, &m_Items), E_FAIL);
}

}  // namespace
