#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "GameProgram/Common/XC_AnimationTimer.h"
#include "GameProgram/Common/XC_TimerManager.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

using testing::HasSubstr;

namespace {

struct Tick {
  std::string strName;
  float fDelta;
};

class RecordingTimer : public XC_Timer {
public:
  RecordingTimer(DWORD dwRank, const char* szName, std::vector<Tick>* pTicks)
      : XC_Timer(dwRank), m_strName(szName), m_pTicks(pTicks) {}
  void OnTimer(float fDelta) override { m_pTicks->push_back({m_strName, fDelta}); }

private:
  std::string m_strName;
  std::vector<Tick>* m_pTicks;
};

class RecordingAnimation : public XC_AnimationTimer {
public:
  RecordingAnimation() : XC_AnimationTimer(TR_00) {}
  void OnAnimationUpdate() override { ++m_nUpdates; }
  void OnAnimationEnd() override { ++m_nEnds; }
  int m_nUpdates = 0;
  int m_nEnds = 0;
};

// Each test runs against a manager of its own.
class Timer : public testing::Test {
protected:
  void SetUp() override {
    m_pOldManager = g_pTimerManager;
    g_pTimerManager = &m_Manager;
  }
  void TearDown() override { g_pTimerManager = m_pOldManager; }

  XC_TimerManager m_Manager;
  XC_TimerManager* m_pOldManager = nullptr;
  std::vector<Tick> m_Ticks;
};

}  // namespace

TEST_F(Timer, TheGlobalManagerIsThereFromStartUp) { EXPECT_NE(m_pOldManager, nullptr); }

TEST_F(Timer, EveryRankAdvancesInOrderByTheScaledFrameTime) {
  std::vector<std::unique_ptr<RecordingTimer>> timers;
  for (DWORD dwRank = TR_09 + 1; dwRank-- > 0;) {
    timers.push_back(std::make_unique<RecordingTimer>(dwRank, std::to_string(dwRank).c_str(), &m_Ticks));
    timers.back()->Start();
  }
  m_Manager.SetTimeScale(0.5f);
  m_Manager.Update(0.1f);
  ASSERT_EQ(m_Ticks.size(), 10u);
  for (size_t i = 0; i < m_Ticks.size(); ++i) {
    EXPECT_EQ(m_Ticks[i].strName, std::to_string(i));
    EXPECT_FLOAT_EQ(m_Ticks[i].fDelta, 0.05f);
  }
  for (const auto& pTimer : timers) EXPECT_FLOAT_EQ(pTimer->GetTime(), 0.05f);

  timers[0]->SetTimerRank(TR_00);  // the rank 9 timer now runs with rank 0, before rank 1
  m_Ticks.clear();
  m_Manager.Update(0.1f);
  ASSERT_EQ(m_Ticks.size(), 10u);
  EXPECT_TRUE(m_Ticks[0].strName == "9" || m_Ticks[1].strName == "9");
  EXPECT_EQ(m_Ticks[2].strName, "1");
  EXPECT_EQ(timers[0]->GetTimerRank(), static_cast<DWORD>(TR_00));
}

