// The works that turn performers, pose persons and change an animation's playback, with the
// animation clock running beside them as the timer manager runs it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GameProgram/Common/XC_Addressee.h"
#include "GameProgram/RenderingObject/XC_Person.h"
#include "GameProgram/SpriteWork/XC_AniWork_SetAniPlay.h"
#include "GameProgram/SpriteWork/XC_PerformerWork_Direction.h"
#include "GameProgram/SpriteWork/XC_PersonWork_SetPose.h"
#include "tests/GameProgram/RenderingObject/PerformerSupport.h"

namespace {

// Notes the first word of every message it gets.
class FirstWordLog : public XC_Addressee {
public:
  // Keeps only dwMsg1, in the order the messages arrive, and accepts every message.
  HRESULT OnCallBackMsg(DWORD, DWORD, DWORD dwMsg1, DWORD) override {
    m_Messages.push_back(dwMsg1);
    return S_OK;
  }
  // Repeated messages are all kept, so a page message sent twice shows up twice.
  std::vector<DWORD> m_Messages;
};

// Tests for the direction, pose and animation-play works on one started person. The tests expect
// pose 5 to send 50, 51 and 52, which must agree with the pairs written here.
class FigureWorkTest : public PerformerDeviceTest {
protected:
  void SetUp() override {
    PerformerDeviceTest::SetUp();
    WritePair("hero/00", 3, 10);
    WritePair("hero/05", 3, 50);
    m_pPerson = std::make_unique<XC_Person>();
    ASSERT_EQ(m_pPerson->SetPerson("hero", 0, 2), S_OK);
    // Started once here; every test works on the same running person.
    m_pPerson->Start();
  }
  void TearDown() override {
    // The person is released before the base fixture tears down, the reverse of the order SetUp
    // builds them in.
    m_pPerson.reset();
    PerformerDeviceTest::TearDown();
  }
  // Frames of 20 ms: the clock, then the work, until it is done; the frames it took.
  int RunFrames(XC_SpriteWorkBase* pWork, int nMaxFrames = 1000) {
    // BeginWork is called once, then each frame the clock runs before the work, so the animation
    // has already advanced when the work looks at it. The count includes the frame in which the
    // work reports done: 0.05 s in 0.02 s steps ends in frame 3, at 0.06 s. nMaxFrames stops a
    // work that never finishes.
    pWork->BeginWork();
    int nFrames = 1;
    for (;; ++nFrames) {
      m_TimerManager.Update(0.02f);
      if (pWork->UpdateWork(0.02f) || nFrames == nMaxFrames) break;
    }
    // Called even when the frame cap was reached, so a restore still happens.
    pWork->EndWork();
    return nFrames;
  }

