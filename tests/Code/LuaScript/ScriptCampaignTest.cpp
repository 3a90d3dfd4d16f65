#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Code/Begin/XC_BeginProcedure.h"
#include "Code/Data/XC_DataBattleProcedure.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/DialogueScript/XC_DialogueController.h"
#include "Code/LuaScript/XC_LuaScript.h"
#include "Code/LuaScript/XC_RegisterScriptFunction_Game.h"
#include "Code/LuaScript/XC_ScriptFlagManager.h"
#include "Code/XC_GameController.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/DirectShow/XC_ShowAudio.h"
#include "GameProgram/Input/XC_Mouse.h"
#include "GameProgram/Sprite/XC_Sprite.h"
#include "Platform/DirectInput/DirectInput.h"
#include "tests/Code/SampleGame.h"
#include "tests/TestSupport.h"
#include "tests/WindowTestSupport.h"

namespace {

using Begin = XC_BeginProcedure;

// The middle of the first row of the harbour scene's choice, as drawn.
constexpr float kFirstRowX = 300.0f;
constexpr float kFirstRowY = 479.0f;

// The sample's title buttons stand in one column, 50 pixels apart, from 340 pixels down.
float ButtonY(int nIndex) { return 340.0f + 50.0f * static_cast<float>(nIndex); }

// The sample game as a new player meets it: the title, a new game of the first level, and on
// into the campaign, whose battle is a flat procedure here.
class ScriptCampaignTest : public SampleGame::Test {
protected:
  // Every line of the harbour scene can be written.
  ScriptCampaignTest() { m_Folder.UseSampleFonts(); }
  Begin* Title() { return m_pGame->Procedure<Begin>(); }
  std::function<bool()> InState(LONG nState) {
    return [this, nState] { return Title() && Title()->GetState() == nState; };
  }
  void Press(int nIndex) {
    m_fSide = -m_fSide;
    m_pGame->MoveCursorTo(400.0f + m_fSide, ButtonY(nIndex));
    m_pGame->Click(WindowTestSupport::kLeftButton);
  }
  // The steps from the intro to the first battle.
  std::vector<SampleGame::XS_Step> ToTheFirstBattle() {
    return {
        {"the intro", InState(Begin::BS_Intro), [&] { m_pGame->Click(WindowTestSupport::kRightButton); }},
        {"the main buttons", InState(Begin::BS_MainMenu), [&] { Press(0); }},
        {"the level buttons", InState(Begin::BS_LevelMenu), [&] { Press(0); }},
        {"the first battle", [&] { return m_pGame->Asked.size() == 3; }, [] {}},
    };
  }
  void Run() {
    m_pGame->OnFrame = [this] {
      if (m_pGame->nFrames == 1) g_pErrorReport->SetShowOnce(FALSE);
      if (m_OnFrame) m_OnFrame();
    };
    ASSERT_EQ(m_pGame->Create(nullptr), S_OK);
    EXPECT_EQ(m_pGame->Run(), 0);
    EXPECT_STREQ(m_pGame->StepName(), "done");
    g_pErrorReport->SetShowOnce(TRUE);
  }
  static LONG Flag(XS_FlagSet* pSet, LONG lFlag) {
    const auto it = pSet->GetFlags().find(lFlag);
    return it == pSet->GetFlags().end() ? 0 : it->second;
  }

  SampleGame::Folder m_Folder;
  std::unique_ptr<SampleGame::Game> m_pGame = std::make_unique<SampleGame::GameWithFlatBattle>();
  std::function<void()> m_OnFrame;
  float m_fSide = 4.0f;
};

}  // namespace

