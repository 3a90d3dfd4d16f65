// The move work on the sample battle grid: the schedule of its step works (walks, jumps, flights,
// turns and the scripted move), the path it finds, the wait for pictures and its finish.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Code/DialogueScript/XC_DialogueScriptCommand.h"
#include "Code/DialogueScript/XC_DialogueScriptManager.h"
#include "Code/XC_GameFileName.h"
#include "GameProgram/Resource/XC_AnimationPic.h"
#include "GameProgram/Script/XC_Script.h"
#include "GameProgram/Script/XC_ScriptParameter.h"
#include "GameProgram/Script/XC_ScriptResource.h"
#include "GameProgram/SpriteWork/XC_PerformerWork_Direction.h"
#include "GameProgram/SpriteWork/XC_PersonWork_SetPose.h"
#include "GameProgram/SpriteWork/XC_RenderNodeWork_SetPosition.h"
#include "GameProgram/SpriteWork/XC_ScriptWork.h"
#include "tests/Code/Battle/BattleController/ComputerFixture.h"

namespace {

using BattleFloor::Index;

// One step work of the schedule, as read back.
struct XS_Step {
  enum Kind { Turn, Position, Pose, Script } eKind;
  float fStart;
  float fWorkTime;
  DWORD dwValue;  // the facing, the pose or the position's move type
  D3DXVECTOR3 xyzPosition;
  float fMoveArg;
  DWORD dwReplayType;
};

class PersonMoveTest : public ComputerTest {
protected:
  void SetUp() override {
    ComputerTest::SetUp();
    // Writes a pair for each pose the schedules below read back: 1 for walking, 19, 21 and 18 in a
    // jump, and 24 in flight.
    for (const char* szPose : {"01", "18", "19", "21", "24"}) WritePair(std::string("man/0001/") + szPose, 1);
    const std::string strNames = SampleTables::ReadSample("GameData/GameFileName.txt");
    // The scripted-move case of the nothing-scheduled test points one entry of this table at a
    // missing file.
    ASSERT_EQ(g_pGameFileName->Load(strNames.data(), static_cast<DWORD>(strNames.size())), S_OK);
  }

