// The battle commands and keywords on the sample battle's units and grid.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Code/Battle/BattleScript/XC_BattleScriptCommand.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/JumpString/XC_JumpStringManager.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Scene/XC_Floorer.h"
#include "GameProgram/SpriteWork/XC_RenderNodeWork_SetPosition.h"
#include "tests/Code/Battle/BattleScript/BattleScriptFixture.h"

namespace {

constexpr const char* kTemplate = "[Show]\n{\n[ActionList]\n{\n[Init]\n{\n}\n}\n}\n";

class BattleScriptCommandTest : public BattleScriptGameTest {
protected:
  // A per-person script of the unit, which is "Person" in it.
  void Open(int32_t nPersonID) {
    Drop(m_pScript);
    m_pScript = std::make_unique<OpenBattleScript>();
    ASSERT_EQ(m_Template.LoadMem(kTemplate, static_cast<DWORD>(std::strlen(kTemplate))), S_OK);
    ASSERT_EQ(m_pScript->Init(g_pBattleSceneObj->GetEnvironmentOfRender(), &m_Assigner), S_OK);
    ASSERT_EQ(m_pScript->SetBattleResultPerson(Record(Unit(nPersonID), BRP_Active)), S_OK);
    ASSERT_EQ(m_pScript->Load(m_Template.FindChildNode("[Show]")), S_OK);
  }
  static void Drop(std::unique_ptr<OpenBattleScript>& pScript) {
    if (pScript) pScript->Fini();
    pScript.reset();
  }
  // Analyses one action given as "key = value" lines; the work it builds, if any, comes back.
  HRESULT Do(const std::string& strLeaves, std::unique_ptr<XC_SpriteWorkBase>* ppWork = nullptr) {
    const std::string strNode = "[Action]\n{\n" + strLeaves + "\n}\n";
    m_Actions.emplace_back(std::make_unique<XC_TextTree>());
    EXPECT_EQ(m_Actions.back()->LoadMem(strNode.c_str(), static_cast<DWORD>(strNode.size())), S_OK);
    XC_SpriteWorkBase* pWork = nullptr;
    const HRESULT hr =
        g_pBattleScriptCommandObj->AnalyzeCommand(m_pScript.get(), m_Actions.back()->FindChildNode("[Action]"), pWork);
    std::unique_ptr<XC_SpriteWorkBase> pOwned(pWork);
    if (ppWork) *ppWork = std::move(pOwned);
    return hr;
  }
  // The position a SetPosition action's expression gives, evaluated in the script.
  D3DXVECTOR3 Position(const std::string& strExpression) {
    std::unique_ptr<XC_SpriteWorkBase> pWork;
    EXPECT_EQ(Do("Type = SetPosition\nObject = Person\nxyzPosition = " + strExpression, &pWork), S_OK);
    auto* pMove = dynamic_cast<XC_RenderNodeWork_SetPosition*>(pWork.get());
    return pMove ? pMove->m_xyzPosition : D3DXVECTOR3(-99.0f, -99.0f, -99.0f);
  }
  // Puts the unit on a cell, facing a direction.
  void Place(int32_t nPersonID, DWORD dwFloor, DWORD dwDirection) {
    ASSERT_EQ(Unit(nPersonID)->SetFloorIndex(dwFloor, 1), S_OK);
    Unit(nPersonID)->SetDirection(dwDirection);
  }
  // Cells of column 2 from row 3 down fall by fStep a row.
  void Slope(float fStep) {
    XC_Floorer* pFloorer = g_pBattleSceneObj->GetFloorer();
    XC_TextTree Grid;
    ASSERT_EQ(pFloorer->SaveToTextTree(&Grid), S_OK);
    for (DWORD dwRow = 3; dwRow < 8; ++dwRow) {
      const float fHeight = -fStep * static_cast<float>(dwRow - 3);
      Grid.FindChildNode(Com_FormatString("[Floor%03d]", dwRow * 8 + 2))
          ->SetLeaf("vec", Com_FormatString("%f %f %f %f %f ", fHeight, fHeight, fHeight, fHeight, fHeight));
    }
    ASSERT_EQ(pFloorer->LoadFromTextTree(&Grid), S_OK);
  }

