/*
 * Checks the shop and mission managers. ShopTest loads the sample thing tables through
 * ThingsLoadedTest before "shop.csv", then checks the seven shop tables fetched by ID, stock cells
 * of the form "id(count);" moved into warehouse containers and written back, broken stock cells, a
 * file short of a table and the fallback for a missing ID. MissionTest loads the static
 * "mission.csv" and checks lookups by ID, the fallback and a file with a table too many.
 */
#include <gtest/gtest.h>

#include <string>

#include "Code/Data/XC_DataMissionManager.h"
#include "Code/Data/XC_DataShopManager.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "tests/Code/Data/RecordFiles.h"

namespace {

using RecordFiles::Load;
using RecordFiles::Save;
using SampleTables::Table;

class ShopTest : public ThingsLoadedTest {
protected:
  void SetUp() override {
    ThingsLoadedTest::SetUp();
    // The thing tables are loaded and published first because the shops look their things up in
    // them.
    ASSERT_EQ(Load(m_Shops, m_strFile), S_OK);
  }

  const std::string m_strFile = RecordFiles::NewGameFile("shop.csv");
  XC_DataShopManager m_Shops;
};

TEST_F(ShopTest, NewGameShopsLoadFromTheirTablesAndSaveByteExact) {
  EXPECT_EQ(Save(m_Shops), m_strFile);
  const XC_DataCrystalShop* pCrystalShop = m_Shops.GetCrystalShopUseID(1);
  ASSERT_TRUE(pCrystalShop);
  EXPECT_STREQ(pCrystalShop->strSellerName.GetString(), "晶石商人艾拉");
  EXPECT_STREQ(pCrystalShop->strMusic.GetString(), "Music\\Shop.ogg");
  // The red-crystal cell "1(3);2(1);3(2);" reads as (ID, count) pairs.
  EXPECT_EQ(pCrystalShop->CrystalReds, (XC_IdArgList{{1, 3}, {2, 1}, {3, 2}}));
  EXPECT_EQ(m_Shops.GetEmblemShopUseID(1)->EmblemGreens, (XC_IdArgList{{1, 1}, {2, 2}}));
  // The bait shops are the fourth table, though they share the item shops' record class.
  EXPECT_STREQ(m_Shops.GetBaitShopUseID(1)->strSellerName.GetString(), "獵人阿岡");
  EXPECT_STREQ(m_Shops.GetItemShopUseID(1)->strSellerName.GetString(), "雜貨店小梅");
  EXPECT_STREQ(m_Shops.GetCookShopUseID(1)->strWelcome.GetString(), "肚子餓了就來這裡吧！");
  EXPECT_STREQ(m_Shops.GetMonsterShopUseID(1)->strSellerName.GetString(), "馴獸師菲菲");
  EXPECT_STREQ(m_Shops.GetConsulateUseID(1)->strType.GetString(), "");
  EXPECT_STREQ(m_Shops.GetConsulateUseID(2)->strType.GetString(), "OnlySave");
  // MusicPriority is a static value shared by every shop.
  EXPECT_EQ(XC_DataShop::MusicPriority, 500);
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(ShopTest, AVisitWritesTheRemainingStockBackIntoTheRecord) {
  XC_DataWarehouseManager Party;
  XC_DataCrystalShop* pShop = m_Shops.GetCrystalShopUseID(1);
  XC_DataWarehouseThing Reds(TK_CrystalRed);
  XC_DataWarehouseThing Blues(TK_CrystalBlue);
  // Each stock list goes into a warehouse container keyed by thing ID.
  ASSERT_EQ(DataCom_ListToWarehouse(&pShop->CrystalReds, &Reds), S_OK);
  ASSERT_EQ(DataCom_ListToWarehouse(&pShop->CrystalBlues, &Blues), S_OK);
  EXPECT_EQ(Reds.GetThingCount(1), 3);
  EXPECT_EQ(Reds.GetThingCount(2), 1);
  // The party buys the last red crystal 2.
  ASSERT_EQ(Reds.DelThing(2, 1), S_OK);
  ASSERT_EQ(Party.GetCrystalRedWarehouse()->AddThing(2, 1), S_OK);
  ASSERT_EQ(DataCom_WarehouseToList(&Reds, &pShop->CrystalReds), S_OK);
  ASSERT_EQ(DataCom_WarehouseToList(&Blues, &pShop->CrystalBlues), S_OK);

  std::string strExpected = m_strFile;
  const std::string strStock = "1(3);2(1);3(2);,1(2);2(2);";
  // Only the red cell changes; the blue cell after it saves back as it was.
  strExpected.replace(strExpected.find(strStock), strStock.size(), "1(3);3(2);,1(2);2(2);");
  EXPECT_EQ(Save(m_Shops), strExpected);
  EXPECT_EQ(Party.GetCrystalRedWarehouse()->GetThingCount(2), 1);
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(ShopTest, AStockWrittenOutOfOrderComesBackSortedWithoutEmptiedEntries) {
  XC_DataItemShop* pShop = m_Shops.GetItemShopUseID(1);
  // Loading the list out of ID order, then deleting all 99 of thing 42 and adding 200 to the 5 of
  // thing 2, gives "2(99);9(1);": sorted by ID, 42 gone, and 205 held at 99.
  ASSERT_EQ(pShop->SetVariable("Items", "9(1);2(5);42(99);"), S_OK);
  XC_DataWarehouseThing Stock(TK_Item);
  DataCom_ListToWarehouse(&pShop->Items, &Stock);
  Stock.DelThing(42, 99);
  Stock.AddThing(2, 200);
  DataCom_WarehouseToList(&Stock, &pShop->Items);
  XC_String strItems;
  ASSERT_EQ(pShop->GetVariable("Items", strItems), S_OK);
  EXPECT_EQ(strItems, "2(99);9(1);");
}

TEST_F(ShopTest, ABrokenStockCellIsReportedAndItsEmptyPairLeftOutOfTheStock) {
  std::string strFile = m_strFile;
  const std::string strStock = "1(3);2(1);3(2);,1(2);2(2);";
  // The red cell becomes "1(3);2", a pair with no count, and the blue cell "-4(2);".
  strFile.replace(strFile.find(strStock), strStock.size(), "1(3);2,-4(2);");
  ASSERT_EQ(Load(m_Shops, strFile), S_OK);
  EXPECT_TRUE(Logged("( StrtokObj.IsHaveToken() ) failed")) << Log();
  XC_DataCrystalShop* pShop = m_Shops.GetCrystalShopUseID(1);
  // The broken pair is kept with count 0 after a report.
  EXPECT_EQ(pShop->CrystalReds, (XC_IdArgList{{1, 3}, {2, 0}}));
  XC_DataWarehouseThing Stock(TK_CrystalRed);
  DataCom_ListToWarehouse(&pShop->CrystalReds, &Stock);
  EXPECT_TRUE(Logged("( nCount > 0 ) failed")) << Log();
  // Turning the list into stock reports the zero count and skips it, leaving only thing 1.
  EXPECT_EQ(Stock.GetContainerCount(), 1);
  // An ID below -1 is reported and kept, as the stock asks.
  DataCom_ListToWarehouse(&pShop->CrystalBlues, &Stock);
  EXPECT_TRUE(Logged("( nID >= -1 ) failed")) << Log();
  EXPECT_EQ(Stock.GetThingCount(-4), 2);
}

TEST_F(ShopTest, AShopFileWithoutSevenTablesLoadsNoShop) {
  XC_DataShopManager Shops;
  const std::string strLast = m_strFile.substr(m_strFile.find("consulate\r\n"));
  // Cutting the text at the consulate table leaves six tables, so the manager loads no shop and
  // every lookup gives null.
  EXPECT_EQ(Load(Shops, m_strFile.substr(0, m_strFile.size() - strLast.size())), E_FAIL);
  EXPECT_TRUE(Logged("( m_ExcelFileObj.GetTableCount() == m_TableList.size() ) failed")) << Log();
  EXPECT_EQ(Shops.GetCrystalShopUseID(1), nullptr);
  EXPECT_EQ(Shops.GetConsulateUseID(1), nullptr);
  // Without a load there is nothing to save into.
  EXPECT_EQ(Save(Shops), "<save failed>");
}

TEST_F(ShopTest, AMissingShopIdGivesTheFirstShopOfItsTable) {
  // ID 7 is in no consulate row, so the first consulate comes back after a report.
  EXPECT_EQ(m_Shops.GetConsulateUseID(7), m_Shops.GetConsulateUseID(1));
  EXPECT_TRUE(Logged("GetDataUseID Error , TableName = \"consulate\" , nDataID = \"7\" ")) << Log();
}

class MissionTest : public ReportLogTest {
protected:
  const std::string m_strFile = SampleTables::ReadSample("Data/StaticData/mission.csv");
  XC_DataMissionManager m_Missions;
};

TEST_F(MissionTest, SampleMissionsLoadByIdAndSaveByteExact) {
  ASSERT_EQ(Load(m_Missions, m_strFile), S_OK);
  EXPECT_EQ(Save(m_Missions), m_strFile);
  const XC_DataMission* pMission = m_Missions.GetMissionUseID(2);
  ASSERT_TRUE(pMission);
  EXPECT_EQ(pMission->nID, 2);
  EXPECT_STREQ(pMission->strName.GetString(), "霧林的呼喚");
  EXPECT_STREQ(pMission->strClient.GetString(), "霧林村長");
  EXPECT_STREQ(pMission->strReward.GetString(), "500 G、野菇湯 x3");
  EXPECT_STREQ(pMission->strOrder.GetString(), "到銀帆港西北方的霧林村調查鐘聲");
  EXPECT_STREQ(pMission->strLevel.GetString(), "★★");
  EXPECT_STREQ(pMission->strPic.GetString(), "Picture\\Mission\\Mission0002.bmp");
  EXPECT_EQ(ReportCount(), 0) << Log();
  // A mission no row has: the first mission, after a report.
  EXPECT_EQ(m_Missions.GetMissionUseID(40)->nID, 1);
  EXPECT_TRUE(Logged("GetDataUseID Error , TableName = \"mission\" , nDataID = \"40\" ")) << Log();
}

TEST_F(MissionTest, AMissionFileOfTwoTablesLoadsNoMission) {
  // A second table is enough for the whole load to fail and leave no mission to fetch.
  EXPECT_EQ(Load(m_Missions, m_strFile + Table("more", "nID", {"1"})), E_FAIL);
  EXPECT_EQ(m_Missions.GetMissionUseID(1), nullptr);
  EXPECT_TRUE(Logged("( pData ) failed")) << Log();
}

}  // namespace