  // The unit of the player's side that the test moves about.
  XC_GamePerson* Mover(LONG lFloor, int32_t nMoveType = 0) {
    // The unit is made only on the first call. Every later call in a test re-places that same unit
    // and returns it.
    if (!m_pMover) {
      m_pMover = Fighter(0x10000, 1, lFloor);
      TablesUp();
    }
    // Each call resets floor, move type and facing 1, so a row never inherits the last row's end
    // state.
    Place(m_pMover, lFloor, nMoveType, 1);
    return m_pMover;
  }
  // Stood on the floor with the move type and facing.
  static void Place(XC_GamePerson* pUnit, LONG lFloor, int32_t nMoveType, DWORD dwFacing) {
    ASSERT_EQ(pUnit->SetFloorIndex(static_cast<DWORD>(lFloor), 1), S_OK);
    const std::string strMoveType = "nMoveType " + std::to_string(nMoveType);
    // The move type goes in as a stat line such as "nMoveType 3".
    ControlBattleTest::SetStats(pUnit, {strMoveType.c_str()});
    pUnit->SetDirection(dwFacing);
  }
  // Built as every mover builds it, the rules already holding the unit on the target.
  static std::unique_ptr<XC_PersonMove> NewMove(XC_GamePerson* pUnit, LONG lTarget) {
    auto pMove = std::make_unique<XC_PersonMove>();
    EXPECT_EQ(pMove->SetPerson(pUnit), S_OK);
    // The start is read before the next step moves the unit's floor; swapped, start and target
    // would be the same floor.
    pMove->SetStartFloorIndex(static_cast<DWORD>(pUnit->GetFloorIndex()));
    pMove->SetTargetFloorIndex(static_cast<DWORD>(lTarget));
    // The rules now put the unit on the target while its figure still stands on the start. The
    // dialogue test checks exactly this split: GetFloorIndex gives the target, GetPosition the
    // start.
    EXPECT_EQ(pUnit->SetFloorIndex(static_cast<DWORD>(lTarget), 0), S_OK);
    return pMove;
  }
  // The move queued on the battle scene controller and run to its end.
  void Walk(XC_GamePerson* pUnit, LONG lTarget) {
    // release hands the move to the controller's queue, so the unique_ptr must not delete it.
    ASSERT_EQ(m_Controller.AddBattleWork(NewMove(pUnit, lTarget).release(), SW_Simplex), S_OK);
    RunWorks();
  }
  // The step works the move scheduled, in the order they were added.
  static std::vector<XS_Step> Schedule(XC_PersonMove& Move) {
    std::vector<XS_Step> Steps;
    // BeginWork schedules every step at once, so reading the step sprite right after it gives the
    // whole plan.
    XC_Sprite* pSprite = Move.GetStepSprite();
    for (DWORD i = 0; i < pSprite->GetWorkCount(); ++i) {
      XC_SpriteWorkBase* pWork = pSprite->GetWork(i);
      // Every work starts as a Script step; a work none of the three casts recognise stays one,
      // e.g. the scripted move's XC_ScriptWork. fStart is the work's delay time.
      XS_Step Step{XS_Step::Script, pWork->GetDelayTime(), pWork->GetWorkTime(), 0, {0, 0, 0}, 0.0f, 0};
      if (auto* pTurn = dynamic_cast<XC_PerformerWork_Direction*>(pWork)) {
        // The move is expected to turn to an absolute facing, not by a relative amount.
        EXPECT_TRUE(pTurn->m_bAbsDirection);
        Step.eKind = XS_Step::Turn;
        Step.dwValue = pTurn->m_dwDirection;
      } else if (auto* pPosition = dynamic_cast<XC_RenderNodeWork_SetPosition*>(pWork)) {
        // Positions are expected as absolute world points, so the last one can be compared with
        // FloorPosition.
        EXPECT_TRUE(pPosition->m_bAbsPosition);
        Step.eKind = XS_Step::Position;
        Step.dwValue = pPosition->m_dwMoveType;
        Step.xyzPosition = pPosition->m_xyzPosition;
        Step.fMoveArg = pPosition->m_fMoveArg;
      } else if (auto* pPose = dynamic_cast<XC_PersonWork_SetPose*>(pWork)) {
        Step.eKind = XS_Step::Pose;
        Step.dwValue = pPose->m_dwPose;
        Step.dwReplayType = pPose->m_dwReplayType;
      }
      Steps.push_back(Step);
    }
    return Steps;
  }
  // Keeps the steps of one kind in schedule order, so index i of two filtered lists pairs the i-th
  // step of each kind.
  static std::vector<XS_Step> Only(const std::vector<XS_Step>& Steps, XS_Step::Kind eKind) {
    std::vector<XS_Step> Kept;
    for (const XS_Step& Step : Steps) {
      if (Step.eKind == eKind) Kept.push_back(Step);
    }
    return Kept;
  }
  static D3DXVECTOR3 FloorPosition(LONG lFloor) {
    D3DXVECTOR3 xyzPosition(0, 0, 0);
    g_pSceneFunctionObj->GetFloorPosition(&xyzPosition, lFloor);
    return xyzPosition;
  }
  // Tolerance is 1e-4 on each axis.
  static void ExpectAt(XC_GamePerson* pUnit, const D3DXVECTOR3& xyzExpected) {
    const D3DXVECTOR3 xyzAt = pUnit->GetPosition();
    EXPECT_NEAR(xyzAt.x, xyzExpected.x, 1e-4f);
    EXPECT_NEAR(xyzAt.y, xyzExpected.y, 1e-4f);
    EXPECT_NEAR(xyzAt.z, xyzExpected.z, 1e-4f);
  }

