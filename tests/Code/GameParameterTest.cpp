/*
 * Tests g_GameParameterManager.LoadParameter, which reads a text tree from the global game data
 * wrapper into g_GameParameter section by section, storing angles in radians. Each case starts
 * from a zeroed XS_GameParameter and a directory wrapper over the temp folder's GameData, and both
 * are reset afterwards. Reports go to the ReportLogTest log, which the cases count and search by
 * text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Code/XC_GameParameter.h"
#include "GameProgram/Common/FileWrapper.h"
#include "tests/Code/Data/ReportLog.h"
#include "tests/Code/Data/SampleTables.h"

namespace {

// Degrees to radians, pi / 180: 90 * kDegree is about 1.5708.
constexpr float kDegree = 0.017453292f;

class GameParameterTest : public ReportLogTest {
protected:
  void SetUp() override {
    ReportLogTest::SetUp();
    // Zeroed, so a value read as zero cannot be mistaken for one left by an earlier case.
    g_GameParameter = XS_GameParameter();
    // The fixture owns the wrapper; the global only borrows it for the case.
    m_pGameData.reset(Com_CreateDirectoryWrapper((m_Folder / "GameData").c_str()));
    g_pGameDataFileWrapper = m_pGameData.get();
  }
  void TearDown() override {
    // Cleared before m_Pgamedata's wrapper is destroyed, so the global never points at a deleted
    // wrapper.
    g_pGameDataFileWrapper = nullptr;
    g_GameParameter = XS_GameParameter();
    ReportLogTest::TearDown();
  }
  HRESULT LoadText(const std::string& strText) {
    TestSupport::WriteFile(m_Folder / "GameData/Parameter.txt", strText);
    return g_GameParameterManager.LoadParameter("Parameter.txt");
  }
  // The sample file with one section's body replaced.
  static std::string WithSection(const std::string& strSection, const std::string& strBody) {
    std::string strText = SampleTables::ReadSample("GameData/GameParameter.txt");
    const size_t nBegin = strText.find(strSection);
    // The body ends at the first "}" after the section name, so this assumes the section holds no
    // nested braces.
    const size_t nEnd = strText.find("}", nBegin);
    // WithSection("[City]", "") turns "[City]\r\n{ ...keys... }" into "[City]\r\n{\r\n}", keeping
    // every other section.
    return strText.replace(nBegin, nEnd + 1 - nBegin, strSection + "\r\n{\r\n" + strBody + "}");
  }

  std::unique_ptr<IFileWrapper> m_pGameData;
};

}  // namespace

TEST_F(GameParameterTest, TheSampleFileLoadsEveryKeyWithAnglesInRadians) {
  TestSupport::WriteFile(m_Folder / "GameData/GameParameter.txt", SampleTables::ReadSample("GameData/GameParameter.txt"));
  ASSERT_EQ(g_GameParameterManager.LoadParameter("GameParameter.txt"), S_OK);
  EXPECT_EQ(ReportCount(), 0) << Log();
  EXPECT_FLOAT_EQ(g_GameParameter.Game.fCameraMoveSpeed, 200.0f);
  EXPECT_FLOAT_EQ(g_GameParameter.Game.fCameraRotationSpeed, 90.0f * kDegree);
  EXPECT_FLOAT_EQ(g_GameParameter.Map.fCameraPitch, 0.7853982f);
  EXPECT_FLOAT_EQ(g_GameParameter.Map.fVehicleRoll1, 10.0f * kDegree);
  EXPECT_FLOAT_EQ(g_GameParameter.Map.fCameraZoomMax, 300.0f);
  EXPECT_EQ(g_GameParameter.Map.bCameraSmoothMoveEnable, 1);
  EXPECT_FLOAT_EQ(g_GameParameter.Battle.fCameraPitchMin, 20.0f * kDegree);
  EXPECT_FLOAT_EQ(g_GameParameter.Battle.fCameraMoveSpeed, 10.0f);
  EXPECT_FLOAT_EQ(g_GameParameter.Battle.fCameraMoveSpeed2, 16.0f);
  EXPECT_EQ(g_GameParameter.Battle.lRandomScore, 10);
  EXPECT_FLOAT_EQ(g_GameParameter.City.fCameraMoveSpeed, 100.0f);
  // Same key, other section, other value; the city has no angles.
  EXPECT_FLOAT_EQ(g_GameParameter.City.fCameraZoom, 90.0f);
  // A reload converts the freshly read numbers only.
  ASSERT_EQ(g_GameParameterManager.LoadParameter("GameParameter.txt"), S_OK);
  // Converting the stored value again would multiply it by kDegree a second time; the unchanged pi
  // / 4 shows only the freshly read number was converted.
  EXPECT_FLOAT_EQ(g_GameParameter.Map.fCameraPitch, 0.7853982f);
}

TEST_F(GameParameterTest, MissingKeysAreReportedByNameAndReadAsZero) {
  ASSERT_EQ(LoadText(WithSection("[City]", "")), S_OK);
  // An empty [City] body gives one report per missing key, eight in all, yet the load still
  // returns S_OK.
  EXPECT_EQ(Count(Log(), "( pTNode->FindLeaf( \""), 8) << Log();
  EXPECT_TRUE(Logged("( pTNode->FindLeaf( \"bCameraSmoothRotateEnable\" ) ) failed")) << Log();
  EXPECT_FLOAT_EQ(g_GameParameter.City.fCameraZoom, 0.0f);
}

TEST_F(GameParameterTest, ValuesReadByTheirKind) {
  ASSERT_EQ(LoadText(WithSection("[Battle]", "\tbCameraSmoothMoveEnable = True\r\n\tbCameraSmoothRotateEnable = true\r\n"
                                             "\tlRandomScore = 12.7\r\n\tlMoveScore = many\r\n\tfSkillDelay = 0.25\r\n")),
            S_OK);
  // "True" reads as 0 while "true" reads as 1, so the boolean text is matched case by case.
  EXPECT_EQ(g_GameParameter.Battle.bCameraSmoothMoveEnable, 0);
  EXPECT_EQ(g_GameParameter.Battle.bCameraSmoothRotateEnable, 1);
  // "12.7" is cut to 12 for a long, and "many", holding no number, gives 0.
  EXPECT_EQ(g_GameParameter.Battle.lRandomScore, 12);
  EXPECT_EQ(g_GameParameter.Battle.lMoveScore, 0);
  EXPECT_FLOAT_EQ(g_GameParameter.Battle.fSkillDelay, 0.25f);
}

TEST_F(GameParameterTest, AMissingSectionStopsTheLoadAndLeavesLaterSectionsAsTheyWere) {
  std::string strText = SampleTables::ReadSample("GameData/GameParameter.txt");
  // The 8 is the length of "[Battle]"; once it is renamed, the loader finds no Battle section.
  strText.replace(strText.find("[Battle]"), 8, "[Fight]");
  ASSERT_EQ(LoadText(strText), E_FAIL);
  EXPECT_EQ(ReportCount(), 1) << Log();
  EXPECT_TRUE(Logged("( pTNode ) failed")) << Log();
  // Map, read before Battle, keeps its value, while Battle and City after it stay zero: the load
  // stops at the first missing section.
  EXPECT_FLOAT_EQ(g_GameParameter.Map.fCameraPitch, 0.7853982f);
  EXPECT_FLOAT_EQ(g_GameParameter.Battle.fCameraZoom, 0.0f);
  EXPECT_FLOAT_EQ(g_GameParameter.City.fCameraZoom, 0.0f);
}

TEST_F(GameParameterTest, AMissingFileOrNameChangesNothing) {
  g_GameParameter.Game.fCameraMoveSpeed = 7.0f;
  EXPECT_EQ(g_GameParameterManager.LoadParameter("Nothing.txt"), E_FAIL);
  // A missing file reports both the failed read and the resulting null tree.
  EXPECT_TRUE(Logged("g_pGameDataFileWrapper->GetFileMemory( lpctstrFilename , &pBuffer , &dwSize )")) << Log();
  EXPECT_TRUE(Logged("( pTNode ) failed")) << Log();
  EXPECT_EQ(g_GameParameterManager.LoadParameter(nullptr), E_FAIL);
  // A null name is rejected before anything is read.
  EXPECT_TRUE(Logged("( szConfigName ) failed")) << Log();
  // The 7.0 set before both loads survives: neither failed load wrote a value.
  EXPECT_FLOAT_EQ(g_GameParameter.Game.fCameraMoveSpeed, 7.0f);
}
