// Battle units on the sample battle grid: the unit statistics' tables published as the game's
// managers (with states whose scripts are the sample's), the sample's game data behind the
// game-data file wrapper, and figures "man\0001" (poses 0, 4, 5, 12, 13, 16, 17, each pose's view A
// a picture of its own) and "man\0002" (pose 0 a white square in a transparent margin, drawn 64
// pixels wide when pictures are taken one unit a pixel).
#pragma once

#include <deque>
#include <string>

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "GameProgram/Common/DirectoryWrapper.h"
#include "GameProgram/Common/FileWrapper.h"
#include "tests/Code/Battle/BattleFloor.h"
#include "tests/Code/ControlData/ControlFixture.h"
#include "tests/GameProgram/Resource/TextureTestSupport.h"

class BattleUnitTest : public BattleFloorTest {
protected:
  // Side of the square figure's picture and its opaque middle, in pixels before its 4 x scale.
  static constexpr int kSquarePic = 16;
  static constexpr int kSquareMargin = 4;

  void SetUp() override {
    BattleFloorTest::SetUp();
    LoadTables();
    m_pOldGameData = g_pGameDataFileWrapper;
    ASSERT_EQ(m_GameData.SetDirectory((std::string(TEST_FIXTURES_DIR) + "/../../sample/GameData").c_str()), S_OK);
    g_pGameDataFileWrapper = &m_GameData;
    for (const char* szPose : {"00", "04", "05", "12", "13", "16", "17"}) {
      WritePair(std::string("man/0001/") + szPose, 1, std::stoi(szPose));
    }
    m_Pack.Write("square.bmp", TextureTest::Bmp24(kSquarePic, kSquarePic, [](int x, int y) {
                   const bool bInside = x >= kSquareMargin && x < kSquarePic - kSquareMargin && y >= kSquareMargin &&
                                        y < kSquarePic - kSquareMargin;
                   return bInside ? 0xFFFFFFu : 0x00FF00u;
                 }));
    const std::string strSquare = Page(100, 0, 1) + "square.bmp 1 4 0 0 0 4 0 0 0 1 0 0 0 4 4 1 5 6 ffffffff\r\n";
    for (const char* szPose : {"00", "04", "05", "16", "17"}) {
      WriteAnimation((std::string("man/0002/") + szPose + "A.ant").c_str(), 1, strSquare);
      WriteAnimation((std::string("man/0002/") + szPose + "B.ant").c_str(), 1, strSquare);
    }
    WriteAnimation("plain.ant", 1, Page(100, 0, 1) + "red.bmp 1 2 0 0 0 2 0 0 0 1 0 0 0 4 4 0 5 6 ffffffff\r\n");
  }
  void TearDown() override {
    m_Units.clear();
    g_pGameDataFileWrapper = m_pOldGameData;
    g_pDataThingManager = nullptr;
    g_pDataStateManager = nullptr;
    g_pDataWarehouseManager = nullptr;
    g_pDataMain = nullptr;
    BattleFloorTest::TearDown();
  }

  // A plain person (ControlFixture) of move 4 and jumps of 0.5, on a cell facing north.
  XC_DataPerson* NewRecord(int32_t nTeamID, int32_t nTeamNumber, int32_t nFloorID, int32_t nSurfaceID = 1,
                           int32_t nSize = 1) {
    XC_DataPerson& Person = m_Records.emplace_back();
    Person.m_nTeamID = nTeamID;
    Person.nTeamNumber = nTeamNumber;
    ControlFixture::FillPlainPerson(Person);
    Person.nMove = 4;
    Person.nJumpUp = 50;
    Person.nJumpDown = 50;
    Person.nSurfaceID = nSurfaceID;
    Person.nFloorID = nFloorID;
    Person.nSize = nSize;
    Person.nShadowSize = 100;
    Person.strExternalsScript = "nil";
    return &Person;
  }
  // A unit of the record, built on the grid; owned by the test.
  XC_GamePerson* NewUnit(XC_DataPerson* pRecord) {
    auto& pUnit = m_Units.emplace_back(std::make_unique<XC_GamePerson>());
    pUnit->SetEnvironmentOfRender(&m_Environment);
    EXPECT_EQ(pUnit->Init(pRecord, Floorer()), S_OK);
    return pUnit.get();
  }

  XC_DataStateManager m_States;

private:
  void LoadTables() {
    using namespace ControlFixture;
    LoadThings(m_Things);
    const std::string strStates =
        Table("state", "nID,StateType,nGroupID,nPreference,nIconID,strName,strExplain,strScript,strAbilityList",
              {"1,Poison,1,1,1,Poison,,StatePoison,nil", "2,Sleep,2,1,2,Sleep,,StateSleep,nil",
               "3,Stone,3,1,3,Stone,,nil,nil"});
    ASSERT_EQ(Load([&](BYTE* p, DWORD n) { return m_States.LoadDateState(p, n); }, strStates), S_OK);
    g_pDataThingManager = &m_Things;
    g_pDataStateManager = &m_States;
    g_pDataWarehouseManager = &m_Warehouses;
    g_pDataMain = &m_Main;
  }

  XC_DataThingManager m_Things;
  XC_DataWarehouseManager m_Warehouses;
  XC_DataMain m_Main;
  CDirectoryWrapper m_GameData;
  IFileWrapper* m_pOldGameData = nullptr;
  std::deque<XC_DataPerson> m_Records;
  std::deque<std::unique_ptr<XC_GamePerson>> m_Units;
};