  // Null until the first Mover call.
  XC_GamePerson* m_pMover = nullptr;
};

TEST_F(PersonMoveTest, WalkStepsFollowTheScheduleAndTurnOnlyWhenTheFacingChanges) {
  const struct {
    LONG lStart, lTarget;
    DWORD dwFacing;
    std::vector<DWORD> Turns;
  } kRows[] = {
      {Index(0, 7), Index(3, 7), 1, {}},   // already facing east
      {Index(0, 7), Index(3, 7), 0, {1}},  // a turn east before the first step
      {Index(3, 7), Index(0, 7), 1, {3}},
      {Index(3, 7), Index(3, 5), 1, {0}},  // north
  };
  // Every row reuses the one mover, re-placed on its start floor.
  for (const auto& Row : kRows) {
    SCOPED_TRACE(Row.lTarget);
    XC_GamePerson* pUnit = Mover(Row.lStart);
    // Overrides the facing 1 that Place just set.
    pUnit->SetDirection(Row.dwFacing);
    auto pMove = NewMove(pUnit, Row.lTarget);
    pMove->BeginWork();
    const std::vector<XS_Step> Steps = Schedule(*pMove);
    const std::vector<XS_Step> Turns = Only(Steps, XS_Step::Turn);
    ASSERT_EQ(Turns.size(), Row.Turns.size());
    for (size_t i = 0; i < Turns.size(); ++i) {
      EXPECT_EQ(Turns[i].dwValue, Row.Turns[i]);
      // Turns are instant and come at 0.001, so the figure faces its way before the first step
      // moves it.
      EXPECT_FLOAT_EQ(Turns[i].fStart, 0.001f);
      EXPECT_FLOAT_EQ(Turns[i].fWorkTime, 0.0f);
    }
    const std::vector<XS_Step> Positions = Only(Steps, XS_Step::Position);
    const std::vector<XS_Step> Poses = Only(Steps, XS_Step::Pose);
    // The step count is the grid distance, with floors numbered eight to a row. E.g. start 3 on
    // row 7 to row 5 gives 0 + 2 = 2 steps.
    const LONG lSteps = std::abs(Row.lTarget % 8 - Row.lStart % 8) + std::abs(Row.lTarget / 8 - Row.lStart / 8);
    ASSERT_EQ(Positions.size(), static_cast<size_t>(lSteps));
    ASSERT_EQ(Poses.size(), static_cast<size_t>(lSteps));
    for (LONG i = 0; i < lSteps; ++i) {
      // Step i starts at 0.001 + 0.3·i, e.g. the third at 0.601.
      EXPECT_NEAR(Positions[i].fStart, 0.001f + 0.3f * static_cast<float>(i), 1e-5f);
      EXPECT_FLOAT_EQ(Positions[i].fWorkTime, 0.3f);
      EXPECT_EQ(Positions[i].dwValue, static_cast<DWORD>(MT_Straight));
      // Each walk pose starts together with its position step.
      EXPECT_FLOAT_EQ(Poses[i].fStart, Positions[i].fStart);
      EXPECT_EQ(Poses[i].dwValue, 1u);
    }
    // The last step ends at 0.001 + 0.3·steps, e.g. 0.901 for three steps.
    EXPECT_NEAR(Positions.back().fStart + Positions.back().fWorkTime, 0.001f + 0.3f * static_cast<float>(lSteps),
                1e-5f);
    const D3DXVECTOR3 xyzLast = Positions.back().xyzPosition, xyzTarget = FloorPosition(Row.lTarget);
    // Only x and z are compared; the height the last step reaches is not checked here.
    EXPECT_FLOAT_EQ(xyzLast.x, xyzTarget.x);
    EXPECT_FLOAT_EQ(xyzLast.z, xyzTarget.z);
  }
}

TEST_F(PersonMoveTest, AFlaggedSideIsJumpedEvenBetweenEqualHeights) {
  // Column 4 raised to the plateau's height: the side to column 5 stays flagged.
  LoadFloor([](LONG lCell, XC_TextNode* pCell) {
    if (lCell % 8 == 4 && lCell / 8 <= 2) pCell->SetLeaf("vec", "1.000000 1.000000 1.000000 1.000000 1.000000");
  });
  XC_GamePerson* pUnit = Mover(Index(4, 1));
  auto pMove = NewMove(pUnit, Index(6, 1));
  pMove->BeginWork();
  const std::vector<XS_Step> Steps = Schedule(*pMove);
  const std::vector<XS_Step> Poses = Only(Steps, XS_Step::Pose);
  const std::vector<XS_Step> Positions = Only(Steps, XS_Step::Position);
  // The jump from t = 0.001, then a walk once its 0.57 s are over.
  ASSERT_EQ(Poses.size(), 4u);
  // Expected poses in schedule order: 19 at the start, 21 at lift-off, 18 for 0.2 s before
  // landing, then the walk pose 1.
  const DWORD kPoses[] = {19, 21, 18, 1};
  // 0.571 is 0.001 plus the jump's 0.57 s, so the walk waits for the whole jump.
  const float kStarts[] = {0.001f, 0.021f, 0.421f, 0.571f};
  const float kTimes[] = {0.0f, 0.0f, 0.2f, 0.0f};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(Poses[i].dwValue, kPoses[i]);
    EXPECT_NEAR(Poses[i].fStart, kStarts[i], 1e-5f);
    EXPECT_FLOAT_EQ(Poses[i].fWorkTime, kTimes[i]);
  }
  ASSERT_EQ(Positions.size(), 2u);
  // The jump is an arc with argument 1.0. It lasts 0.45 s from 0.021, so it lands at 0.471.
  EXPECT_EQ(Positions[0].dwValue, static_cast<DWORD>(MT_Arc));
  EXPECT_FLOAT_EQ(Positions[0].fMoveArg, 1.0f);
  EXPECT_NEAR(Positions[0].fStart, 0.021f, 1e-5f);
  EXPECT_FLOAT_EQ(Positions[0].fWorkTime, 0.45f);
  EXPECT_EQ(Positions[1].dwValue, static_cast<DWORD>(MT_Straight));
  EXPECT_NEAR(Positions[1].fStart, 0.571f, 1e-5f);
}

