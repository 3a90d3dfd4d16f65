// The battle panels' screen: the widget screen with the sample's game data as the data source and
// the unit statistics tables of the control tests, and units built from person records.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/GamePerson/XC_GamePersonManager.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataPersonTeam.h"
#include "GameProgram/Resource/XC_XFileManager.h"
#include "GameProgram/Scene/XC_Scene.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "tests/Code/ControlData/ControlFixture.h"
#include "tests/Code/Data/ReportLog.h"
#include "tests/Code/Ui/WidgetFixture.h"

namespace PanelFixture {

// A table of the control tests with more rows.
inline std::string WithRows(std::string strTable, const std::string& strRows) {
  // The rows go before the table's closing blank lines.
  return strTable.insert(strTable.size() - 4, strRows);
}

// States 1 to 17 each in a group of its own (icons 1 to 8 again and again), 18 confuses its
// bearer into a team of no camp.
inline std::string States() {
  std::string strRows;
  for (int i = 1; i <= 17; ++i)
    strRows += std::to_string(i) + ",Poison," + std::to_string(i) + ",1," + std::to_string((i - 1) % 8 + 1) + ",0,,,nil\r\n";
  return WithRows(SampleTables::Table(
                      "state", "nID,StateType,nGroupID,nPreference,nIconID,strName,strExplain,strScript,strAbilityList",
                      {"18,Confuse,30,1,1,0,,,Set strConfuseTeamName Confuse;"}),
                  strRows);
}

// Title 3 costs 60 000 of the gauge to move, 40 000 for magic, 50 000 for an emblem and 70 000 for
// an item (the table counts in thousands); title 4 costs less to move and more for magic.
inline std::string Titles() {
  return WithRows(ControlFixture::Titles(), "3,Slow,,,1.0,1.0,60,100,40,50,70,nil\r\n"
                                            "4,Quick,,,1.0,1.0,30,100,80,50,70,nil\r\n");
}

// Armour 2 slows its wearer by one cell.
inline std::string Equipment() { return WithRows(ControlFixture::Equipment(), "2,Heavy,,,100,1,Add nMove -1;\r\n"); }

// A person record and its statistics.
struct Unit {
  XC_DataPerson Person;
  XC_ControlPerson Control;

  Unit(int32_t nTeamID, int32_t nTeamNumber) {
    Person.m_nTeamID = nTeamID;
    Person.nTeamNumber = nTeamNumber;
    ControlFixture::FillPlainPerson(Person);
    Person.strName = "Hero";
    Person.nSurfaceID = 1;
    Person.strRace = "Nature";
    Recompute();
  }
  void Recompute() { EXPECT_EQ(Control.Initiate(&Person), S_OK); }
};

// The sample battle's grid with a unit registry over person teams of the test's own, published
// as the game's.  Units are put in the teams, then the registry is made.
class Battle {
public:
  // The units' shadows take their mesh from the pack of X files.
  Battle(XC_EnvironmentOfRender* pEnvironmentOfRender, XI_PackFile* pXFilePack) {
    EXPECT_EQ(m_XFiles.Init(pXFilePack), S_OK);
    m_pOldXFiles = g_pXFileManager;
    g_pXFileManager = &m_XFiles;
    EXPECT_EQ(m_Scene.Init(pEnvironmentOfRender, g_pGameDataFileWrapper), S_OK);
    EXPECT_EQ(m_Scene.LoadScene("Scene\\Battle.sce"), S_OK);
    g_pDataPersonManager = &m_DataPersons;
    g_pPersonManager = &m_Registry;
  }
  ~Battle() {
    m_Registry.Fini();
    g_pPersonManager = nullptr;
    g_pDataPersonManager = nullptr;
    m_Scene.Fini();
    g_pXFileManager = m_pOldXFiles;
    m_XFiles.Fini();
  }
  // A plain person of sample surface 1 on the cell of that index, in battle.
  XC_DataPerson* AddRecord(int32_t nTeamID, int32_t nTeamNumber, int32_t nFloorID) {
    XC_DataPerson Person;
    Person.m_nTeamID = nTeamID;
    Person.nTeamNumber = nTeamNumber;
    ControlFixture::FillPlainPerson(Person);
    Person.strName = "Unit";
    Person.nSurfaceID = 1;
    Person.nFloorID = nFloorID;
    Person.nSize = 1;
    Person.nShadowSize = 100;
    Person.strExternalsScript = "nil";
    XC_DataPerson* pRecord = m_DataPersons.GetTeam(nTeamID)->CopyPersonIn(Person, nTeamNumber);
    pRecord->nWorkState = 2;
    return pRecord;
  }
  void MakeRegistry() { EXPECT_EQ(m_Registry.Init(&m_Scene), S_OK); }
  XC_GamePersonManager& Registry() { return m_Registry; }

private:
  XC_XFileManager m_XFiles;
  XC_XFileManager* m_pOldXFiles = nullptr;
  XC_Scene m_Scene;
  XC_DataPersonManager m_DataPersons;
  XC_GamePersonManager m_Registry;
};

}  // namespace PanelFixture

