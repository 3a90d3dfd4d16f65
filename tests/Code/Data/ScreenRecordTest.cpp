/*
 * Checks the screen records of the city, the world map and the favour talk through their shared
 * XC_DataScreenRecord base. Each file's first table holds one row of the screen's own columns, and
 * its second table holds the screen's locations (sites, places or members), fetched either by row
 * or by nID. The tests load the first-difficulty new-game files, save them back byte for byte even
 * with rows and tables the record never reads, follow script changes into the saved text, and
 * check the reports and failures on missing IDs, rows and tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Code/Data/FC_DataFavorTalk.h"
#include "Code/Data/XC_DataCity.h"
#include "Code/Data/XC_DataMap.h"
#include "tests/Code/Data/RecordFiles.h"

namespace {

using RecordFiles::Load;
using RecordFiles::Save;
using SampleTables::Table;

class ScreenRecordTest : public ReportLogTest {
protected:
  // The sample file with two more rows in table 1 and a third table, none of which the record reads.
  static std::string WithExtras(const std::string& strFile) {
    std::string strText = strFile;
    // The header is the file's second line, after the table name.
    const size_t nHeader = strText.find("\r\n") + 2;
    const std::string strHeader = strText.substr(nHeader, strText.find("\r\n", nHeader) - nHeader);
    // Counting the header's commas gives the extra rows as many cells as the real ones.
    const std::string strCommas(static_cast<size_t>(std::count(strHeader.begin(), strHeader.end(), ',')), ',');
    // The first table ends with its last row's break and then two more, so inserting before that
    // triple break adds rows after the last real row; a header of three commas gives "extra
    // row,,," and ",,,second extra".
    strText.insert(strText.find("\r\n\r\n\r\n"), "\r\nextra row" + strCommas + "\r\n" + strCommas + "second extra");
    return strText + Table("notes", "strNote,nValue", {"kept as it was,1"});
  }

  XC_DataCity m_City;
  XC_DataMap m_Map;
  FC_DataFavorTalk m_FavorTalk;
};

TEST_F(ScreenRecordTest, NewGameFilesSaveByteExactAndKeepExtraRowsAndTables) {
  const std::pair<XC_DataScreenRecord*, const char*> kRecords[] = {
      {&m_City, "city.csv"}, {&m_Map, "map.csv"}, {&m_FavorTalk, "favortalk.csv"}};
  // Each record is loaded and saved twice, plain and with extras, in the same object, so a second
  // load must replace the first file's tables.
  for (const auto& [pRecord, szFile] : kRecords) {
    const std::string strFile = RecordFiles::NewGameFile(szFile);
    ASSERT_EQ(Load(*pRecord, strFile), S_OK) << szFile;
    EXPECT_EQ(Save(*pRecord), strFile) << szFile;
    ASSERT_EQ(Load(*pRecord, WithExtras(strFile)), S_OK) << szFile;
    EXPECT_EQ(Save(*pRecord), WithExtras(strFile)) << szFile;
  }
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(ScreenRecordTest, CityColumnsAndSitesLoadAndChangesAreSaved) {
  const std::string strFile = WithExtras(RecordFiles::NewGameFile("city.csv"));
  ASSERT_EQ(Load(m_City, strFile), S_OK);
  EXPECT_STREQ(m_City.strSceneFile.GetString(), "Scene\\Town.sce");
  EXPECT_STREQ(m_City.strMusicFile.GetString(), "Music\\Town.ogg");
  EXPECT_EQ(m_City.bCanExit, 1);
  ASSERT_EQ(m_City.GetSiteCount(), 9);
  // Rows and IDs differ: row 1 is the site with nID 2, while GetSiteUseID(4) looks up the site
  // whose nID is 4.
  const XC_DataSite* pSite = m_City.GetSite(1);
  EXPECT_EQ(pSite->nID, 2);
  EXPECT_STREQ(pSite->strName.GetString(), "雜貨店");
  EXPECT_FLOAT_EQ(pSite->fPosX, -12.5f);
  EXPECT_FLOAT_EQ(pSite->fYaw, 270.0f);
  EXPECT_STREQ(pSite->strSiteScript.GetString(), "Site\\Site0002.txt");
  EXPECT_EQ(m_City.GetSiteUseID(4)->bOpen, 1);

  // A script closes the emblem shop and the town.
  ASSERT_EQ(m_City.GetSiteUseID(4)->SetVariable("bOpen", "FALSE"), S_OK);
  ASSERT_EQ(m_City.SetVariable("bCanExit", "FALSE"), S_OK);
  std::string strExpected = strFile;
  // Flags save as TRUE or FALSE; the only changed cells are the city's bCanExit after its music
  // file and the bOpen after site 4's ID.
  strExpected.replace(strExpected.find("Town.ogg,TRUE"), 13, "Town.ogg,FALSE");
  strExpected.replace(strExpected.find("\r\n4,TRUE"), 8, "\r\n4,FALSE");
  EXPECT_EQ(Save(m_City), strExpected);
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(ScreenRecordTest, MapAndFavourTalkColumnsLoad) {
  ASSERT_EQ(Load(m_Map, RecordFiles::NewGameFile("map.csv")), S_OK);
  EXPECT_FLOAT_EQ(m_Map.fPlayPosX, 150.0f);
  EXPECT_FLOAT_EQ(m_Map.fPlayPosZ, 150.0f);
  // Heading straight at the harbour town: 45 degrees from z toward x.
  EXPECT_FLOAT_EQ(m_Map.fPlayYaw, 0.785398f);
  EXPECT_EQ(m_Map.nRedMissionFlag, -1) << "a new game has no mission place";
  EXPECT_EQ(m_Map.nBlueMissionFlag, -1);
  EXPECT_STREQ(m_Map.strMapFile.GetString(), "WorldMap\\WorldMap.txt");
  ASSERT_EQ(m_Map.GetPlaceCount(), 3);
  // GetPlaceUseID takes the place's nID, GetPlace a row number.
  const XC_DataPlace* pPlace = m_Map.GetPlaceUseID(2);
  EXPECT_STREQ(pPlace->strName.GetString(), "霧林村");
  EXPECT_EQ(pPlace->nShapeIndex, 2);
  EXPECT_FLOAT_EQ(pPlace->fPositionX, 90.25f);
  EXPECT_EQ(m_Map.GetPlace(2)->bOpen, 1);

  ASSERT_EQ(Load(m_FavorTalk, RecordFiles::NewGameFile("favortalk.csv")), S_OK);
  EXPECT_STREQ(m_FavorTalk.strName.GetString(), "營火夜話");
  EXPECT_STREQ(m_FavorTalk.strPortraitAni.GetString(), "FavorTalk\\Frame.ant");
  ASSERT_EQ(m_FavorTalk.GetMemberCount(), 5);
  EXPECT_STREQ(m_FavorTalk.GetMemberUseID(2)->strTalkScript.GetString(), "Favor\\Mira.txt");
  EXPECT_EQ(m_FavorTalk.GetMember(0)->bOpen, 1);
  EXPECT_EQ(ReportCount(), 0) << Log();
}

TEST_F(ScreenRecordTest, MissingIdsGiveTheFirstLocationAndRowsPastTheEndNone) {
  ASSERT_EQ(Load(m_City, RecordFiles::NewGameFile("city.csv")), S_OK);
  // A missing ID falls back to row 0 after a report naming the table and ID.
  EXPECT_EQ(m_City.GetSiteUseID(10), m_City.GetSite(0));
  EXPECT_TRUE(Logged("GetDataUseID Error , TableName = \"site\" , nDataID = \"10\" ")) << Log();
  EXPECT_EQ(m_City.GetSite(9), nullptr);
  EXPECT_EQ(m_City.GetSite(-1), nullptr);
  // Nine sites fill rows 0 to 8, so rows 9 and -1 each give null with a report: three in all with
  // the fallback.
  EXPECT_EQ(ReportCount(), 3) << Log();
}

TEST_F(ScreenRecordTest, AFileWithoutItsSecondTableFailsAndKeepsTheLocations) {
  const std::string strFile = RecordFiles::NewGameFile("city.csv");
  ASSERT_EQ(Load(m_City, strFile), S_OK);
  const std::string strCityTable = strFile.substr(0, strFile.find("site\r\n"));
  // A failed load keeps the sites of the earlier load but not its tables, so a save finds no row
  // to write into.
  EXPECT_EQ(Load(m_City, strCityTable), E_FAIL);
  EXPECT_TRUE(Logged("( m_pTableSite ) failed")) << Log();
  EXPECT_EQ(m_City.GetSiteCount(), 9);
  // The tables of the old file are gone: saving refuses rather than write into them.
  EXPECT_EQ(Save(m_City), "<save failed>");
  EXPECT_TRUE(Logged("( pRow ) failed")) << Log();

  // Empty text has no map table at all, and the save fails the same way.
  EXPECT_EQ(Load(m_Map, std::string()), E_FAIL);
  EXPECT_TRUE(Logged("( m_pTableMap ) failed")) << Log();
  EXPECT_EQ(Save(m_Map), "<save failed>");
}

TEST_F(ScreenRecordTest, AFirstTableWithoutARowFails) {
  // Both tables have headers but no rows, so the screen record has no row to read its columns
  // from.
  const std::string strText = Table("favortalk", "strBaseMapAni,strMusicFile,strName,strPortraitAni,strExplain", {}) +
                              Table("member", "nID,bOpen,strName,strPortraitAni,strExplain,strTalkScript", {});
  EXPECT_EQ(Load(m_FavorTalk, strText), E_FAIL);
  EXPECT_TRUE(Logged("( pRow ) failed")) << Log();
  EXPECT_EQ(Save(m_FavorTalk), "<save failed>");
}

TEST_F(ScreenRecordTest, ShortRowsAndMisnamedColumnsAreReportedAndLoadAllTheSame) {
  const std::string strText =
      Table("map", "fPlayPosX,fPlayPosZ", {"5.000000,6.000000"}) +
      Table("place", "nID,bOpen,strName,nShapeIndex,fPositionX,fPositionZ,strScript", {"4,TRUE,Cove,1,0,0,x.txt"});
  ASSERT_EQ(Load(m_Map, strText), S_OK);
  EXPECT_FLOAT_EQ(m_Map.fPlayPosZ, 6.0f);
  EXPECT_EQ(m_Map.GetPlaceUseID(4)->nShapeIndex, 1);
  EXPECT_TRUE(Logged("資料欄位名稱 = \"strScript\"")) << Log();
}

}  // namespace