TEST_F(ScriptCampaignTest, ANewGameOffersMissionsAndMissionOnePlaysItsHarbourSceneOverItsBattle) {
  m_pGame->Steps = ToTheFirstBattle();
  m_pGame->Steps.push_back({"in the battle", [] { return true; },
                            [&] {
                              EXPECT_EQ(m_pGame->Asked, (std::vector<LONG>{GP_Logo, GP_Begin, GP_Battle}));
                              EXPECT_EQ(Flag(g_pScriptFlagManager->GetGameFlag(), 1), 1);
                              EXPECT_EQ(g_pDataMain->BranchMissionList, (XC_LongList{2}));
                              EXPECT_EQ(g_pDataMain->nCurMissionID, 1);
                              EXPECT_EQ(Flag(g_pScriptFlagManager->GetMissionFlag(), 1), 1);
                              EXPECT_STREQ(g_pDataBattleProcedure->strFightScript.GetString(),
                                           "Battle\\Battle0001.txt");
                              // The harbour scene, queued before the battle, plays over it.
                              EXPECT_TRUE(g_pDialogueController->IsRunning());
                              WindowTestSupport::DirectInputKey(DIK_LCONTROL, true);
                            }});
  // Ctrl hurries every line; the choice waits for a click on its first row.
  int nChoiceFrame = 0;
  m_pGame->Steps.push_back({"the harbour choice", [] { return g_pMouseObj->GetShow() && g_pMouseObj->GetEnable(); },
                            [&] {
                              m_pGame->MoveCursorTo(kFirstRowX, kFirstRowY);
                              nChoiceFrame = m_pGame->nFrames;
                            }});
  m_pGame->Steps.push_back({"the row", [&] { return m_pGame->nFrames >= nChoiceFrame + 3; },
                            [&] { m_pGame->Click(WindowTestSupport::kLeftButton); }});
  m_pGame->Steps.push_back({"the end of the scene", [] { return !g_pDialogueController->IsRunning(); },
                            [&] {
                              WindowTestSupport::DirectInputKey(DIK_LCONTROL, false);
                              EXPECT_EQ(m_pGame->Asked.back(), GP_Battle) << "no procedure after the battle";
                              m_pGame->Close();
                            }});
  Run();
  const std::string strLog = m_Folder.ErrorLog();
  EXPECT_EQ(strLog.find("ChangeProcedure Error"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("LuaScript Error"), std::string::npos) << strLog;
}

// Thousands of frames of chunks that rebind a person, switch the script music and play sounds:
// the sounds' works go when they end, and the music table and the Lua heap stay as they were.
TEST_F(ScriptCampaignTest, ThousandsOfFramesOfScriptsKeepSoundsMusicAndHeapFlat) {
  constexpr int kFrames = 2400;
  int nFirst = 0;
  int nMusicChecks = 0;
  std::vector<int> HeapKilobytes;
  std::string strMusicBelow = "unread";
  bool bSoundsEnded = false;
  XC_ShowAudio* pMusic = m_pGame->GetBackgroundMusicObj();
  m_OnFrame = [&] {
    if (nFirst == 0 || m_pGame->nFrames < nFirst) return;
    const int n = m_pGame->nFrames - nFirst;
    if (n < kFrames) {
      std::string strChunk = "GetDataPerson(define.Team_Player, " + std::to_string(1 + n % 2) +
                             ", 'P') P:SetLong('nLevel', P:GetLong('nLevel'))";
      if (n % 100 == 0) strChunk += " PlayMusic('Music\\\\theme.ogg')";
      // Each way to stop it in turn: an empty name, the name "nil" and nil.
      static const char* const kStops[] = {" PlayMusic('')", " PlayMusic('nil')", " PlayMusic(nil)"};
      if (n % 100 == 50) strChunk += kStops[n / 100 % 3];
      if (n % 20 == 0) strChunk += " PlaySound('ding.wav')";
      g_pGameController->AddScriptStringToStack(strChunk.c_str());
    }
    // Read back in the frame after the chunk ran.
    if (n % 100 == 1 && n < kFrames) {
      EXPECT_EQ(pMusic->GetCurrentAudioIndex(), 1000u) << n;
    }
    if (n % 100 == 51 && n < kFrames) {
      const char* szBelow = pMusic->GetCurrentAudioName();
      if (strMusicBelow == "unread") strMusicBelow = szBelow ? szBelow : "";
      EXPECT_EQ(strMusicBelow, szBelow ? szBelow : "") << n;
      ++nMusicChecks;
    }
    if (n % 400 == 399) {
      lua_State* L = g_pGameController->GetLuaScriptCommon()->GetLuaState()->GetState();
      lua_gc(L, LUA_GCCOLLECT, 0);
      HeapKilobytes.push_back(lua_gc(L, LUA_GCCOUNT, 0));
    }
    if (n >= kFrames && g_pScriptSoundSprite->GetWorkCount() == 0) {
      bSoundsEnded = true;
      m_pGame->Close();
    }
  };
  m_pGame->Steps = ToTheFirstBattle();
  m_pGame->Steps.push_back({"the frames", [] { return true; }, [&] { nFirst = m_pGame->nFrames + 1; }});
  m_pGame->nMaxFrames = 20000;
  Run();
  EXPECT_TRUE(bSoundsEnded) << "works still held: " << g_pScriptSoundSprite->GetWorkCount();
  EXPECT_EQ(nMusicChecks, kFrames / 100);
  ASSERT_EQ(HeapKilobytes.size(), static_cast<size_t>(kFrames / 400));
  EXPECT_LE(HeapKilobytes.back(), HeapKilobytes.front() + 8) << "the Lua heap grew";
  const std::string strLog = m_Folder.ErrorLog();
  EXPECT_EQ(strLog.find("LuaScript Error"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("LuaFunc_PlaySound error"), std::string::npos) << strLog;
}