class PanelTest : public WidgetTest::WidgetScreenTest {
protected:
  void SetUp() override {
    WidgetScreenTest::SetUp();
    g_pErrorReport->SetShowOnce(0);
    using namespace ControlFixture;
    ASSERT_EQ(Load([&](BYTE* p, DWORD n) { return m_Things.LoadDateTitle(p, n); }, PanelFixture::Titles()), S_OK);
    ASSERT_EQ(Load([&](BYTE* p, DWORD n) { return m_Things.LoadDateEquipment(p, n); }, PanelFixture::Equipment()), S_OK);
    ASSERT_EQ(Load([&](BYTE* p, DWORD n) { return m_Things.LoadDateCrystal(p, n); }, Crystals()), S_OK);
    ASSERT_EQ(Load([&](BYTE* p, DWORD n) { return m_Things.LoadDateEmblem(p, n); }, Emblems()), S_OK);
    ASSERT_EQ(Load([&](BYTE* p, DWORD n) { return m_States.LoadDateState(p, n); }, PanelFixture::States()), S_OK);
    g_pDataThingManager = &m_Things;
    g_pDataStateManager = &m_States;
    g_pDataWarehouseManager = &m_Warehouses;
    g_pDataMain = &m_Main;
    m_pGameData.reset(Com_OpenFileWrapper(TestSupport::FixturePath("../../sample/GameData").c_str(), TRUE));
    m_pOldGameData = g_pGameDataFileWrapper;
    g_pGameDataFileWrapper = m_pGameData.get();
  }
  void TearDown() override {
    g_pGameDataFileWrapper = m_pOldGameData;
    g_pDataThingManager = nullptr;
    g_pDataStateManager = nullptr;
    g_pDataWarehouseManager = nullptr;
    g_pDataMain = nullptr;
    g_pErrorReport->SetShowOnce(1);
    WidgetScreenTest::TearDown();
  }

  // A player unit of sample surface 1, level 1, title 1, at full HP.
  std::unique_ptr<PanelFixture::Unit> NewUnit(int32_t nTeamID = Team_Player, int32_t nTeamNumber = 1) {
    return std::make_unique<PanelFixture::Unit>(nTeamID, nTeamNumber);
  }
  // Frames of the timers alone at 30 a second.
  void TimerFrames(int nFrames) {
    for (int i = 0; i < nFrames; ++i) m_Timers.Update(1.0f / 30.0f);
  }
  // Whether the object shows that animation file.
  bool Shows(XC_RenderAnimation* pObject, const char* szFileName) {
    XC_AnimationObject* pShown = nullptr;
    if (FAILED(pObject->GetAnimationObject(&pShown)) || !pShown) return false;
    XC_AnimationObject* pExpected = m_Animations.GetAnimationObject(szFileName);
    const bool bSame = pShown == pExpected;
    pShown->Release();
    pExpected->Release();
    return bSame;
  }
  std::string Log() const { return m_Log.Text(); }
  int ReportCount() const { return ReportCountIn(Log()); }

  XC_DataThingManager m_Things;
  XC_DataStateManager m_States;
  XC_DataWarehouseManager m_Warehouses;
  XC_DataMain m_Main;
  std::unique_ptr<IFileWrapper> m_pGameData;
  IFileWrapper* m_pOldGameData = nullptr;
};