TEST_F(PersonMoveTest, OnlyPlainStepsOfALargeUnitStandInTheMiddleOfItsBlock) {
  XC_GamePerson* pUnit = Mover(Index(0, 7));
  Control(pUnit).GetDataPerson()->nSize = 2;
  XC_PersonMove Move;
  ASSERT_EQ(Move.SetPerson(pUnit), S_OK);
  // Stopped so the hand-added steps are only scheduled and read back, never played.
  Move.GetStepSprite()->Stop();
  const D3DXVECTOR3 xyzFloor(2.0f, 0.5f, 3.0f);
  float fTime = 0.5f;
  // Each Add call moves the clock past its step: a walk adds 0.3 (0.5 to 0.8), a jump 0.57 (to
  // 1.37), a flight 0.3 (to 1.67).
  Move.AddWalkStep(&fTime, &xyzFloor);
  EXPECT_FLOAT_EQ(fTime, 0.8f);
  Move.AddJumpStep(&fTime, &xyzFloor);
  EXPECT_NEAR(fTime, 1.37f, 1e-5f);
  Move.AddFlyStep(&fTime, &xyzFloor);
  EXPECT_NEAR(fTime, 1.67f, 1e-5f);
  const std::vector<XS_Step> Positions = Only(Schedule(Move), XS_Step::Position);
  ASSERT_EQ(Positions.size(), 3u);
  // Only the walk is shifted to the middle of the size-2 block: (2, 0.5, 3) becomes (2.5, 0.5,
  // 2.5). The jump and the flight keep the floor point.
  const D3DXVECTOR3 kExpected[] = {{2.5f, 0.5f, 2.5f}, xyzFloor, xyzFloor};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(Positions[i].xyzPosition.x, kExpected[i].x) << i;
    EXPECT_FLOAT_EQ(Positions[i].xyzPosition.y, kExpected[i].y) << i;
    EXPECT_FLOAT_EQ(Positions[i].xyzPosition.z, kExpected[i].z) << i;
  }
}

TEST_F(PersonMoveTest, FlightsPassOneUnitAboveEveryFloorButTheLastTypeOneAsTypeTwo) {
  for (int32_t nMoveType : {1, 2}) {
    SCOPED_TRACE(nMoveType);
    XC_GamePerson* pUnit = Mover(Index(0, 7), nMoveType);
    auto pMove = NewMove(pUnit, Index(3, 7));
    pMove->BeginWork();
    const std::vector<XS_Step> Steps = Schedule(*pMove);
    // Place faced the unit east (1) and the target lies east, so no turn is scheduled.
    EXPECT_TRUE(Only(Steps, XS_Step::Turn).empty());
    const std::vector<XS_Step> Positions = Only(Steps, XS_Step::Position);
    const std::vector<XS_Step> Poses = Only(Steps, XS_Step::Pose);
    ASSERT_EQ(Positions.size(), 3u);
    ASSERT_EQ(Poses.size(), 3u);
    for (LONG i = 0; i < 3; ++i) {
      const D3DXVECTOR3 xyzFloor = FloorPosition(Index(1 + i, 7));
      // The first two steps fly one unit above their floor; the last lands on the target's height.
      EXPECT_FLOAT_EQ(Positions[i].xyzPosition.y, xyzFloor.y + (i < 2 ? 1.0f : 0.0f));
      EXPECT_FLOAT_EQ(Positions[i].xyzPosition.x, xyzFloor.x);
      EXPECT_NEAR(Positions[i].fStart, 0.001f + 0.3f * static_cast<float>(i), 1e-5f);
      EXPECT_FLOAT_EQ(Positions[i].fWorkTime, 0.3f);
      // Types 1 and 2 get the same flight pose 24 with replay type 1.
      EXPECT_EQ(Poses[i].dwValue, 24u);
      EXPECT_EQ(Poses[i].dwReplayType, 1u);
    }
  }
}