  XC_ScriptMessageAssigner m_Assigner;
  XC_TextTree m_Template;
  std::vector<std::unique_ptr<XC_TextTree>> m_Actions;
  std::unique_ptr<OpenBattleScript> m_pScript;
};

TEST_F(BattleScriptCommandTest, RepulseWalksAlongTheFacingUntilSomethingStopsIt) {
  static const struct {
    const char* szCase;
    LONG lSquareCount;
    float fSlope;
    LONG lBlocker;  // the second party member's cell
    LONG lExpected;
  } kCases[] = {
      {"back three, a unit two cells behind", 3, 0.0f, 42, 34},
      {"forward two", -2, 0.0f, 63, 10},
      {"no step", 0, 0.0f, 63, 26},
      // Row 6 of column 2 is ground no unit may stand on.
      {"back towards ground that cannot be stood on", 9, 0.0f, 63, 42},
      // Each cell is compared with the starting one: 0.3 down is a step, 0.6 down is not.
      {"down a slope", 3, 0.3f, 63, 34},
  };
  Run([&] {
    Open(0x10001);
    for (const auto& Case : kCases) {
      SCOPED_TRACE(Case.szCase);
      Slope(Case.fSlope);
      Place(0x10002, static_cast<DWORD>(Case.lBlocker), 0);
      Place(0x10001, 26, 1);
      // The facing is north (decreasing rows); the record still says east.
      Unit(0x10001)->SetDirection(0);
      EXPECT_EQ(Do(Com_FormatString("Type = PersonRepulse\nObject = Person\nlSquareCount = %d\nfHeightDeltaUp = 0.5\n"
                                    "fHeightDeltaDown = 0.5",
                                    Case.lSquareCount)),
                S_OK);
      EXPECT_EQ(Unit(0x10001)->GetFloorIndex(), Case.lExpected);
      EXPECT_EQ(Unit(0x10001)->GetControlPerson()->GetDirection(), 0) << "the record takes the figure's facing";
      EXPECT_EQ(*Unit(0x10001)->GetFloorIndexList(), std::set<DWORD>{static_cast<DWORD>(Case.lExpected)});
    }
    // A unit that resists being moved stays, and the command still succeeds.
    Slope(0.0f);
    Place(0x10001, 26, 0);
    XC_ControlPerson* pStats = Unit(0x10001)->GetControlPerson();
    pStats->GetDataPerson()->nAntibody[15] = 50;
    ASSERT_EQ(pStats->Update(), S_OK);
    EXPECT_EQ(Do("Type = PersonRepulse\nObject = Person\nlSquareCount = 2"), S_OK);
    EXPECT_EQ(Unit(0x10001)->GetFloorIndex(), 26);
    pStats->GetDataPerson()->nAntibody[15] = 0;
    ASSERT_EQ(pStats->Update(), S_OK);
    // A unit of two cells a side tests every cell it steps onto: a unit beside its corner's path stops it.
    Open(0x30001);
    Unit(0x30001)->GetControlPerson()->GetDataPerson()->nSize = 2;
    Place(0x30001, 2 * 8 + 2, 0);
    Place(0x10002, 5 * 8 + 3, 0);
    EXPECT_EQ(Do("Type = PersonRepulse\nObject = Person\nlSquareCount = 3\nfHeightDeltaUp = 0.5\nfHeightDeltaDown = 0.5"), S_OK);
    EXPECT_EQ(Unit(0x30001)->GetFloorIndex(), 3 * 8 + 2) << "the block's second column meets the unit at row 5";
    Drop(m_pScript);
    Close();
  });
}

TEST_F(BattleScriptCommandTest, KeywordsHomingAndHitCountsReadTheGridAndTheUnits) {
  Run([&] {
    XC_Floorer* pFloorer = g_pBattleSceneObj->GetFloorer();
    Open(0x30001);
    XC_GamePerson* pUnit = Unit(0x30001);
    pUnit->GetControlPerson()->GetDataPerson()->nSize = 2;
    Place(0x30001, 4 * 8 + 3, 0);
    // Homing: the middle of the 2 x 2 block whose first cell is column 3, row 4.
    std::unique_ptr<XC_SpriteWorkBase> pWork;
    ASSERT_EQ(Do("Type = PersonHoming\nObject = Person\nfWorkTime = 0.2", &pWork), S_OK);
    auto* pHoming = dynamic_cast<XC_RenderNodeWork_SetPosition*>(pWork.get());
    ASSERT_NE(pHoming, nullptr);
    EXPECT_TRUE(pHoming->m_bAbsPosition);
    EXPECT_FLOAT_EQ(pHoming->m_xyzPosition.x, 4.0f);
    EXPECT_FLOAT_EQ(pHoming->m_xyzPosition.y, pFloorer->GetFloorHeight(4 * 8 + 3));
    EXPECT_FLOAT_EQ(pHoming->m_xyzPosition.z, -5.0f);

    const D3DXVECTOR3 vCell = pFloorer->GetFloorPosition(4 * 8 + 3);
    EXPECT_EQ(Position("#FloorPosition 35"), vCell);
    EXPECT_EQ(Position("#FloorPositionXZ 3 4"), vCell);
    EXPECT_EQ(Position("#ReferenceFloorHeight 3.5 , 9 , -4.5 1.25"), D3DXVECTOR3(3.5f, vCell.y, -4.5f));
    EXPECT_EQ(Position("#ReferenceFloorHeight 30 , 9 , -4.5 1.25"), D3DXVECTOR3(30.0f, 1.25f, -4.5f)) << "off the grid";
    NewReports();
    Position("#FloorPosition 64");
    EXPECT_NE(NewReports().find("( dwFloorIndex < pFloorer->GetFloorsCount() ) failed"), std::string::npos);
    // Off the grid there is no position: the evaluation fails rather than leave one unset.
    Position("#FloorPositionXZ 8 0");
    EXPECT_NE(NewReports().find("GetFloorIdxFromFloorXZ( &dwFloorIndex , dwX , dwZ )"), std::string::npos);
    XC_Scene* pScene = g_pBattleSceneObj;
    g_pBattleSceneObj = nullptr;
    Position("#FloorPosition 3");
    g_pBattleSceneObj = pScene;
    EXPECT_NE(NewReports().find("無法分析 #FloorPosition 因為沒有場景可以取得地板"), std::string::npos);

    // The unit keywords, read through the analyzer while it still holds the action.
    EXPECT_EQ(Do("Type = Nothing\nlSize = #GetPersonSize Person\ndwID = #GetPersonID Person\ndwLook = #GetSurfaceID Person"),
              S_OK);
    EXPECT_EQ(g_pBattleScriptCommandObj->GetParameterLONG("lSize", -1), 2);
    EXPECT_EQ(g_pBattleScriptCommandObj->GetParameterDWORD("dwID", 0), 0x30001u);
    EXPECT_EQ(g_pBattleScriptCommandObj->GetParameterDWORD("dwLook", 0),
              static_cast<DWORD>(pUnit->GetControlPerson()->GetSurfaceID()));

    // Two blows in one script show one hit count, of 2.
    const DWORD dwNumbers = g_pJumpStringManager->GetWorkCount();
    EXPECT_EQ(Do("Type = JumpResult\nObject = Person"), S_OK);
    EXPECT_EQ(g_pJumpStringManager->GetWorkCount(), dwNumbers);
    EXPECT_EQ(Do("Type = JumpResult\nObject = Person"), S_OK);
    EXPECT_EQ(g_pJumpStringManager->GetWorkCount(), dwNumbers + 1);
    EXPECT_EQ(m_pScript->GetJumpResultCount(), 2u);
    // A unit the script does not know fails the command.
    NewReports();
    EXPECT_EQ(Do("Type = UpdatePersonLifeState\nObject = Nobody"), E_FAIL);
    EXPECT_EQ(Do("Type = UpdatePersonLifeState\nObject = Person"), S_OK);
    Drop(m_pScript);
    Close();
  });
}

}  // namespace