// A rank is walked in the order its timers were built, not in the order of their addresses: those
// change from run to run, and a walk in their order plays the same input differently.
TEST_F(Timer, ARankIsWalkedInTheOrderItsTimersWereBuilt) {
  constexpr int kCount = 6;
  alignas(RecordingTimer) unsigned char Storage[kCount][sizeof(RecordingTimer)];
  std::vector<RecordingTimer*> timers;
  // Built from the last slot to the first: the later one lies lower in memory.
  for (int i = kCount; i-- > 0;) {
    timers.push_back(new (Storage[i]) RecordingTimer(TR_04, std::to_string(timers.size()).c_str(), &m_Ticks));
    timers.back()->Start();
  }
  timers[2]->SetTimerRank(TR_05);
  timers[2]->SetTimerRank(TR_04);  // back at its place
  m_Manager.Update(0.1f);
  std::vector<std::string> names;
  for (const Tick& tick : m_Ticks) names.push_back(tick.strName);
  EXPECT_EQ(names, (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
  for (RecordingTimer* pTimer : timers) pTimer->~RecordingTimer();
}

TEST_F(Timer, SpeedAndTheTimeScaleFlag) {
  RecordingTimer scaled(TR_03, "scaled", &m_Ticks);
  RecordingTimer raw(TR_03, "raw", &m_Ticks);
  for (RecordingTimer* pTimer : {&scaled, &raw}) {
    pTimer->SetSpeed(2.0f);
    pTimer->Start();
  }
  raw.SetUseScaledTime(FALSE);
  EXPECT_FALSE(raw.GetUseTimeScale());
  m_Manager.SetTimeScale(0.5f);
  m_Manager.Update(0.1f);
  EXPECT_FLOAT_EQ(scaled.GetTime(), 0.1f);
  EXPECT_FLOAT_EQ(raw.GetTime(), 0.2f);
}

TEST_F(Timer, OnlyRunningTimersAdvance) {
  RecordingTimer timer(TR_05, "t", &m_Ticks);
  m_Manager.Update(1.0f);
  EXPECT_EQ(timer.GetTime(), 0.0f);
  EXPECT_TRUE(m_Ticks.empty());

  timer.Start();
  m_Manager.Update(1.0f);
  timer.Pause();
  m_Manager.Update(1.0f);
  EXPECT_FLOAT_EQ(timer.GetTime(), 1.0f);
  EXPECT_EQ(m_Ticks.size(), 1u);
  timer.Start();
  timer.Stop();
  EXPECT_FALSE(timer.IsRunning());
  EXPECT_EQ(timer.GetTime(), 0.0f);
}

TEST_F(Timer, AnimationWindowLoopsOrStops) {
  for (const BOOL bLoop : {TRUE, FALSE}) {
    RecordingAnimation anim;
    anim.SetEndTime(1.0f);
    anim.SetLoop(bLoop);
    anim.SetTime(0.9f);
    anim.Start();
    m_Manager.Update(0.3f);
    EXPECT_FLOAT_EQ(anim.GetTime(), bLoop ? 0.0f : 1.0f);
    EXPECT_TRUE(anim.IsFinished());
    EXPECT_EQ(anim.m_nEnds, 1);
    EXPECT_EQ(anim.m_nUpdates, 1);

    // Backwards past the beginning.
    anim.SetTime(0.1f);
    EXPECT_FALSE(anim.IsFinished());
    anim.SetSpeed(-1.0f);
    m_Manager.Update(0.3f);
    EXPECT_FLOAT_EQ(anim.GetTime(), bLoop ? 1.0f : 0.0f);
    EXPECT_EQ(anim.m_nEnds, 2);

    anim.SetSpeed(1.0f);
    anim.SetTime(0.2f);
    m_Manager.Update(0.3f);
    EXPECT_FLOAT_EQ(anim.GetTime(), 0.5f);
    EXPECT_FALSE(anim.IsFinished());
    EXPECT_EQ(anim.m_nUpdates, 3);
  }
}

TEST_F(Timer, AnimationWindowSettersKeepTheWindowAndTheTimeInside) {
  XC_AnimationTimer anim(TR_00);
  EXPECT_EQ(anim.GetEndTime(), 1e10f);
  anim.SetEndTime(1.0f);
  anim.SetTime(5.0f);
  EXPECT_EQ(anim.GetTime(), 1.0f);
  anim.SetBeginTime(3.0f);  // above the end: lowered to it
  EXPECT_EQ(anim.GetBeginTime(), 1.0f);
  anim.SetBeginTime(0.5f);
  anim.SetEndTime(0.2f);  // below the beginning: raised to it
  EXPECT_EQ(anim.GetEndTime(), 0.5f);
  EXPECT_EQ(anim.GetTime(), 0.5f);
  anim.SetEndTime(2.0f);
  anim.SetBeginTime(1.5f);
  EXPECT_EQ(anim.GetTime(), 1.5f);
}

TEST_F(Timer, BadRanksAndAMissingManagerAreReported) {
  TestSupport::ReportLog log;
  {
    XC_Timer last(TR_Last);
    EXPECT_THAT(log.Text(), HasSubstr("( dwTimerRank != TR_Last ) failed"));
  }
  {
    XC_Timer outside(50);
    outside.Start();
    m_Manager.Update(1.0f);
    EXPECT_EQ(outside.GetTime(), 0.0f);
    EXPECT_THAT(log.Text(), HasSubstr("( pTimer->m_dwTimerRank < TR_Count ) failed"));
  }
  g_pTimerManager = nullptr;
  {
    XC_Timer orphan(TR_01);
    EXPECT_THAT(log.Text(), HasSubstr("( g_pTimerManager ) failed"));
    orphan.SetTimerRank(TR_02);  // nothing to move between
  }
  EXPECT_THAT(log.Text(), HasSubstr("( m_pWorkTimerManager ) failed"));
  g_pTimerManager = &m_Manager;
}

// A hook that destroys a timer of its own rank, walked in the same frame.
TEST_F(Timer, AHookMayDestroyATimerOfItsRank) {
  class Killer : public XC_Timer {
  public:
    Killer() : XC_Timer(TR_04) {}
    void OnTimer(float) override { pVictims->clear(); }
    std::vector<std::unique_ptr<RecordingTimer>>* pVictims = nullptr;
  };
  std::vector<std::unique_ptr<RecordingTimer>> victims;
  Killer killer;
  for (int i = 0; i < 8; ++i) {
    victims.push_back(std::make_unique<RecordingTimer>(TR_04, "victim", &m_Ticks));
    victims.back()->Start();
  }
  killer.pVictims = &victims;
  killer.Start();
  m_Manager.Update(0.1f);
  EXPECT_TRUE(victims.empty());
  m_Manager.Update(0.1f);
  EXPECT_FLOAT_EQ(killer.GetTime(), 0.2f);
}

// A hook that creates timers: one joining its own rank starts with the next frame, one joining a
// later rank is stepped in the same frame; destroying a newcomer before the walk ends leaves no trace.
TEST_F(Timer, TimersMadeByAHookJoinAfterTheirRankWasWalked) {
  class Maker : public XC_Timer {
  public:
    explicit Maker(std::vector<Tick>* pTicks) : XC_Timer(TR_04), m_pTicks(pTicks) {}
    void OnTimer(float) override {
      if (!m_Made.empty()) return;
      for (const DWORD dwRank : {TR_04, TR_06, TR_02}) {
        m_Made.push_back(std::make_unique<RecordingTimer>(dwRank, std::to_string(dwRank).c_str(), m_pTicks));
        m_Made.back()->Start();
      }
      RecordingTimer gone(TR_04, "gone", m_pTicks);
      gone.Start();
    }
    std::vector<std::unique_ptr<RecordingTimer>> m_Made;

  private:
    std::vector<Tick>* m_pTicks;
  };
  Maker maker(&m_Ticks);
  maker.Start();
  m_Manager.Update(0.1f);
  ASSERT_EQ(m_Ticks.size(), 1u);
  EXPECT_EQ(m_Ticks[0].strName, "6");
  m_Ticks.clear();
  m_Manager.Update(0.1f);
  std::vector<std::string> names;
  for (const Tick& tick : m_Ticks) names.push_back(tick.strName);
  EXPECT_EQ(names, (std::vector<std::string>{"2", "4", "6"}));
  EXPECT_FLOAT_EQ(maker.m_Made[0]->GetTime(), 0.1f);
  EXPECT_FLOAT_EQ(maker.m_Made[1]->GetTime(), 0.2f);
}

// A hook destroys a timer later in the walk and builds another one in the same storage: the newcomer
// has the old one's address yet is new, so it starts with the next frame.
TEST_F(Timer, ATimerBuiltWhereOneWasDestroyedInTheSameWalkStartsNextFrame) {
  class Replacer : public XC_Timer {
  public:
    explicit Replacer(std::vector<Tick>* pTicks) : XC_Timer(TR_04), m_pTicks(pTicks) {
      new (m_Slot) RecordingTimer(TR_04, "old", pTicks);
      Slot()->Start();
    }
    ~Replacer() override { Slot()->~RecordingTimer(); }
    void OnTimer(float) override {
      if (m_bReplaced) return;
      m_bReplaced = true;
      Slot()->~RecordingTimer();
      new (m_Slot) RecordingTimer(TR_04, "new", m_pTicks);
      Slot()->Start();
    }
    RecordingTimer* Slot() { return std::launder(reinterpret_cast<RecordingTimer*>(m_Slot)); }

  private:
    std::vector<Tick>* m_pTicks;
    bool m_bReplaced = false;
    // Built after the replacer, so after it in the walk.
    alignas(RecordingTimer) unsigned char m_Slot[sizeof(RecordingTimer)];
  };
  Replacer replacer(&m_Ticks);
  replacer.Start();
  m_Manager.Update(0.1f);
  EXPECT_TRUE(m_Ticks.empty()) << m_Ticks[0].strName;
  m_Manager.Update(0.1f);
  ASSERT_EQ(m_Ticks.size(), 1u);
  EXPECT_EQ(m_Ticks[0].strName, "new");
  EXPECT_FLOAT_EQ(replacer.Slot()->GetTime(), 0.1f);
}

// Leaving the walked rank, for good or for another rank, and coming back within the same walk.
TEST_F(Timer, RankChangesDuringTheWalk) {
  class Mover : public XC_Timer {
  public:
    Mover() : XC_Timer(TR_03) {}
    void OnTimer(float) override {
      if (!pOther) return;
      pOther->SetTimerRank(dwTo);
      if (bBack) pOther->SetTimerRank(TR_03);
      pOther = nullptr;
    }
    XC_Timer* pOther = nullptr;
    DWORD dwTo = TR_03;
    BOOL bBack = FALSE;
  };
  struct Case {
    DWORD dwTo;
    BOOL bBack;
    float fFirstFrame;  // the other timer's time after the first frame, when it comes after the mover
  };
  for (const Case& c : {Case{TR_05, FALSE, 0.1f}, Case{TR_01, FALSE, 0.0f}, Case{TR_05, TRUE, 0.1f}}) {
    // The mover, built first, walks first.
    auto pFirst = std::make_unique<Mover>();
    auto pSecond = std::make_unique<Mover>();
    for (Mover* pMover : {pFirst.get(), pSecond.get()}) pMover->Start();
    Mover* pMover = pFirst.get();
    Mover* pOther = pSecond.get();
    pMover->pOther = pOther;
    pMover->dwTo = c.dwTo;
    pMover->bBack = c.bBack;
    m_Manager.Update(0.1f);
    EXPECT_FLOAT_EQ(pOther->GetTime(), c.fFirstFrame) << c.dwTo << " " << c.bBack;
    EXPECT_EQ(pOther->GetTimerRank(), c.bBack ? static_cast<DWORD>(TR_03) : c.dwTo);
    m_Manager.Update(0.1f);
    EXPECT_FLOAT_EQ(pOther->GetTime(), c.fFirstFrame + 0.1f) << c.dwTo << " " << c.bBack;
  }
}

// A long run with timers coming and going every frame: each live timer is stepped once per frame
// from the frame after it joined, and none is stepped after it left.
TEST_F(Timer, ChurnOverManyFrames) {
  class Churner : public XC_Timer {
  public:
    Churner(DWORD dwRank, std::vector<std::unique_ptr<Churner>>* pPool, int* pSteps)
        : XC_Timer(dwRank), m_pPool(pPool), m_pSteps(pSteps) {}
    void OnTimer(float) override {
      ++*m_pSteps;
      ++m_nSteps;
      if (m_pPool->size() < 64) {
        m_pPool->push_back(std::make_unique<Churner>(GetTimerRank(), m_pPool, m_pSteps));
        m_pPool->back()->Start();
      } else {
        m_pPool->erase(m_pPool->begin() + static_cast<std::ptrdiff_t>(m_pPool->size() / 3));
      }
    }
    int m_nSteps = 0;

  private:
    std::vector<std::unique_ptr<Churner>>* m_pPool;
    int* m_pSteps;
  };
  std::vector<std::unique_ptr<Churner>> pool;
  int nSteps = 0;
  pool.push_back(std::make_unique<Churner>(TR_07, &pool, &nSteps));
  pool.back()->Start();
  for (int nFrame = 0; nFrame < 3000; ++nFrame) {
    const size_t nBefore = pool.size();
    const int nStepsBefore = nSteps;
    m_Manager.Update(0.01f);
    // Only the timers there when the frame began can have been stepped.
    EXPECT_LE(nSteps - nStepsBefore, static_cast<int>(nBefore));
    EXPECT_GT(nSteps, nStepsBefore);
  }
  for (const auto& pTimer : pool) EXPECT_NEAR(pTimer->GetTime(), 0.01f * static_cast<float>(pTimer->m_nSteps), 1e-3f);
}