TEST_F(PersonMoveTest, TiesBetweenNeighboursAreDrawnBySeededCoinFlips) {
  const LONG lStart = Index(3, 7), lTarget = Index(5, 5);
  auto PathOfSeed = [&](unsigned nSeed) {
    XC_GamePerson* pUnit = Mover(lStart);
    // Seeded just before the move is built and begun, so its tie draws come from this sequence.
    srand(nSeed);
    auto pMove = NewMove(pUnit, lTarget);
    pMove->BeginWork();
    std::vector<float> Path;
    for (const XS_Step& Step : Only(Schedule(*pMove), XS_Step::Position)) {
      Path.push_back(Step.xyzPosition.x);
      Path.push_back(Step.xyzPosition.z);
    }
    return Path;
  };
  std::set<std::vector<float>> Paths;
  // Each of 12 seeds must give the same path twice, and at least two different paths must turn up
  // among them.
  for (unsigned nSeed = 1; nSeed <= 12; ++nSeed) {
    const std::vector<float> Path = PathOfSeed(nSeed);
    // Eight floats are four (x, z) pairs: two columns and two rows from start to target.
    EXPECT_EQ(Path.size(), 8u) << "four steps";
    EXPECT_EQ(PathOfSeed(nSeed), Path) << "seed " << nSeed;
    Paths.insert(Path);
  }
  EXPECT_GT(Paths.size(), 1u);
}

TEST_F(PersonMoveTest, NothingMovesWhilePicturesWaitTwoLoadedAFrame) {
  XC_GamePerson* pUnit = Mover(Index(0, 7));
  ASSERT_EQ(XC_AnimationPic::LoadAnimationPicAll(), S_OK);
  const D3DXVECTOR3 xyzStart = pUnit->GetPosition();
  auto pMove = NewMove(pUnit, Index(3, 7));
  pMove->BeginWork();
  DWORD dwWaiting = XC_AnimationPic::GetWaitingPicCount();
  ASSERT_GE(dwWaiting, 2u) << "the two views of the walk";
  XC_Sprite* pSteps = pMove->GetStepSprite();
  while (dwWaiting > 0) {
    // UpdateWork reports unfinished (0) and keeps the step sprite stopped while any picture waits.
    EXPECT_EQ(pMove->UpdateWork(0.5f), 0u);
    g_pTimerManager->Update(0.5f);
    EXPECT_FALSE(pSteps->IsRunning());
    // Each 0.5 s timer tick loads at most two pictures, e.g. 5 waiting go to 3, then 1, then 0.
    EXPECT_EQ(XC_AnimationPic::GetWaitingPicCount(), dwWaiting - std::min(dwWaiting, 2u));
    dwWaiting = XC_AnimationPic::GetWaitingPicCount();
    ExpectAt(pUnit, xyzStart);
  }
  // The first update with nothing waiting starts the steps.
  EXPECT_EQ(pMove->UpdateWork(0.02f), 0u);
  EXPECT_TRUE(pSteps->IsRunning());
}

