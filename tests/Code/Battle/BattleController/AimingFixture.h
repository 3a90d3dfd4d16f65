// The player's turn in the real game for the tests of aiming and surveying: the sample battle under
// the stand-in battle procedure, the party and the enemies placed where a test wants them, a player
// controller on the first party member that can be handed a prepared sample skill, and the mouse
// pointed at cells and units and clicked, one scripted step at a time.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Code/Battle/BattleController/XC_BattleControllerPlayer.h"
#include "Code/Battle/BattleWork/XC_PersonBattle.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Data/XC_DataManager.h"
#include "GameProgram/D3DCommon/XF_D3DCommon.h"
#include "GameProgram/Resource/XC_2DTexture.h"
#include "GameProgram/Resource/XC_AnimationObject.h"
#include "GameProgram/Resource/XC_AnimationPage.h"
#include "GameProgram/Resource/XC_AnimationPic.h"
#include "GameProgram/Scene/XC_Floorer.h"
#include "Platform/DirectInput/DirectInput.h"
#include "ProgramCode/DirectX/D3d/JC_D3DFontFileWriter.h"
#include "tests/TestSupport.h"
#include "tests/Code/Battle/BattleTestProcedure.h"
#include "tests/Code/Ui/WidgetFixture.h"

// The player's controller with a way to prepare an action as the skill menu does.
class AimingController : public XC_BattleControllerPlayer {
public:
  using XC_BattleControllerPlayer::XC_BattleControllerPlayer;

  // The unit's skill at mastery 10, its cost the unit's magic cost, in target selection.
  void Aim(int32_t nSkillID) {
    DeleteActionWork();
    m_pPersonBattle = new XC_PersonBattle;
    EXPECT_EQ(m_pPersonBattle->InitSkill(m_pPersonObj, nSkillID, 10), S_OK) << nSkillID;
    m_lRAPConsume = m_pControlPersonObj->GetRAPConsumeMagic();
    SetState(PCS_SelectTarget);
  }
  // A tool of the warehouse of its kind, in target selection as the tools menu leaves it.
  void AimTool(int32_t eKind, int32_t nID) {
    DeleteActionWork();
    m_pPersonBattle = new XC_PersonBattle;
    EXPECT_EQ(m_pPersonBattle->InitItem(m_pPersonObj, eKind, nID), S_OK) << nID;
    m_lRAPConsume = m_pControlPersonObj->GetRAPConsumeItem();
    SetState(PCS_SelectTarget);
  }
};

class AimingGameTest : public SampleGame::Test {
public:
  // A cell of the sample battle's 8 x 8 grid.
  static constexpr LONG Index(LONG lColumn, LONG lRow) { return lRow * 8 + lColumn; }

  // Units of the sample battle: the two party members and the record's enemies.
  static constexpr int32_t kUser = 0x10001, kAlly = 0x10002, kEnemyA = 0x30001, kEnemyB = 0x30002;
  // The user's usual cell: column 3 of row 5.
  static constexpr LONG kUserFloor = 3 + 5 * 8;

  AimingGameTest() {
    m_Game.fTimeBudget = 60.0f;
    m_Game.nMaxFrames = 20000;
  }
  // Fonts that hold ASCII and the game texts, so that the prompts and the numbers can be read back.
  void SetUp() override {
    SampleGame::Test::SetUp();
    std::string strText;
    for (DWORD dwCode = 32; dwCode < 127; ++dwCode) strText += static_cast<char>(dwCode);
    strText += TestSupport::ReadFile(m_Folder / "GameData/GameText.txt");
    const std::vector<DWORD> Codes = JC_D3DFontFileWriter::CodesOfText(strText.c_str());
    for (const int nSize : {12, 14, 20}) {
      const std::string strFont = m_Folder / Com_FormatString("Font/%d_%d.fon", nSize, nSize);
      ASSERT_EQ(JC_D3DFontFileWriter::Write(strFont.c_str(), TestSupport::kGameFontFace, nSize, Codes), S_OK);
    }
  }

