// The works that run scripts, send counted messages and fade the music, stepped by a sprite.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "GameProgram/Common/XC_Addressee.h"
#include "GameProgram/Common/XC_TimerManager.h"
#include "GameProgram/DirectShow/XC_ShowAudio.h"
#include "GameProgram/Sprite/XC_Sprite.h"
#include "GameProgram/SpriteWork/XC_ScriptWork.h"
#include "GameProgram/SpriteWork/XC_ScriptWork_While.h"
#include "GameProgram/SpriteWork/XC_SetAudioVolume.h"
#include "tests/GameProgram/Script/ScriptTestSupport.h"

using testing::ElementsAre;

namespace {

// The message codes a work sent, with the frame each arrived in: "10@0".
class FramedMessageLog : public XC_Addressee {
public:
  // Records each message code together with the frame number current when it arrives.
  HRESULT OnCallBackMsg(DWORD, DWORD, DWORD dwMessage, DWORD) override {
    Lines.push_back(std::to_string(dwMessage) + "@" + std::to_string(nFrame));
    return S_OK;
  }
  // Advanced by Step before each frame, so messages sent inside AddWork carry 0.
  int nFrame = 0;
  std::vector<std::string> Lines;
};

class ScriptWorkTest : public ScriptTest::ScriptFixture {
protected:
  // The number goes up before the frame runs, so messages sent during that frame carry its number.
  void Step(float fElapsedTime) {
    ++m_Messages.nFrame;
    Frame(fElapsedTime);
  }
  // Builds a counted-message work that reports to m_Messages; the caller adds it to m_Sprite.
  XC_ScriptWork_While* While(DWORD dwCount, DWORD dwMsg, BOOL bIncrease, float fWorkTime) {
    auto* pWork = new XC_ScriptWork_While;
    pWork->dwCount = dwCount;
    pWork->dwMsg = dwMsg;
    pWork->bIncrease = bIncrease;
    pWork->SetWorkTime(fWorkTime);
    pWork->AddAddressee(&m_Messages, 0, 0);
    return pWork;
  }

  FramedMessageLog m_Messages;
  XC_Sprite m_Sprite;
};

TEST_F(ScriptWorkTest, WhileSendsItsCountedMessagesSpreadOverItsTime) {
  m_Sprite.AddWork(While(4, 10, TRUE, 3.0f));
  for (int i = 0; i < 3; ++i) Step(1.05f);
  EXPECT_THAT(m_Messages.Lines, ElementsAre("10@0", "11@1", "12@2", "13@3", "0@3"));
}

// Without increase the code 7 repeats 3 times. A count of 0 sends nothing of its own, and both
// works send their 0 when the 2 s step ends them.
TEST_F(ScriptWorkTest, WhileWithoutIncreaseRepeatsItsCodeAndWithoutCountSendsNothing) {
  m_Sprite.AddWork(While(3, 7, FALSE, 1.0f));
  m_Sprite.AddWork(While(0, 9, TRUE, 1.0f));
  Step(2.0f);
  EXPECT_THAT(m_Messages.Lines, ElementsAre("7@0", "7@1", "7@1", "0@1", "0@1"));
}

// Channel 1 fades from 1.0 to 0 over 2 s, so after 0.5 s it is at 0.75 while channel 0 stays at
// 1.0. After 2.1 s in total it sits exactly on its target.
TEST_F(ScriptWorkTest, AVolumeFadeGoesFromItsStartToItsTargetFactor) {
  XC_ShowAudio Audio;
  ASSERT_EQ(Audio.Init(reinterpret_cast<HWND>(static_cast<uintptr_t>(0x5150)), 0x701, m_Folder.Path().c_str()), S_OK);
  auto* pWork = new XC_SetAudioVolume;
  EXPECT_EQ(pWork->SetShowAudioObj(nullptr), E_FAIL);
  ASSERT_EQ(pWork->SetShowAudioObj(&Audio), S_OK);
  pWork->m_dwVolume = 0;
  pWork->m_dwVolumeIndex = 1;
  pWork->SetWorkTime(2.0f);
  m_Sprite.AddWork(pWork);
  Step(0.5f);
  EXPECT_FLOAT_EQ(Audio.GetVolume(1), 0.75f);
  EXPECT_FLOAT_EQ(Audio.GetVolume(0), 1.0f);
  Step(1.6f);
  EXPECT_EQ(Audio.GetVolume(1), 0.0f);
  Audio.Fini();
}

// quick.txt has only an immediate action, so its work ends inside AddWork with 0 at frame 0.
// slow.txt's action lasts 2 s, and its work ends then despite its own work time of 100 s.
TEST_F(ScriptWorkTest, AScriptWorkEndsWhenItsScriptsAreIdle) {
  WriteScript("quick.txt", "[Quick]\n{\n [ActionList]\n {\n  [Init]\n  {\n   [Now]\n   {\n    Type = Nothing\n   }\n  }\n }\n}\n");
  WriteScript("slow.txt", "[Slow]\n{\n [ActionList]\n {\n  [Init]\n  {\n   [Later]\n   {\n    Type = Nothing\n"
                          "    fWorkTime = 2\n   }\n  }\n }\n}\n");
  auto* pQuick = new XC_ScriptWork;
  ASSERT_EQ(pQuick->Init("quick.txt", &m_Scene.m_Environment), S_OK);
  pQuick->AddAddressee(&m_Messages, 0, 0);
  m_Sprite.AddWork(pQuick);
  EXPECT_THAT(m_Messages.Lines, ElementsAre("0@0")) << "only immediate actions: it ends inside AddWork";

  auto* pSlow = new XC_ScriptWork;
  ASSERT_EQ(pSlow->Init("slow.txt", &m_Scene.m_Environment), S_OK);
  pSlow->SetWorkTime(100.0f);
  pSlow->AddAddressee(&m_Messages, 0, 0);
  m_Sprite.AddWork(pSlow);
  Step(1.0f);
  EXPECT_EQ(m_Sprite.GetWorkCount(), 1u);
  Step(1.0f);
  Step(0.01f);
  // Its script's work ended in frame 2; the script work sees that in the same frame or the next.
  ASSERT_EQ(m_Messages.Lines.size(), 2u);
  EXPECT_THAT(m_Messages.Lines[1], testing::AnyOf("0@2", "0@3"));
  EXPECT_EQ(m_Sprite.GetWorkCount(), 0u);

  XC_ScriptWork Broken;
  // A script file that is missing makes Init return E_FAIL.
  EXPECT_EQ(Broken.Init("none.txt", &m_Scene.m_Environment), E_FAIL);
}

}  // namespace
