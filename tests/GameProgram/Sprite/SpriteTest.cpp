/*
 * Tests how a sprite runs its works under a timer manager of the test's own, in parallel and
 * chained modes. RecordingWork writes its begin, end and deletion into a Journal stamped with the
 * current frame number. The fixture's Frame raises that number before stepping the manager, so
 * lines written inside AddWork carry the last frame's number. The listeners take the works'
 * messages and, from inside them, add works or clear the sprite, to show what happens when the
 * sprite is changed during its own step. Works are created with new and handed to the sprite,
 * which deletes them when they end or are cleared. RemoveWork hands a work back for the caller to
 * delete.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GameProgram/Common/XC_Addressee.h"
#include "GameProgram/Common/XC_TimerManager.h"
#include "GameProgram/Sprite/XC_Sprite.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// What happened to the works, frame by frame: "A begin 1", "A end 1", ...
struct Journal {
  // Raised by the fixture's Frame before each step; 0 means before any frame.
  int nFrame = 0;
  std::vector<std::string> Lines;
  void Note(const std::string& strName, const char* szWhat) {
    Lines.push_back(strName + " " + szWhat + " " + std::to_string(nFrame));
  }
};

class RecordingWork : public XC_SpriteWorkBase {
public:
  RecordingWork(Journal* pJournal, const char* szName, float fWorkTime, float fDelayTime = 0.0f)
      : m_pJournal(pJournal) {
    SetName(szName);
    SetWorkTime(fWorkTime);
    SetDelayTime(fDelayTime);
  }
  // Shows when the sprite frees the work. The journal must outlive every work written to it.
  ~RecordingWork() override { m_pJournal->Note(GetName(), "deleted"); }
  void BeginWork() override { m_pJournal->Note(GetName(), "begin"); }
  void EndWork() override { m_pJournal->Note(GetName(), "end"); }

private:
  Journal* m_pJournal;
};

// Collects end messages; may hand a follow-up work to a sprite when one arrives.
class EndListener : public XC_Addressee {
public:
  // Stored in argument order. As the first test shows, the word given to AddAddressee arrives
  // first and the work id arrives last.
  HRESULT OnCallBackMsg(DWORD dwWord1, DWORD dwWord2, DWORD dwArg1, DWORD dwArg2) override {
    Messages.push_back({dwWord1, dwWord2, dwArg1, dwArg2});
    if (pFollowUpSprite && pFollowUp) {
      XC_SpriteWorkBase* pWork = pFollowUp;
      // Cleared before AddWork so that a later message cannot add the same work twice.
      pFollowUp = nullptr;
      pFollowUpSprite->AddWork(pWork);
    }
    return S_OK;
  }
  std::vector<std::vector<DWORD>> Messages;
  XC_Sprite* pFollowUpSprite = nullptr;
  XC_SpriteWorkBase* pFollowUp = nullptr;
};

// Sends message 7 from inside its begin or from inside each step, as counted-message works do.
class MessengerWork : public RecordingWork {
public:
  MessengerWork(Journal* pJournal, const char* szName, bool bFromBegin, float fDelayTime)
      : RecordingWork(pJournal, szName, 100.0f, fDelayTime), m_bFromBegin(bFromBegin) {}
  void BeginWork() override {
    RecordingWork::BeginWork();
    if (m_bFromBegin) SendCallBackMsg(7, 0);
  }
  DWORD UpdateWork(float fElapsedTime) override {
    if (!m_bFromBegin) SendCallBackMsg(7, 0);
    return RecordingWork::UpdateWork(fElapsedTime);
  }

private:
  bool m_bFromBegin;
};

// Clears a sprite on every message, as a script's "ClearAllWork" action does, and may add a work
// right after.
class ClearingListener : public XC_Addressee {
public:
  ClearingListener(XC_Sprite* pSprite, Journal* pJournal) : m_pSprite(pSprite), m_pJournal(pJournal) {}
  HRESULT OnCallBackMsg(DWORD, DWORD, DWORD, DWORD) override {
    m_pJournal->Note("sprite", "cleared");
    m_pSprite->ClearAllWork();
    // std::exchange empties the pointer before adding, so only the first message after it is set
    // adds a work.
    if (pAfterClear) m_pSprite->AddWork(std::exchange(pAfterClear, nullptr));
    return S_OK;
  }
  XC_SpriteWorkBase* pAfterClear = nullptr;

private:
  XC_Sprite* m_pSprite;
  Journal* m_pJournal;
};

// Each test runs against a timer manager of its own, stepped frame by frame.
class SpriteTest : public testing::Test {
protected:
  SpriteTest() : m_pOldManager(g_pTimerManager) { g_pTimerManager = &m_Manager; }
  ~SpriteTest() override { g_pTimerManager = m_pOldManager; }

  // Raising the number first stamps every line written during this step with that frame.
  void Frame(float fElapsedTime) {
    ++m_Journal.nFrame;
    m_Manager.Update(fElapsedTime);
  }
  RecordingWork* Work(const char* szName, float fWorkTime, float fDelayTime = 0.0f) {
    return new RecordingWork(&m_Journal, szName, fWorkTime, fDelayTime);
  }

  XC_TimerManager m_Manager;
  XC_TimerManager* m_pOldManager;
  Journal m_Journal;
};

}  // namespace

// In parallel mode a work with no time begins, ends, sends its message and is deleted before
// AddWork returns, all in frame 0.
TEST_F(SpriteTest, AParallelWorkWithoutTimeEndsInsideAddWork) {
  XC_Sprite Sprite;
  EndListener Listener;
  RecordingWork* pWork = Work("A", 0.0f);
  pWork->AddAddressee(&Listener, 11, 0);
  const DWORD dwWorkId = pWork->GetWorkId();

  EXPECT_EQ(Sprite.AddWork(pWork), S_OK);

  EXPECT_THAT(m_Journal.Lines, ElementsAre("A begin 0", "A end 0", "A deleted 0"));
  ASSERT_EQ(Listener.Messages.size(), 1u);
  EXPECT_THAT(Listener.Messages[0], ElementsAre(11u, 0u, 0u, dwWorkId));
  EXPECT_EQ(Sprite.GetWorkCount(), 0u);
  EXPECT_FALSE(Sprite.IsRunning());
}

TEST_F(SpriteTest, ChainedWorksRunOneAfterTheOther) {
  XC_Sprite Sprite;
  Sprite.SetWorkMode(SWM_Chained);
  Sprite.AddWork(Work("A", 1.0f));
  Sprite.AddWork(Work("B", 1.0f));
  Sprite.AddWork(Work("C", 0.0f));
  EXPECT_TRUE(m_Journal.Lines.empty()) << "in chained mode even a work without delay waits for the next step";

  // Six quarter-second frames.
  for (int n = 0; n < 6; ++n) Frame(0.25f);

  // A work begins with the surplus of its delay (here the whole frame) and is then stepped by the
  // whole frame: A ends in frame 3; B begins in that frame and ends in frame 5, and C begins and
  // ends in the frame in which B ends.
  EXPECT_THAT(m_Journal.Lines,
              ElementsAre("A begin 1", "A end 3", "A deleted 3", "B begin 3", "B end 5", "B deleted 5", "C begin 5",
                          "C end 5", "C deleted 5"));
  EXPECT_EQ(Sprite.GetWorkCount(), 0u);
}

TEST_F(SpriteTest, AParallelDelayKeepsItsSurplus) {
  XC_Sprite Sprite;
  RecordingWork* pWork = Work("A", 1.0f, 0.5f);
  Sprite.AddWork(pWork);
  Frame(0.2f);
  Frame(0.2f);
  EXPECT_TRUE(pWork->IsWaiting());
  EXPECT_TRUE(m_Journal.Lines.empty());

  // The 0.5 delay is passed at 0.6, leaving a surplus of 0.1. Adding the whole 0.2 frame gives an
  // elapsed time of 0.3, which is 0.3 of a one-second work.
  Frame(0.2f);

  EXPECT_THAT(m_Journal.Lines, ElementsAre("A begin 3"));
  EXPECT_NEAR(pWork->GetElapsedTime(), 0.3f, 1e-5f);
  EXPECT_NEAR(pWork->GetProgress(), 0.3f, 1e-5f);
}

TEST_F(SpriteTest, FinishWorkEndsEveryWorkOfThatExactNameAtTheNextStep) {
  XC_Sprite Sprite;
  Sprite.AddWork(Work("A", 10.0f));
  Sprite.AddWork(Work("A", 10.0f, 5.0f));
  Sprite.AddWork(Work("B", 10.0f));
  // Names match exactly, so "a" finds nothing. FindWork returns the first "A".
  Sprite.FinishWork("a");
  EXPECT_EQ(Sprite.FindWork("a"), nullptr);
  EXPECT_EQ(Sprite.FindWork("A"), Sprite.GetWork(0));
  m_Journal.Lines.clear();

  Sprite.FinishWork("A");
  EXPECT_EQ(Sprite.GetWorkCount(), 3u) << "nothing ends before the step";
  // The delayed "A" is begun and ended in the same step rather than skipped, and "B" is untouched.
  Frame(0.1f);

  EXPECT_THAT(m_Journal.Lines, ElementsAre("A end 1", "A deleted 1", "A begin 1", "A end 1", "A deleted 1"));
  ASSERT_EQ(Sprite.GetWorkCount(), 1u);
  EXPECT_STREQ(Sprite.GetWork(0)->GetName(), "B");
}

// The sprite still runs in the step where its last work ends. It stops, with its time back at 0,
// in the following step.
TEST_F(SpriteTest, TheTimerStopsAtTheStepAfterTheLastWorkAndRestartsWithTheNext) {
  XC_Sprite Sprite;
  Sprite.AddWork(Work("A", 0.1f));
  EXPECT_TRUE(Sprite.IsRunning());
  Frame(0.1f);
  EXPECT_EQ(Sprite.GetWorkCount(), 0u);
  EXPECT_TRUE(Sprite.IsRunning());

  Frame(0.1f);
  EXPECT_FALSE(Sprite.IsRunning());
  EXPECT_EQ(Sprite.GetTime(), 0.0f);

  Sprite.AddWork(Work("B", 0.1f));
  EXPECT_TRUE(Sprite.IsRunning());
}

TEST_F(SpriteTest, RemoveWorkEndsTheWorkWithoutAMessageAndHandsItBack) {
  XC_Sprite Sprite;
  EndListener Listener;
  RecordingWork* pWork = Work("A", 1.0f);
  pWork->AddAddressee(&Listener, 0, 0);
  Sprite.AddWork(pWork);

  // A second removal of the same work finds nothing and fails.
  EXPECT_EQ(Sprite.RemoveWork(pWork), S_OK);
  EXPECT_EQ(Sprite.RemoveWork(pWork), E_FAIL);

  EXPECT_THAT(m_Journal.Lines, ElementsAre("A begin 0", "A end 0"));
  EXPECT_TRUE(Listener.Messages.empty());
  EXPECT_EQ(Sprite.GetWorkCount(), 0u);
  // After RemoveWork the work belongs to the caller again.
  delete pWork;
}

// "B" is never begun because its delay is pending. "C", added after the clear, is deleted by the
// sprite's destructor.
TEST_F(SpriteTest, ClearingAndDestructionDeleteWorksWithoutEndingThem) {
  EndListener Listener;
  {
    XC_Sprite Sprite;
    Sprite.AddWork(Work("A", 1.0f));
    Sprite.AddWork(Work("B", 1.0f, 1.0f));
    Sprite.GetWork(0)->AddAddressee(&Listener, 0, 0);
    Sprite.ClearAllWork();
    Sprite.AddWork(Work("C", 1.0f, 1.0f));
  }
  EXPECT_THAT(m_Journal.Lines, ElementsAre("A begin 0", "A deleted 0", "B deleted 0", "C deleted 0"));
  EXPECT_TRUE(Listener.Messages.empty());
}

// An index past the end is reported and gives null. A null name is reported and replaced by
// "Nameless".
TEST_F(SpriteTest, AnIndexPastTheEndIsReported) {
  TestSupport::ReportLog Log;
  XC_Sprite Sprite;
  EXPECT_EQ(Sprite.GetWork(0), nullptr);
  EXPECT_THAT(Log.Text(), HasSubstr("( dwIdx < m_SWList_List.size() ) failed"));
  XC_SpriteWorkBase Work;
  Work.SetName(nullptr);
  EXPECT_STREQ(Work.GetName(), "Nameless");
  EXPECT_THAT(Log.Text(), HasSubstr("( szName ) failed"));
}

TEST_F(SpriteTest, WorksAddedByAnEndMessageRunInTheSameFrameOnlyWhenTheEndedWorkWasNotLast) {
  struct XS_Case {
    const char* szName;
    bool bEndedWorkIsLast;
    const char* szFollowUpBegins;
  };
  for (const XS_Case& Case : {XS_Case{"last", true, "F begin 2"}, XS_Case{"not last", false, "F begin 1"}}) {
    SCOPED_TRACE(Case.szName);
    m_Journal = Journal();
    XC_Sprite Sprite;
    EndListener Listener;
    Listener.pFollowUpSprite = &Sprite;
    Sprite.AddWork(Work("A", 0.1f));
    if (!Case.bEndedWorkIsLast) Sprite.AddWork(Work("B", 100.0f));
    Sprite.GetWork(0)->AddAddressee(&Listener, 0, 0);
    // The follow-up has a 0.05 delay, so whether it begins in frame 1 shows whether the sprite's
    // step still reaches works added by A's end message.
    Listener.pFollowUp = Work("F", 5.0f, 0.05f);

    Frame(0.1f);
    Frame(0.1f);

    EXPECT_THAT(m_Journal.Lines, testing::Contains(Case.szFollowUpBegins));
  }
}

TEST_F(SpriteTest, ALongChainEndsEveryWorkInOrder) {
  XC_Sprite Sprite;
  Sprite.SetWorkMode(SWM_Chained);
  EndListener Listener;
  std::vector<DWORD> Ids;
  for (int n = 0; n < 300; ++n) {
    // Every third work has a delay, so the chain crosses both delayed and immediate starts.
    RecordingWork* pWork = Work(std::to_string(n).c_str(), 0.1f, n % 3 == 0 ? 0.05f : 0.0f);
    pWork->AddAddressee(&Listener, static_cast<DWORD>(n), 0);
    Ids.push_back(pWork->GetWorkId());
    Sprite.AddWork(pWork);
  }
  int nFrames = 0;
  while (Sprite.IsRunning() && nFrames < 10000) {
    Frame(1.0f / 60.0f);
    ++nFrames;
  }

  ASSERT_EQ(Listener.Messages.size(), 300u);
  for (DWORD dw = 0; dw < 300; ++dw) {
    EXPECT_EQ(Listener.Messages[dw][0], dw);
    EXPECT_EQ(Listener.Messages[dw][3], Ids[dw]);
  }
  // At 60 frames a second a 0.1 s work spans about six frames, so 300 works need between 4 and 9
  // frames each.
  EXPECT_GT(nFrames, 300 * 4) << "each work of a tenth of a second spans several frames";
  EXPECT_LT(nFrames, 300 * 9);
}

TEST_F(SpriteTest, ClearingFromAWorksMessageDeletesTheWorksOnlyAfterTheStep) {
  enum XE_Sender { End, Step, Begin };
  struct XS_Case {
    const char* szName;
    XE_Sender eSender;  // A's end message, or M's message from inside its step or its delayed begin
    std::vector<std::string> Frame1;
  };
  const std::vector<std::string> FromMessenger = {"M begin 1", "sprite cleared 1", "F begin 1",
                                                  "A deleted 1", "B deleted 1", "M deleted 1"};
  const XS_Case Cases[] = {
      {"end message", End, {"A end 1", "sprite cleared 1", "F begin 1", "A deleted 1", "B deleted 1", "M deleted 1"}},
      {"message inside a step", Step, FromMessenger},
      {"message inside a delayed begin", Begin, FromMessenger},
  };
  for (const XS_Case& Case : Cases) {
    SCOPED_TRACE(Case.szName);
    XC_Sprite Sprite;
    ClearingListener Listener(&Sprite, &m_Journal);
    RecordingWork* pA = Work("A", Case.eSender == End ? 0.1f : 100.0f);
    auto* pM = new MessengerWork(&m_Journal, "M", Case.eSender == Begin, 0.05f);
    (Case.eSender == End ? static_cast<XC_SpriteWorkBase*>(pA) : pM)->AddAddressee(&Listener, 0, 0);
    Sprite.AddWork(pA);
    Sprite.AddWork(Work("B", 100.0f));
    Sprite.AddWork(pM);
    Listener.pAfterClear = Work("F", 0.1f);
    // The journal is reset after the adds, so A's begin in frame 0 is dropped and only frame-1
    // lines count.
    m_Journal = Journal();

    Frame(0.1f);
    EXPECT_EQ(m_Journal.Lines, Case.Frame1) << "no cleared work ends, and none goes before the step is over";
    EXPECT_EQ(Sprite.GetWorkCount(), 1u) << "the work added after the clear stays";

    Frame(0.1f);
    EXPECT_EQ(m_Journal.Lines.back(), "F deleted 2");
    EXPECT_EQ(Sprite.GetWorkCount(), 0u);
  }
}

TEST_F(SpriteTest, ManyParallelWorksEndInTheirOwnTimeAndTheRestKeepTheirOrder) {
  XC_Sprite Sprite;
  // Work n lasts n and a half tenths; more works than a sprite keeps beside itself.
  for (int n = 0; n < 10; ++n) Sprite.AddWork(Work(std::to_string(n).c_str(), 0.1f * static_cast<float>(n) + 0.05f));
  RecordingWork* pRemoved = static_cast<RecordingWork*>(Sprite.FindWork("7"));
  ASSERT_EQ(Sprite.RemoveWork(pRemoved), S_OK);
  delete pRemoved;

  // After 0.3 s, works 0 to 2 (0.05, 0.15 and 0.25 s) have ended, and work 3 (0.35 s) is still
  // running.
  Frame(0.1f);
  Frame(0.1f);
  Frame(0.1f);

  std::vector<std::string> Names;
  for (DWORD dw = 0; dw < Sprite.GetWorkCount(); ++dw) Names.push_back(Sprite.GetWork(dw)->GetName());
  EXPECT_THAT(Names, ElementsAre("3", "4", "5", "6", "8", "9"));
  EXPECT_EQ(Sprite.FindWork("9"), Sprite.GetWork(5));
  EXPECT_EQ(Sprite.FindWork("2"), nullptr);
}