TEST_F(PersonMoveTest, AWalkEndsOnTheTargetStandingWithItsFacingInTheRules) {
  // Back and forth between the corners of the open ground, through the ties of the grid.
  XC_GamePerson* pUnit = Mover(Index(0, 7));
  const LONG kTargets[] = {Index(4, 5), Index(0, 7), Index(7, 4), Index(3, 6), Index(0, 7)};
  // 8 rounds of 5 targets make 40 walks, so the seeded tie draws get many chances to go astray.
  for (int nRound = 0; nRound < 8; ++nRound) {
    for (LONG lTarget : kTargets) {
      Walk(pUnit, lTarget);
      ExpectAt(pUnit, FloorPosition(lTarget));
      // Each walk ends standing in pose 0.
      EXPECT_EQ(pUnit->GetPose(), 0u);
      // The figure's facing must match the facing the rules hold for the unit.
      EXPECT_EQ(static_cast<DWORD>(Control(pUnit).GetDirection()), pUnit->GetDirection());
    }
  }
  // The last step went west.
  EXPECT_EQ(pUnit->GetDirection(), 3u);
  // Every queued move has left the controller's queue.
  EXPECT_EQ(m_Controller.m_BattleWorkSprite_Simplex.GetWorkCount(), 0u);
}

TEST_F(PersonMoveTest, TheScriptedMoveRunsItsFileWithThePersonAndTheTarget) {
  XC_GamePerson* pUnit = Mover(Index(0, 7), 3);
  pUnit->SetDirection(0);
  auto pMove = NewMove(pUnit, Index(3, 7));
  pMove->BeginWork();
  // The scripted move turns the figure in BeginWork itself, before any step runs.
  EXPECT_EQ(pUnit->GetDirection(), 1u) << "turned to the target at once";
  // The scripted move schedules one work only: the move script.
  ASSERT_EQ(pMove->GetStepSprite()->GetWorkCount(), 1u);
  auto* pScriptWork = dynamic_cast<XC_ScriptWork*>(pMove->GetStepSprite()->GetWork(0));
  ASSERT_NE(pScriptWork, nullptr);
  XC_Script* pScript = pScriptWork->GetScriptObj();
  ASSERT_NE(pScript, nullptr);
  const char* szTarget = nullptr;
  // The parameter name is matched with its spelling as written.
  ASSERT_EQ(pScript->GetScriptParameter()->GetParameter("xyzTargetPostion", &szTarget), S_OK);
  const D3DXVECTOR3 xyzTarget = FloorPosition(Index(3, 7));
  char szExpected[128];
  // The script receives the target as "%f , %f , %f" text of the floor's world point.
  snprintf(szExpected, sizeof szExpected, "%f , %f , %f", xyzTarget.x, xyzTarget.y, xyzTarget.z);
  EXPECT_STREQ(szTarget, szExpected);
  // The unqueued move is destroyed before the same unit is walked again.
  pMove.reset();
  // Queued, it carries the figure there.
  Walk(pUnit, Index(0, 7));
  ExpectAt(pUnit, FloorPosition(Index(0, 7)));
  EXPECT_EQ(pUnit->GetDirection(), 3u);
  EXPECT_FALSE(Logged("XC_PersonMove"));
}

TEST_F(PersonMoveTest, AMoveThatSchedulesNothingEndsAtOnceWithTheFigureOnItsFloor) {
  // A hostile unit stands on the floor the third row targets.
  Fighter(0x30000, 1, Index(5, 7));
  const struct {
    const char* szCase;
    LONG lTarget;
    int32_t nMoveType;
    const char* szScriptFile;
    bool bReported;
    int32_t nFacing;  // the script move turns the figure before it reads the file
  } kRows[] = {
      {"the start itself", Index(0, 7), 0, nullptr, false, 2},
      {"impassable ground", Index(1, 6), 0, nullptr, true, 2},
      {"a hostile unit's floor", Index(5, 7), 0, nullptr, true, 2},
      {"no such move type", Index(3, 7), 7, nullptr, true, 2},
      {"no move script", Index(3, 7), 3, "Script\\Missing.txt", true, 1},
  };
  for (const auto& Row : kRows) {
    SCOPED_TRACE(Row.szCase);
    if (Row.szScriptFile) {
      // Only the last row sets this; it points the scripted move at a file that does not exist.
      ASSERT_EQ(g_pGameFileName->SetFileName(203, Row.szScriptFile), S_OK);
    }
    XC_GamePerson* pUnit = Mover(Index(0, 7), Row.nMoveType);
    pUnit->SetDirection(2);
    // Pose 4 is set so the check that the pose ends as 0 means something.
    pUnit->SetPose(4);
    // Reports are read from this offset on, so each row sees only its own.
    const size_t nReportsBefore = m_Reports.Text().size();
    auto pMove = NewMove(pUnit, Row.lTarget);
    pMove->BeginWork();
    // With nothing scheduled, the first update already reports done (1).
    EXPECT_EQ(pMove->UpdateWork(0.02f), 1u);
    pMove->EndWork();
    const std::string strReports = m_Reports.Text().substr(nReportsBefore);
    EXPECT_EQ(strReports.find("XC_PersonMove") != std::string::npos, Row.bReported) << strReports;
    // Even on impassable or occupied ground the figure ends on the floor the rules already hold.
    ExpectAt(pUnit, FloorPosition(Row.lTarget));
    EXPECT_EQ(pUnit->GetPose(), 0u);
    // Facing 2 is kept in every row except the scripted move, which turned to the target (1)
    // first.
    EXPECT_EQ(Control(pUnit).GetDirection(), Row.nFacing);
  }
}