  std::unique_ptr<XC_Person> m_pPerson;
  FirstWordLog m_Log;
};

// One case: the facing beforehand, absolute or relative, the requested direction, and the
// direction expected afterwards.
struct DirectionCase {
  DWORD dwFacing;
  BOOL bAbsDirection;
  DWORD dwDirection;
  DWORD dwResult;
};

TEST_F(FigureWorkTest, DirectionsAreAbsoluteOrQuarterTurnsFromTheFacing) {
  // A relative direction adds quarter turns modulo 4: facing 2 plus 3 gives 1, and facing 3 plus 2
  // gives 1. An absolute one is taken as it is: 3 gives 3.
  const DirectionCase Cases[] = {{2, FALSE, 3, 1}, {0, FALSE, 1, 1}, {3, FALSE, 2, 1}, {1, TRUE, 3, 3}, {3, FALSE, 0, 3}};
  for (const DirectionCase& Case : Cases) {
    m_pPerson->SetDirection(Case.dwFacing);
    XC_PerformerWork_Direction Work;
    ASSERT_TRUE(Work.SetPerformer(m_pPerson.get()));
    Work.m_bAbsDirection = Case.bAbsDirection;
    Work.m_dwDirection = Case.dwDirection;
    Work.SetWorkTime(0.1f);
    Work.BeginWork();
    // The turn happens in BeginWork, before any update.
    EXPECT_EQ(m_pPerson->GetDirection(), Case.dwResult) << Case.dwFacing << " " << Case.dwDirection;
    // An update covering the whole work time finishes the work.
    EXPECT_EQ(Work.UpdateWork(0.1f), 1u);
    Work.EndWork();
    EXPECT_EQ(m_pPerson->GetFaceDirection(), Case.dwResult) << "kept without restore";
  }
}

// With restore on, the facing of 2 returns when the work ends; 0.05 s takes three 0.02 s frames.
TEST_F(FigureWorkTest, ADirectionWorkCanTurnBackAtItsEnd) {
  m_pPerson->SetDirection(2);
  XC_PerformerWork_Direction Work;
  Work.SetPerformer(m_pPerson.get());
  Work.m_dwDirection = 3;
  Work.m_bRestoreWhenFinishWork = TRUE;
  Work.SetWorkTime(0.05f);
  EXPECT_EQ(RunFrames(&Work), 3);
  EXPECT_EQ(m_pPerson->GetFaceDirection(), 2u);
}

// With m_bLastPageEnd the work ends when pose 5's animation reaches its last page, long before its
// 10 s (500 frames), and each page message reaches the log once.
TEST_F(FigureWorkTest, APoseWorkEndsWithItsAnimationAndSendsEachPageMessageOnce) {
  XC_PersonWork_SetPose Work;
  ASSERT_TRUE(Work.SetPerson(m_pPerson.get()));
  Work.AddAddressee(&m_Log, 0, 0);
  Work.m_dwPose = 5;
  Work.m_bLastPageEnd = TRUE;
  Work.SetWorkTime(10.0f);
  const int nFrames = RunFrames(&Work);
  EXPECT_GT(nFrames, 10);
  EXPECT_LT(nFrames, 30) << "the animation's end, not the work time";
  EXPECT_EQ(m_Log.m_Messages, (std::vector<DWORD>{50, 51, 52}));
  EXPECT_EQ(m_pPerson->GetPose(), 5u);
}

// Without m_bLastPageEnd the work lasts its 1 s: 50 frames, or 51 if the summed 0.02 steps fall
// just short. Restore brings back pose 0 and its animation.
TEST_F(FigureWorkTest, WithoutLastPageEndAPoseWorkLastsItsTimeAndCanRestore) {
  XC_PersonWork_SetPose Work;
  Work.SetPerson(m_pPerson.get());
  Work.m_dwPose = 5;
  Work.m_dwReplayType = 1;
  Work.m_bRestoreWhenFinishWork = TRUE;
  Work.SetWorkTime(1.0f);
  Work.AddAddressee(&m_Log, 0, 0);
  const int nFrames = RunFrames(&Work);
  EXPECT_GE(nFrames, 50);
  EXPECT_LE(nFrames, 51);
  // The replay type overrides the pose's own: the pose plays round again.
  ASSERT_GT(m_Log.m_Messages.size(), 4u);
  EXPECT_EQ(m_Log.m_Messages[3], 50u);
  EXPECT_EQ(m_pPerson->GetPose(), 0u);
  EXPECT_TRUE(Shows(m_pPerson.get(), "hero\\00A.ant"));
}

// Only the speed is flagged to be set. m_dwCurrentPage has no flag set, so the page stays 1, and
// the mirror changed by other code survives the restore because the work never set it.
TEST_F(FigureWorkTest, AnAnimationWorkRestoresOnlyWhatItSet) {
  m_pPerson->SetPlaySpeed(1.0f);
  m_pPerson->SetCurrentPage(1);
  XC_AniWork_SetAniPlay Work;
  ASSERT_TRUE(Work.SetAniObj(m_pPerson.get()));
  Work.m_bSetPlaySpeed = TRUE;
  Work.m_fPlaySpeed = 3.0f;
  Work.m_dwCurrentPage = 2;
  Work.m_bRestoreWhenFinishWork = TRUE;
  Work.SetWorkTime(0.1f);
  Work.BeginWork();
  EXPECT_FLOAT_EQ(m_pPerson->GetPlaySpeed(), 3.0f);
  EXPECT_EQ(m_pPerson->GetCurrentPage(), 1u);
  m_pPerson->SetMirror(TRUE);
  Work.EndWork();
  EXPECT_FLOAT_EQ(m_pPerson->GetPlaySpeed(), 1.0f);
  EXPECT_TRUE(m_pPerson->GetMirror());
}

// Every setting is flagged. With replay off and a page range of 1 to 3 the work ends at the last
// page, far short of its 10 s, and the log expects only 11 and 12 to be passed on.
TEST_F(FigureWorkTest, AnAnimationWorkSetsEverySettingAndPassesOnMessages) {
  XC_AniWork_SetAniPlay Work;
  Work.SetAniObj(m_pPerson.get());
  Work.AddAddressee(&m_Log, 0, 0);
  Work.m_bSetCurrentPage = Work.m_bSetRePlay = Work.m_bSetPlay = Work.m_bSetBeginPage = Work.m_bSetEndPage = TRUE;
  Work.m_bSetMirror = TRUE;
  Work.m_dwCurrentPage = 1;
  Work.m_bRePlay = FALSE;
  Work.m_bPlay = TRUE;
  Work.m_dwBeginPage = 1;
  Work.m_dwEndPage = 3;
  Work.m_bMirror = TRUE;
  Work.m_bLastPageEnd = TRUE;
  Work.SetWorkTime(10.0f);
  m_pPerson->ResetPlay();
  const int nFrames = RunFrames(&Work);
  EXPECT_LT(nFrames, 30);
  EXPECT_EQ(m_pPerson->GetBeginPage(), 1u);
  EXPECT_EQ(m_pPerson->GetEndPage(), 3u);
  EXPECT_FALSE(m_pPerson->GetRePlay());
  EXPECT_TRUE(m_pPerson->GetMirror());
  EXPECT_EQ(m_Log.m_Messages, (std::vector<DWORD>{11, 12}));
}

// Each work without a target reports the missing member's name and still ends by its time: 0.04 s
// takes two frames. The direction work has no work time set and ends in its first frame.
TEST_F(FigureWorkTest, MissingTargetsAreReportedAndTheWorksEndByTheirTime) {
  XC_PersonWork_SetPose Pose;
  EXPECT_FALSE(Pose.SetPerson(nullptr));
  Pose.SetWorkTime(0.04f);
  EXPECT_EQ(RunFrames(&Pose), 2);
  EXPECT_TRUE(Reported("m_pPerson"));
  XC_AniWork_SetAniPlay Ani;
  Ani.SetWorkTime(0.04f);
  EXPECT_EQ(RunFrames(&Ani), 2);
  EXPECT_TRUE(Reported("m_pAniObj"));
  XC_PerformerWork_Direction Direction;
  EXPECT_EQ(RunFrames(&Direction), 1);
  EXPECT_TRUE(Reported("m_pPerformerObj"));
}

}  // namespace