  // A new game, the battle, the units on their floors and the controller on the user; every
  // other unit of the battle is taken off the grid's middle.
  void Start(std::vector<std::pair<int32_t, LONG>> Places) {
    m_Game.Steps.push_back({"the logo", [&] { return m_Game.GetProcedure() != nullptr; }, [&] {
                              ASSERT_EQ(g_pDataManager->NewGame(0), S_OK);
                              m_Game.ChangeProcedure(GP_Battle);
                            }});
    m_Game.Steps.push_back({"the battle", [&] { return m_Game.Battle() && ++m_nBattleFrames > 3; }, [this, Places] {
                              for (const auto& [nPersonID, lFloor] : Places) {
                                ASSERT_TRUE(Unit(nPersonID)) << nPersonID;
                                ASSERT_EQ(Unit(nPersonID)->SetFloorIndex(static_cast<DWORD>(lFloor), 1), S_OK);
                              }
                              auto pController = std::make_unique<AimingController>(Unit(kUser));
                              m_pController = pController.get();
                              m_Game.Battle()->pTurnController = std::move(pController);
                              Control(kUser)->SetRAP(100000);
                            }});
    // The turn starts in the command menu once the camera has reached the unit.
    WhenPlayed("the command menu", [] {});
  }
  // Runs the steps; the battle code reports nothing but what the test expects.
  void Run(std::vector<std::string> Expected = {}) {
    ASSERT_EQ(m_Game.Create(nullptr), S_OK);
    EXPECT_EQ(m_Game.Run(), 0);
    EXPECT_STREQ(m_Game.StepName(), "done");
    const std::string strLog = m_Folder.ErrorLog();
    for (size_t i = strLog.find("Code/Battle/"); i != std::string::npos; i = strLog.find("Code/Battle/", i + 1)) {
      const size_t nLine = strLog.find('\n', i);
      const std::string strReport = strLog.substr(nLine + 1, strLog.find('\n', nLine + 1) - nLine - 1);
      // The battle menus' texts need glyphs this folder's fonts lack.
      bool bExpected = strLog.compare(i, 17, "Code/Battle/Menu/") == 0;
      for (const std::string& strWords : Expected) bExpected = bExpected || strReport.find(strWords) != std::string::npos;
      EXPECT_TRUE(bExpected) << strLog.substr(i, 200);
    }
  }

  // A step that acts at once, and one that acts after some frames.
  void Then(const char* szName, std::function<void()> Act) { After(1, szName, std::move(Act)); }
  void After(int nFrames, const char* szName, std::function<void()> Act) {
    auto pCount = std::make_shared<int>(0);
    m_Game.Steps.push_back({szName, [pCount, nFrames] { return ++*pCount >= nFrames; }, std::move(Act)});
  }
  // A step that waits until the queued works have run and the controller is back in the menu.
  void WhenPlayed(const char* szName, std::function<void()> Act) {
    m_Game.Steps.push_back({szName, [&] {
                              return !m_Game.Battle()->Controller()->IsBattleWorking() &&
                                     m_pController->GetState() == PCS_Command && m_pController->GetStep() >= 2;
                            },
                            std::move(Act)});
  }

  // Steps that bring the camera to the unit at once and then point at its figure.
  void PointAtUnitInView(int32_t nPersonID) {
    Then("the camera to the unit", [this, nPersonID] {
      ASSERT_EQ(Scene()->MoveWorldCameraToPerson(Unit(nPersonID), 0.0f), S_OK);
    });
    m_Game.Steps.push_back({"the camera there", [&] { return !IsCameraMoving(); },
                            [this, nPersonID] { PointAtUnit(nPersonID); }});
  }
  // A step that points and clicks until the click has done what it should: an animated figure's
  // pictures change from frame to frame, and a click between them picks nothing.
  void ClickUntil(const char* szName, std::function<void()> Point, std::function<bool()> Done, int nButton = 1) {
    auto pFrames = std::make_shared<int>(0);
    m_Game.Steps.push_back({szName, [this, pFrames, Point, Done, nButton] {
                              if (Done() || *pFrames > 60) return true;
                              if (++*pFrames % 3 == 1) Point();
                              if (*pFrames % 3 == 0) m_Game.Click(nButton);
                              return false;
                            },
                            [szName, Done] { EXPECT_TRUE(Done()) << szName; }});
  }
  void ClickUnitUntil(const char* szName, int32_t nPersonID, std::function<bool()> Done, int nButton = 1) {
    ClickUntil(szName, [this, nPersonID] { PointAtUnit(nPersonID); }, std::move(Done), nButton);
  }
  bool IsCameraMoving() {
    return Scene()->m_ControlSceneSprite.FindWork(XC_BattleSceneController::XD_MoveCameraWorkName) != nullptr;
  }

  XC_GamePerson* Unit(int32_t nPersonID) { return m_Game.Battle()->PersonManager()->GetPerson(nPersonID); }
  XC_ControlPerson* Control(int32_t nPersonID) { return Unit(nPersonID)->GetControlPerson(); }
  XC_BattleSceneController* Scene() { return m_Game.Battle()->Controller(); }
  XC_BattleMenuMenager* Menus() { return m_Game.Battle()->Menus(); }
  XC_Floorer* Floorer() { return m_Game.Battle()->Scene()->GetFloorer(); }