TEST_F(PersonMoveTest, ADialogueWalksABattleUnitNamedByItsTeamAndWaitsForIt) {
  XC_GamePerson* pUnit = Mover(Index(0, 7));
  XC_GamePerson* pEnemy = Fighter(0x30000, 2, Index(5, 7));
  // A unit whose team has no word, as a confused one has; last in the manager's order, which
  // goes by team.
  XC_GamePerson* pConfused = Fighter(0x50000, 3, Index(5, 3));
  // A team ID outside the named teams; the scene then knows this unit by "0003" alone.
  Control(pConfused).GetDataPerson()->m_nTeamID = 0x60000;
  XC_DialogueScriptCommand Commands;
  // The global points at a local here, so it is reset at the end before Commands goes away.
  g_pDialogueScriptCommandObj = &Commands;
  XC_DialogueScriptManager Scenes;
  ASSERT_EQ(Scenes.InitScriptManager(&m_Environment), S_OK);
  const std::string strScene =
      "[Dialogue]\r\n{\r\n [Sys]\r\n {\r\n  DialogueFile = Dialogue\\HarbourText.txt\r\n }\r\n"
      " [ActionList]\r\n {\r\n  [Init]\r\n  {\r\n   [Go]\r\n   {\r\n    Type = PersonToFloor\r\n"
      "    Object = Player0001\r\n    dwFloorIdx = 59\r\n   }\r\n  }\r\n }\r\n}\r\n";
  ASSERT_EQ(Scenes.LoadMem(strScene.data(), static_cast<DWORD>(strScene.size())), S_OK);
  // Running the scene starts its Init list, whose PersonToFloor action queues the walk to floor
  // 59.
  ASSERT_EQ(Scenes.RunScript(), S_OK);
  XC_ScriptResource* pNames = Scenes.GetScriptResource();
  EXPECT_EQ(pNames->FindRenderObj("Player0001"), pUnit);
  EXPECT_EQ(pNames->FindRenderObj("Enemy10002"), pEnemy);
  EXPECT_EQ(pNames->FindRenderObj("0003"), pConfused);
  // The dialogue manager is expected to log a report while it names the units.
  EXPECT_TRUE(Logged("XC_DialogueScriptManager.cpp"));
  // The rules hold the unit on the target at once; the figure walks there while the scene waits.
  EXPECT_EQ(pUnit->GetFloorIndex(), Index(3, 7));
  ExpectAt(pUnit, FloorPosition(Index(0, 7)));
  float fGameTime = 0.0f;
  // Advances game time in 0.02 s ticks until the scene's works end, giving up after 10 s.
  for (; Scenes.GetWorkCount() > 0 && fGameTime < 10.0f; fGameTime += 0.02f) g_pTimerManager->Update(0.02f);
  EXPECT_EQ(Scenes.GetWorkCount(), 0u);
  EXPECT_GT(fGameTime, 0.9f) << "three steps of 0.3 s";
  ExpectAt(pUnit, FloorPosition(Index(3, 7)));
  // Fini runs while the global still points at Commands; the pointer is cleared only after.
  Scenes.Fini();
  g_pDialogueScriptCommandObj = nullptr;
}

}  // namespace
