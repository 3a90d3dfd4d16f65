/*
 * Tests for the works that move, turn, scale and recolour a render node or rendering object,
 * mostly run through an XC_Sprite while the fixture installs its own timer manager as
 * g_pTimerManager. Works added to a sprite start inside AddWork, and Frames steps the manager so
 * they update; a finished work leaves its sprite, so a work count of 0 shows that every work has
 * ended. Some tests call BeginWork and UpdateWork themselves on a work that never joins a sprite,
 * and those tests delete the work afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "GameProgram/Common/XC_TimerManager.h"
#include "GameProgram/RenderingObject/XC_RenderingObject.h"
#include "GameProgram/Sprite/XC_Sprite.h"
#include "GameProgram/SpriteWork/XC_RenderNodeWork_SetMoveRotation.h"
#include "GameProgram/SpriteWork/XC_RenderNodeWork_SetPosition.h"
#include "GameProgram/SpriteWork/XC_RenderNodeWork_SetRotation.h"
#include "GameProgram/SpriteWork/XC_RenderNodeWork_SetScale.h"
#include "GameProgram/SpriteWork/XC_RenderObjWork_SetColor.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

using testing::HasSubstr;

namespace {

// Shared by every vector check, so float rounding in interpolated positions, angles and scales
// does not fail a test.
constexpr float XD_Tolerance = 1e-4f;

// Checks each component on its own, so a failure names the axis that is off.
void ExpectVector(const D3DXVECTOR3& vActual, float fX, float fY, float fZ) {
  EXPECT_NEAR(vActual.x, fX, XD_Tolerance);
  EXPECT_NEAR(vActual.y, fY, XD_Tolerance);
  EXPECT_NEAR(vActual.z, fZ, XD_Tolerance);
}

// The works run on a sprite of a timer manager of their own, stepped frame by frame.
class RenderNodeWorkTest : public testing::Test {
protected:
  // Saves the global manager and installs the fixture's own; the destructor puts the old one back.
  // Sprites are locals in the test bodies, so they are gone before the old manager returns.
  RenderNodeWorkTest() : m_pOldManager(g_pTimerManager) { g_pTimerManager = &m_Manager; }
  ~RenderNodeWorkTest() override { g_pTimerManager = m_pOldManager; }

  // Runs nCount updates of fElapsedTime each: Frames(4, 0.25f) is one second in four steps.
  void Frames(int nCount, float fElapsedTime) {
    for (int n = 0; n < nCount; ++n) m_Manager.Update(fElapsedTime);
  }
  // Builds a relative move of m_Node unless a test sets m_bAbsPosition; the caller either adds the
  // work to a sprite or deletes it.
  XC_RenderNodeWork_SetPosition* Move(float fWorkTime, const D3DXVECTOR3& vPosition) {
    auto* pWork = new XC_RenderNodeWork_SetPosition;
    pWork->SetWorkTime(fWorkTime);
    pWork->m_xyzPosition = vPosition;
    pWork->SetRenderNode(&m_Node);
    return pWork;
  }

  XC_TimerManager m_Manager;
  XC_TimerManager* m_pOldManager;
  XC_RenderNode m_Node;
};

}  // namespace

// With a work time of 0 the whole move is applied inside AddWork: (1, 2, 3) + (4, 0, -1) = (5, 2,
// 2), and the work has already left the sprite.
TEST_F(RenderNodeWorkTest, AWorkWithoutTimeAppliesTheWholeChangeAtOnce) {
  XC_Sprite Sprite;
  m_Node.SetPosition(1.0f, 2.0f, 3.0f);
  Sprite.AddWork(Move(0.0f, D3DXVECTOR3(4.0f, 0.0f, -1.0f)));
  ExpectVector(m_Node.GetLocalPosition(), 5.0f, 2.0f, 2.0f);
  EXPECT_EQ(Sprite.GetWorkCount(), 0u);
}

// Two moves run at once and their offsets add up. The MoveZ by other code after 0.375 s is kept
// rather than overwritten, and after 23 frames (2.875 s) both works are done at (5, 10, 7).
TEST_F(RenderNodeWorkTest, MovesAddUpAndKeepWhatOtherCodeDoes) {
  XC_Sprite Sprite;
  Sprite.AddWork(Move(1.0f, D3DXVECTOR3(0.0f, 10.0f, 0.0f)));
  Sprite.AddWork(Move(0.5f, D3DXVECTOR3(5.0f, 0.0f, 0.0f)));
  Frames(3, 0.125f);
  m_Node.MoveZ(7.0f);
  Frames(20, 0.125f);
  EXPECT_EQ(Sprite.GetWorkCount(), 0u);
  ExpectVector(m_Node.GetLocalPosition(), 5.0f, 10.0f, 7.0f);
}

// BeginWork turns the absolute target (2, 4, 6) into the offset (0, 2, 4) from the start (2, 2,
// 2); the second call must not subtract again. Half the time moves half the offset, to (2, 3, 4),
// and UpdateWork returns 0 because the work is not done.
TEST_F(RenderNodeWorkTest, AnAbsoluteMoveAimsAtAPositionInLocalSpace) {
  m_Node.SetPosition(2.0f, 2.0f, 2.0f);
  XC_RenderNodeWork_SetPosition* pWork = Move(1.0f, D3DXVECTOR3(2.0f, 4.0f, 6.0f));
  pWork->m_bAbsPosition = TRUE;
  pWork->BeginWork();
  pWork->BeginWork();
  ExpectVector(pWork->m_xyzPosition, 0.0f, 2.0f, 4.0f);
  EXPECT_EQ(pWork->UpdateWork(0.5f), 0u);
  ExpectVector(m_Node.GetLocalPosition(), 2.0f, 3.0f, 4.0f);
  delete pWork;
}

// A negative work time makes BeginWork derive the time from the distance and the speeds. The
// cases: a length of 10 at speed 2 takes 5 s; speeds of 0 are treated as 0.01, so 0.1 units takes
// 10 s; 12 units at 1 for half the time and then 1 to 3 takes 8 s; an absolute target equal to the
// start gives a time of 0 with speed mode off.
TEST_F(RenderNodeWorkTest, SpeedModeWorksOutTheTime) {
  struct XS_Case {
    const char* szName;
    D3DXVECTOR3 vMove;
    BOOL bAbsolute;
    float fSpeedBegin, fSpeedEnd, fChangePoint;
    float fWorkTime;
    BOOL bSpeedMode;
  };
  const XS_Case Cases[] = {
      {"even speed 2 over 10", D3DXVECTOR3(6.0f, 0.0f, 8.0f), FALSE, 2.0f, 2.0f, 0.0f, 5.0f, TRUE},
      {"speeds 0 and 0 become 0.01", D3DXVECTOR3(0.0f, 0.1f, 0.0f), FALSE, 0.0f, 0.0f, 0.0f, 10.0f, TRUE},
      {"1 to 3 changing from half-way", D3DXVECTOR3(0.0f, 0.0f, 12.0f), FALSE, 1.0f, 3.0f, 0.5f, 8.0f, TRUE},
      {"target equal to the start", D3DXVECTOR3(1.0f, 1.0f, 1.0f), TRUE, 2.0f, 2.0f, 0.0f, 0.0f, FALSE},
  };
  for (const XS_Case& Case : Cases) {
    SCOPED_TRACE(Case.szName);
    // Reset for each case, because an absolute target is measured from the start position.
    m_Node.SetPosition(1.0f, 1.0f, 1.0f);
    XC_RenderNodeWork_SetPosition* pWork = Move(-1.0f, Case.vMove);
    pWork->m_bAbsPosition = Case.bAbsolute;
    pWork->m_fSpeedBegin = Case.fSpeedBegin;
    pWork->m_fSpeedEnd = Case.fSpeedEnd;
    pWork->m_fSpeedChangePoint = Case.fChangePoint;
    pWork->BeginWork();
    EXPECT_NEAR(pWork->GetWorkTime(), Case.fWorkTime, XD_Tolerance);
    EXPECT_EQ(pWork->m_bSpeedMode, Case.bSpeedMode);
    delete pWork;
  }
}

TEST_F(RenderNodeWorkTest, SpeedModeCoversTheDistanceAtTheChangingSpeed) {
  // 1 unit/s for the first half (4 s), then up to 3 units/s: 4 units by half-way, 12 at the end.
  XC_RenderNodeWork_SetPosition* pWork = Move(-1.0f, D3DXVECTOR3(0.0f, 0.0f, 12.0f));
  pWork->m_fSpeedBegin = 1.0f;
  pWork->m_fSpeedEnd = 3.0f;
  pWork->m_fSpeedChangePoint = 0.5f;
  pWork->BeginWork();
  // Two seconds at 1 unit/s cover 2 units.
  pWork->UpdateWork(2.0f);
  ExpectVector(m_Node.GetLocalPosition(), 0.0f, 0.0f, 2.0f);
  pWork->UpdateWork(4.0f);
  // 6 s: 4 units, then 2 s speeding up from 1 by 0.5 per second: 2 + 1.
  ExpectVector(m_Node.GetLocalPosition(), 0.0f, 0.0f, 7.0f);
  // The last 2 s reach the full 12 units, and UpdateWork returns 1 to show the work is done.
  EXPECT_EQ(pWork->UpdateWork(2.0f), 1u);
  ExpectVector(m_Node.GetLocalPosition(), 0.0f, 0.0f, 12.0f);
  delete pWork;
}

// An arc of height 4 over 8 units along x: half way through, x is 4 and y is 3.75 (15/16 of 4),
// and the end comes back down to y = 0.
TEST_F(RenderNodeWorkTest, AnArcRisesFifteenSixteenthsOfItsHeightAtHalfWay) {
  XC_Sprite Sprite;
  XC_RenderNodeWork_SetPosition* pWork = Move(1.0f, D3DXVECTOR3(8.0f, 0.0f, 0.0f));
  pWork->m_dwMoveType = MT_Arc;
  pWork->m_fMoveArg = 4.0f;
  Sprite.AddWork(pWork);
  Frames(2, 0.25f);
  ExpectVector(m_Node.GetLocalPosition(), 4.0f, 3.75f, 0.0f);
  Frames(2, 0.25f);
  ExpectVector(m_Node.GetLocalPosition(), 8.0f, 0.0f, 0.0f);
}

// From a y angle of 350° to 10° the work goes down through -340° instead of wrapping up by 20°, so
// half way through y is 180°; x meanwhile goes from 0° to 15° to 30°.
TEST_F(RenderNodeWorkTest, AnAbsoluteTurnSubtractsWithoutWrapping) {
  XC_Sprite Sprite;
  m_Node.SetRotation(0.0f, D3DXToRadian(350.0f), 0.0f);
  auto* pWork = new XC_RenderNodeWork_SetRotation;
  pWork->SetWorkTime(1.0f);
  pWork->m_bAbsRotation = TRUE;
  pWork->m_xyzRotation = D3DXVECTOR3(D3DXToRadian(30.0f), D3DXToRadian(10.0f), 0.0f);
  pWork->SetRenderNode(&m_Node);
  Sprite.AddWork(pWork);
  Frames(2, 0.25f);
  ExpectVector(m_Node.GetLocalRotation(), D3DXToRadian(15.0f), D3DXToRadian(180.0f), 0.0f);
  Frames(2, 0.25f);
  ExpectVector(m_Node.GetLocalRotation(), D3DXToRadian(30.0f), D3DXToRadian(10.0f), 0.0f);
}

// A relative scale adds: (2, 1, 1) + (2, 0, -0.5) gives (3, 1, 0.75) half way and (4, 1, 0.5) at
// the end. The absolute target below has a work time of 0, so it is applied inside AddWork.
TEST_F(RenderNodeWorkTest, AScaleWorkAddsItsChange) {
  XC_Sprite Sprite;
  m_Node.SetScale(2.0f, 1.0f, 1.0f);
  auto* pGrow = new XC_RenderNodeWork_SetScale;
  pGrow->SetWorkTime(1.0f);
  pGrow->m_xyzScale = D3DXVECTOR3(2.0f, 0.0f, -0.5f);
  pGrow->SetRenderNode(&m_Node);
  Sprite.AddWork(pGrow);
  Frames(2, 0.25f);
  ExpectVector(m_Node.GetLocalScale(), 3.0f, 1.0f, 0.75f);
  Frames(2, 0.25f);
  ExpectVector(m_Node.GetLocalScale(), 4.0f, 1.0f, 0.5f);

  auto* pTarget = new XC_RenderNodeWork_SetScale;
  pTarget->SetWorkTime(0.0f);
  pTarget->m_bAbsScale = TRUE;
  pTarget->m_xyzScale = D3DXVECTOR3(1.0f, 1.0f, 1.0f);
  pTarget->SetRenderNode(&m_Node);
  Sprite.AddWork(pTarget);
  ExpectVector(m_Node.GetLocalScale(), 1.0f, 1.0f, 1.0f);
}

// While it runs, the work turns the node's rotation inheritance off and sets x (pitch) and y (yaw)
// to face the way the node moved, leaving z alone. Moving along +x gives a yaw of π/2, along -z π,
// straight up a pitch of -π/2, and climbing along -x a pitch of -π/4 with a yaw of -π/2.
TEST_F(RenderNodeWorkTest, AMoveRotationFacesTheWayOfTheMove) {
  struct XS_Case {
    const char* szName;
    D3DXVECTOR3 vStep;
    float fX, fY;
  };
  const XS_Case Cases[] = {
      {"along +x", D3DXVECTOR3(1.0f, 0.0f, 0.0f), 0.0f, D3DX_PI / 2.0f},
      {"along -z", D3DXVECTOR3(0.0f, 0.0f, -1.0f), 0.0f, D3DX_PI},
      {"along +z", D3DXVECTOR3(0.0f, 0.0f, 2.0f), 0.0f, 0.0f},
      {"straight up", D3DXVECTOR3(0.0f, 3.0f, 0.0f), -D3DX_PI / 2.0f, 0.0f},
      {"straight down", D3DXVECTOR3(0.0f, -3.0f, 0.0f), D3DX_PI / 2.0f, 0.0f},
      {"climbing along -x", D3DXVECTOR3(-1.0f, 1.0f, 0.0f), -D3DX_PI / 4.0f, -D3DX_PI / 2.0f},
  };
  for (const XS_Case& Case : Cases) {
    SCOPED_TRACE(Case.szName);
    XC_RenderNode Parent;
    // The parent's own turn of 1 radian does not show up in the expected angles.
    Parent.SetRotation(0.0f, 1.0f, 0.0f);
    XC_RenderNode Node;
    Node.SetParent(&Parent);
    Node.SetRotation(0.0f, 0.0f, 0.25f);
    XC_Sprite Sprite;
    auto* pWork = new XC_RenderNodeWork_SetMoveRotation;
    pWork->SetWorkTime(1.0f);
    pWork->SetRenderNode(&Node);
    Sprite.AddWork(pWork);
    EXPECT_FALSE(Node.GetInheritRotation());
    Frames(1, 0.25f);
    {
      SCOPED_TRACE("a node that did not move keeps its angles");
      ExpectVector(Node.GetLocalRotation(), 0.0f, 0.0f, 0.25f);
    }

    Parent.Move(Case.vStep);
    // As each frame brings the moved subtrees up to date before drawing.
    XC_RenderNode::UpdateDirtyNodes();
    Frames(1, 0.25f);
    ExpectVector(Node.GetLocalRotation(), Case.fX, Case.fY, 0.25f);

    // These two frames bring the total to 1 s, so the work ends and puts the node's angles back.
    Frames(2, 0.25f);
    EXPECT_EQ(Sprite.GetWorkCount(), 0u);
    ExpectVector(Node.GetLocalRotation(), 0.0f, 0.0f, 0.25f);
    EXPECT_TRUE(Node.GetInheritRotation()) << "the end gives back rotation and inheritance";
  }
}

// Each channel is blended on its own and fractions are truncated: half way from 0x00 to 0xFF gives
// 0x7F. In the BlendColor check, alpha goes from 255 toward 0 by a quarter (191.25, so 0xBF), and
// red goes from 0x10 to 0x48 (16 + 0.25 × 224 = 72).
TEST_F(RenderNodeWorkTest, AColourFadesChannelByChannel) {
  XC_Sprite Sprite;
  XC_RenderingObject Object;
  Object.SetColor(0x00000000);
  auto* pWork = new XC_RenderObjWork_SetColor;
  pWork->SetWorkTime(1.0f);
  pWork->m_dwColor = 0xFFFFFFFF;
  pWork->SetRenderingObject(&Object);
  Sprite.AddWork(pWork);
  Frames(2, 0.25f);
  EXPECT_EQ(Object.GetColor(), 0x7F7F7F7Fu);
  Frames(2, 0.25f);
  EXPECT_EQ(Object.GetColor(), 0xFFFFFFFFu);

  EXPECT_EQ(XC_RenderObjWork_SetColor::BlendColor(0xFF102030, 0x00F0E0D0, 0.25f), 0xBF485058u);
}

// The setters return FALSE for a null target, yet both works still end after their 0.5 s within
// three 0.25 s frames; ReportLog catches the report naming each missing target.
TEST_F(RenderNodeWorkTest, AWorkWithoutTargetIsReportedAndStillEnds) {
  TestSupport::ReportLog Log;
  XC_Sprite Sprite;
  auto* pMove = new XC_RenderNodeWork_SetPosition;
  EXPECT_FALSE(pMove->SetRenderNode(nullptr));
  pMove->SetWorkTime(0.5f);
  Sprite.AddWork(pMove);
  auto* pFade = new XC_RenderObjWork_SetColor;
  EXPECT_FALSE(pFade->SetRenderingObject(nullptr));
  pFade->SetWorkTime(0.5f);
  Sprite.AddWork(pFade);
  Frames(3, 0.25f);
  EXPECT_EQ(Sprite.GetWorkCount(), 0u);
  EXPECT_THAT(Log.Text(), HasSubstr("( m_pRenderNodeObj ) failed"));
  EXPECT_THAT(Log.Text(), HasSubstr("( pRenderingObject ) failed"));
}