  void PointAtFloor(LONG lFloor) {
    D3DXVECTOR3 vCell;
    g_pSceneFunctionObj->GetFloorPosition(&vCell, lFloor);
    const POINT Cell = ScreenOf(vCell);
    m_Game.MoveCursorTo(static_cast<float>(Cell.x), static_cast<float>(Cell.y));
  }
  // Where a figure is pointed at, above its floor.
  static constexpr float kFigureHeight = 0.3f;
  void PointAtUnit(int32_t nPersonID) {
    const POINT Figure = ScreenOf(*Unit(nPersonID)->GetWorldPositionPtr() + D3DXVECTOR3(0.0f, kFigureHeight, 0.0f));
    m_Game.MoveCursorTo(static_cast<float>(Figure.x), static_cast<float>(Figure.y));
  }
  // Points at a place of a unit's figure as drawn: fAcross from -0.5 (the picture's left edge) to
  // 0.5 (its right), fUp from 0 (its foot) to 1 (its top).  The sample's standing figure fills
  // -0.25..0.25 up to 0.65 with its body and -0.125..0.125 from there to 0.9 with its head.
  void PointAtFigure(int32_t nPersonID, float fAcross, float fUp) {
    XC_AnimationObject* pAniObj = nullptr;
    ASSERT_EQ(Unit(nPersonID)->GetAnimationObject(&pAniObj), S_OK);
    const XC_AnimationPic* pPicObj = pAniObj->GetPage(Unit(nPersonID)->GetCurrentPage())->GetPic(0);
    pAniObj->Release();
    ASSERT_TRUE(pPicObj->m_p2DTextureObj);
    const D3DXVECTOR3 vPlace(fAcross * pPicObj->m_p2DTextureObj->GetWidth(),
                             (fUp - 0.5f) * pPicObj->m_p2DTextureObj->GetHeight(), 0.0f);
    const POINT Place = ScreenOf(XF_TransformPoint(vPlace, pPicObj->m_matTransform * *Unit(nPersonID)->GetWorldMatrix()));
    m_Game.MoveCursorTo(static_cast<float>(Place.x), static_cast<float>(Place.y));
  }
  void LeftClick() { m_Game.Click(WindowTestSupport::kLeftButton); }
  void RightClick() { m_Game.Click(WindowTestSupport::kRightButton); }
  void Key(DWORD dwKey, bool bDown) { ASSERT_TRUE(WindowTestSupport::DirectInputKey(dwKey, bDown)); }

  // The floors the grid highlights.
  std::vector<LONG> ShownFloors() {
    std::vector<LONG> Floors;
    for (DWORD i = 0; i < Floorer()->GetFloorsCount(); ++i) {
      if (Floorer()->GetFloorShowState(i)) Floors.push_back(static_cast<LONG>(i));
    }
    return Floors;
  }
  // The floors a table marks.
  static std::vector<LONG> Marked(const LONG* plTable) {
    std::vector<LONG> Floors;
    for (LONG i = 0; plTable && i < 64; ++i) {
      if (plTable[i] >= 0) Floors.push_back(i);
    }
    return Floors;
  }
  // The floors of a table that the grid colours: those a unit can stand on.
  static std::vector<LONG> Coloured(const LONG* plTable) {
    std::vector<LONG> Floors = Marked(plTable);
    std::erase_if(Floors, [](LONG lFloor) { return !g_pSceneFunctionObj->IsFloorPassable(lFloor); });
    return Floors;
  }
  XC_PersonBattle* QueuedWork() {
    XC_Sprite& Works = Scene()->m_BattleWorkSprite_Simplex;
    return Works.GetWorkCount() > 0 ? dynamic_cast<XC_PersonBattle*>(Works.GetWork(0)) : nullptr;
  }
  XC_ControlPerson* PassivePanelPerson() { return Menus()->m_pPassivePersonState->GetPerson(); }
  bool IsPassivePanelShown() { return Menus()->m_pPassivePersonState->IsShow(); }
  bool IsPreviewShown() { return Menus()->m_pDisplayHitDmg->GetHitValueObj()->IsShow(); }
  std::string PreviewRate() { return WidgetTest::TextOf(Menus()->m_pDisplayHitDmg->GetHitValueObj()); }
  std::string ExplainText() { return WidgetTest::TextOf(Menus()->m_pBattleExplain->GetMessageObj()); }

  SampleGame::Folder m_Folder;
  BattleGame m_Game;
  AimingController* m_pController = nullptr;
  int m_nBattleFrames = 0;
};
