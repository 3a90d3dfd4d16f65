/*
 * Checks that XC_DataStateManager loads a state table through LoadDateState, reading each
 * StateType keyword as one bit and keeping the other columns. Lookups of a missing ID fall back to
 * the first row after a report. A file holding more tables than the manager expects is refused and
 * leaves nothing to look up.
 */
#include <gtest/gtest.h>

#include <string>

#include "Code/Data/XC_DataStateManager.h"
#include "tests/Code/Data/ReportLog.h"
#include "tests/Code/Data/SampleTables.h"

namespace {

using SampleTables::NewBuffer;
using SampleTables::ReadSample;

const char* const kStateHeader =
    "nID,StateType,nGroupID,nPreference,nIconID,strName,strExplain,strScript,strAbilityList";

class StateTest : public ReportLogTest {
 protected:
  HRESULT Load(const std::string& strText) { return m_Manager.LoadDateState(NewBuffer(strText), strText.size()); }

  XC_DataStateManager m_Manager;
};

TEST_F(StateTest, SampleStatesLoadWithTheirTypeBits) {
  ASSERT_EQ(Load(ReadSample("Data/StaticData/state.csv")), S_OK);
  ASSERT_EQ(m_Manager.GetStateTable().GetDataCount(), 20);
  EXPECT_EQ(ReportCount(), 0) << Log();
  // Each sample state's type is a single bit chosen by its keyword.
  const DWORD kTypes[] = {0x80, 0x10, 0x2, 0x400, 0x10000, 0x10000, 0x1000, 0x100};
  for (int32_t nID = 1; nID <= 8; ++nID) {
    const XC_DataState* pState = m_Manager.GetStateUseID(nID);
    ASSERT_TRUE(pState);
    EXPECT_EQ(pState->nID, nID);
    EXPECT_EQ(pState->StateType, kTypes[nID - 1]) << nID;
    // The name column holds a Chinese name and is bound as a number.
    EXPECT_EQ(pState->strName, 0);
  }
  const XC_DataState& Frenzy = *m_Manager.GetStateUseID(6);
  EXPECT_EQ(Frenzy.nGroupID, 5);
  EXPECT_EQ(Frenzy.nPreference, 2);
  EXPECT_EQ(Frenzy.nIconID, 6);
  EXPECT_STREQ(Frenzy.strExplain.GetString(), "狂熱：攻擊大幅提升。");
  EXPECT_STREQ(Frenzy.strScript.GetString(), "StateFrenzy");
  ASSERT_EQ(Frenzy.strAbilityList.size(), 2u);
  EXPECT_STREQ(Frenzy.strAbilityList[1].GetString(), "Add nPhysicalDefense -10");
  XC_String strType;
  EXPECT_EQ(Frenzy.GetVariable("StateType", strType), S_OK);
  // GetVariable maps the stored bit back to its keyword.
  EXPECT_EQ(strType, "PowerUp");
}

// Good and Bad are group masks used by RemoveState, not state keywords, so each is reported and
// its StateType stays 0. Their rows still load their other columns.
TEST_F(StateTest, GroupMasksAreNoStateTypes) {
  ASSERT_EQ(Load(SampleTables::Table("state", kStateHeader,
                                     {"1,Good,1,1,1,0,Text,Script,nil", "2,Freeze,2,1,2,麻痺,Text2,Script2,nil",
                                      "3,Bad,3,1,3,0,Text3,Script3,Add nHitRate 1;"})),
            S_OK);
  EXPECT_TRUE(Logged("EnumItem::GetID() Can't Find \"Good\"")) << Log();
  EXPECT_TRUE(Logged("EnumItem::GetID() Can't Find \"Bad\"")) << Log();
  EXPECT_EQ(m_Manager.GetStateUseID(1)->StateType, 0u);
  EXPECT_EQ(m_Manager.GetStateUseID(2)->StateType, 0x1u);
  EXPECT_EQ(m_Manager.GetStateUseID(3)->nIconID, 3);
  EXPECT_EQ(m_Manager.GetStateUseID(3)->strAbilityList.size(), 1u);
}

TEST_F(StateTest, MissingStateGivesTheFirstAfterAReport) {
  ASSERT_EQ(Load(ReadSample("Data/StaticData/state.csv")), S_OK);
  // ID 40 is missing, so the lookup returns row 0, which is ID 1.
  EXPECT_EQ(m_Manager.GetStateUseID(40)->nID, 1);
  EXPECT_TRUE(Logged("GetDataUseID Error , TableName = \"state\" , nDataID = \"40\" ")) << Log();
  EXPECT_EQ(ReportCount(), 1);
}

TEST_F(StateTest, AFileOfTwoTablesIsRefused) {
  const std::string strOne = SampleTables::Table("state", kStateHeader, {"1,Poison,1,1,1,0,Text,Script,nil"});
  // Two copies of one table make two tables where one is expected. The load fails with a negative
  // HRESULT, leaves the table empty, and lookups then give null instead of falling back.
  EXPECT_LT(Load(strOne + strOne), 0);
  EXPECT_TRUE(Logged("( m_ExcelFileObj.GetTableCount() == m_TableList.size() ) failed")) << Log();
  EXPECT_EQ(m_Manager.GetStateTable().GetDataCount(), 0);
  EXPECT_EQ(m_Manager.GetStateUseID(1), nullptr);
}

}  // namespace
