// The game's description observes: it shows the shops and squares as their records hold them, and
// leaves the records as they were.
#include <gmock/gmock.h>

#include <sstream>
#include <string>
#include <vector>

#include "Code/Data/XC_DataShopManager.h"
#include "Code/Data/XC_DataSquareManager.h"
#include "tests/Code/Campaign/CampaignTest.h"

namespace {

using testing::HasSubstr;

// A record the managers lend, where it lies and every column it holds: a record replaced or
// rewritten differs.
std::string HeldOf(const XC_DataBase* pRecord) {
  std::ostringstream Held;
  Held << pRecord << ":";
  const XC_AccessData* pColumns = pRecord->GetAccessData();
  XC_String strValue;
  for (int32_t i = 0; i < pColumns->GetColumnCount(); ++i) {
    strValue.clear();
    pColumns->GetVariable(pRecord, i, strValue);
    Held << " " << pColumns->GetColumnName(i) << "=" << strValue;
  }
  return Held.str();
}

// The sample's shops (one of each kind, two consulates), its two squares and everyone in them.
std::vector<std::string> HeldShopsAndSquares() {
  XC_DataShopManager& Shops = *g_pDataShopManager;
  std::vector<std::string> Records = {
      HeldOf(Shops.GetCrystalShopUseID(1)),       HeldOf(Shops.GetEmblemShopUseID(1)),
      HeldOf(Shops.GetItemShopUseID(1)),          HeldOf(Shops.GetBaitShopUseID(1)),
      HeldOf(Shops.GetCookShopUseID(1)),          HeldOf(Shops.GetMonsterShopUseID(1)),
      HeldOf(Shops.GetConsulateUseID(1)),         HeldOf(Shops.GetConsulateUseID(2)),
      HeldOf(g_pDataSquareManager->GetSquare(0)), HeldOf(g_pDataSquareManager->GetSquare(1))};
  for (int32_t i = 0; i < g_pDataSquareManager->GetNPCCount(); ++i)
    Records.push_back(HeldOf(g_pDataSquareManager->GetNPC(i)));
  return Records;
}

// The description's line that begins so; empty when there is none.
std::string LineOf(const std::string& strDescription, const std::string& strStart) {
  std::istringstream In(strDescription);
  for (std::string strLine; std::getline(In, strLine);)
    if (strLine.rfind(strStart, 0) == 0) return strLine;
  return "";
}

using DescribeGameTest = Campaign::Test;

}  // namespace

// Stock bought and a square changed since the load live only in the records until a save writes
// them: the description shows them under their table and ID, every record it names.
TEST_F(DescribeGameTest, DescribingTheGameTwiceShowsTheShopsAndSquaresAsHeldAndLeavesTheRecordsAsTheyWere) {
  Add(Campaign::NewGameLeg(&m_Walk, 0));
  Add({{"the records changed since the load", [] { return true; },
        [] {
          ASSERT_EQ(g_pDataShopManager->GetCrystalShopUseID(1)->SetVariable("CrystalReds", "1(2);"), S_OK);
          ASSERT_EQ(g_pDataSquareManager->GetSquare(0)->SetVariable("strMusic", "Music\\Quiet.ogg"), S_OK);
          const std::vector<std::string> Before = HeldShopsAndSquares();
          const std::string strFirst = Campaign::DescribeGame();
          EXPECT_EQ(Campaign::DescribeGame(), strFirst);
          EXPECT_THAT(LineOf(strFirst, "in shop.csv, crystalshop 1:"), HasSubstr(" CrystalReds=1(2);"));
          EXPECT_THAT(LineOf(strFirst, "in Square.csv, square 0:"), HasSubstr(" strMusic=Music\\Quiet.ogg"));
          for (const char* szRecord :
               {"in shop.csv, consulate 2:", "in Square.csv, square 1:", "in Square.csv, npc 8:"})
            EXPECT_NE(LineOf(strFirst, szRecord), "") << szRecord;
          EXPECT_EQ(HeldShopsAndSquares(), Before) << "the description rewrote the shops or squares";
        }}});
  Run();
}
