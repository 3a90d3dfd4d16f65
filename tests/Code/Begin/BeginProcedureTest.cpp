/*
 * Tests the title procedure by running the sample game through a scripted list of steps, each with
 * a name, a condition checked once a frame and an action taken when it holds. The fixture puts a
 * noting record screen in the game's place so that steps can see how the load screen was opened,
 * and puts the game's own one back before the window closes. Steps read the title's state, buttons
 * and animations through the fixture's accessors and act through cursor moves, clicks and keys.
 * Some cases rewrite the title's configuration or content files, swap in a title whose set-up
 * fails, or read pixels from the back buffer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Code/Begin/XC_BeginProcedure.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/DialogueScript/XC_DialogueController.h"
#include "Code/GameComplete/XC_GameCompleteProcedure.h"
#include "Code/LuaScript/XC_ScriptFlagManager.h"
#include "Code/RecordModule/XC_RecordModule.h"
#include "Code/XC_GameText.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_Mouse.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "Platform/Direct3D9/D3D9TestHooks.h"
#include "Platform/DirectInput/DirectInput.h"
#include "tests/Code/NotingRecordScreen.h"
#include "tests/Code/SampleGame.h"
#include "tests/TestSupport.h"

namespace {

using Begin = XC_BeginProcedure;

// The sample's buttons stand in one column, 50 pixels apart, from 340 pixels down.
float ButtonY(int nIndex) { return 340.0f + 50.0f * static_cast<float>(nIndex); }
// Each button animation of the sample has four pages.
constexpr DWORD kLastButtonPage = 3;

// Puts the noting screen in the game's place until the game is about to close, so that the game
// deletes its own at the end.
class RecordScreenSwap {
public:
  // Only the first call has any effect, so a step may call it each time it runs without saving the
  // noting screen over the real module.
  void Install(XC_ModuleManager* pModuleManager) {
    // The flag stays set after Restore, so a title that comes back later keeps the game's own
    // record module.
    if (m_bInstalled) return;
    m_bInstalled = true;
    m_pSaved = g_pRecordModule;
    // The noting screen is given the game's module manager before it is published, so it can be
    // pushed as soon as the title asks for it.
    m_Screen.SetModuleManager(pModuleManager);
    g_pRecordModule = &m_Screen;
  }
  // A no-op once restored, which lets the per-frame check, a step and the end of Run all call it
  // in any order.
  void Restore() {
    if (!m_pSaved) return;
    g_pRecordModule = m_pSaved;
    m_pSaved = nullptr;
  }
  // Public so that steps can read the modes it noted, check whether it is in the stack and pop it.
  NotingRecordScreen m_Screen;

private:
  XC_RecordModule* m_pSaved = nullptr;
  bool m_bInstalled = false;
};

// The title in a scripted game: steps name what the player does once the title is ready for it.
class BeginProcedureTest : public SampleGame::Test {
protected:
  Begin* Title() { return m_pGame->Procedure<Begin>(); }
  // Gives -1 when Title yields no title, so callers need no null check of their own.
  LONG State() { return Title() ? Title()->GetState() : -1; }
  // Builds a step condition that is read afresh on each frame, not fixed at the moment it is
  // built.
  std::function<bool()> InState(LONG nState) {
    return [this, nState] { return State() == nState; };
  }
  // No bounds check: callers only pass 0 to 2, the sample's three buttons of each kind.
  XC_RenderAnimation* MainButton(int nIndex) { return Title()->GetButtonList()[nIndex]->pRA; }
  XC_RenderAnimation* LevelButton(int nIndex) { return Title()->GetLevelButtonList()[nIndex]->pRA; }
  // A little to the side of where the last pointing went, so that the cursor always moves.
  void PointAt(int nIndex) {
    // The sign flips on each call, so the x goes 396, 404, 396 and so on; pointing twice at the
    // same button still moves the cursor.
    m_fSide = -m_fSide;
    m_pGame->MoveCursorTo(400.0f + m_fSide, ButtonY(nIndex));
  }
  void Press(int nIndex) {
    PointAt(nIndex);
    m_pGame->Click(WindowTestSupport::kLeftButton);
  }
  // Runs the game until its window closes; the frames' own checks are made by the steps.
  void Run() {
    // Runs every frame before the fixture's own per-test watcher, m_OnFrame.
    m_pGame->OnFrame = [this] {
      // The error report's show-once setting is switched off from the first frame and set back to
      // TRUE after the run.
      if (m_pGame->nFrames == 1) g_pErrorReport->SetShowOnce(FALSE);
      // Once every step is done, or one frame before the frame limit, the game's record module is
      // put back so the game deletes its own at the end.
      if (m_pGame->nStep == m_pGame->Steps.size() || m_pGame->nFrames >= m_pGame->nMaxFrames - 1) m_Swap.Restore();
      if (m_OnFrame) m_OnFrame();
    };
    // Create has to succeed; Run must return 0.
    ASSERT_EQ(m_pGame->Create(nullptr), S_OK);
    EXPECT_EQ(m_pGame->Run(), 0);
    m_Swap.Restore();
    // "done" is the step name once every step has run, so a stuck test fails here and names no
    // other step.
    EXPECT_STREQ(m_pGame->StepName(), "done");
    g_pErrorReport->SetShowOnce(TRUE);
  }

  SampleGame::Folder m_Folder;
  RecordScreenSwap m_Swap;
  // Tests that need another game replace this before calling Run.
  std::unique_ptr<SampleGame::Game> m_pGame = std::make_unique<SampleGame::GameWithFlatBattle>();
  std::function<void()> m_OnFrame;
  // Starts at 4, so the first PointAt lands 4 pixels left of the buttons' centre.
  float m_fSide = 4.0f;
};

}  // namespace

// The number is read as major times 100 plus minor, with the minor always two digits: 1234 gives
// "V 12.34" and 5 gives "V 0.05".
TEST(BeginVersionTest, TheVersionNumberReadsAsMajorDotTwoDigitMinor) {
  const struct {
    DWORD dwVersion;
    const char* szText;
  } kCases[] = {{101, "V 1.01"}, {5, "V 0.05"}, {1234, "V 12.34"}, {0, "V 0.00"}, {100, "V 1.00"}};
  for (const auto& Case : kCases) EXPECT_EQ(Begin::FormatVersion(Case.dwVersion), Case.szText) << Case.dwVersion;
}

TEST_F(BeginProcedureTest, ANewPlayerSkipsTheIntroTriesEveryButtonStartsAGameAndLeaves) {
  int nSkipFrame = 0;
  // 99 fits none of the expected pages, so a value never captured fails its check.
  DWORD dwHoverStartPage = 99, dwPressedPage = 99, dwConfirmEndPage = 99;
  LONG nPreviousState = -1;
  bool bCursorShownInIntro = false;
  // Watches every frame rather than only the frames a step acts on, because the cursor in the
  // intro and the page at the Confirm to ShowLevelButton change are each visible on one frame
  // only.
  m_OnFrame = [&] {
    if (State() == Begin::BS_Intro) bCursorShownInIntro = bCursorShownInIntro || g_pMouseObj->GetShow();
    if (nPreviousState == Begin::BS_Confirm && State() == Begin::BS_ShowLevelButton)
      dwConfirmEndPage = MainButton(0)->GetCurrentPage();
    nPreviousState = State();
  };
  m_pGame->Steps = {
      {"the intro", InState(Begin::BS_Intro),
       [&] {
         // Installed in the intro, once the game's module manager exists and before any button can
         // open the load screen.
         m_Swap.Install(m_pGame->GetModuleManager());
         EXPECT_LT(Title()->GetBeginAnimation()->GetCurrentPage(), 3u);
         EXPECT_EQ(Title()->GetVersionString()->GetColor(), 0xFF000000u);
         EXPECT_STREQ(m_pGame->GetBackgroundMusicObj()->GetCurrentAudioName(), "Music\\theme.ogg");
         EXPECT_EQ(Title()->GetSceneElementManager()->GetRenderingObjectCount(), 1) << "the spark of the decoration";
         m_pGame->Click(WindowTestSupport::kLeftButton);
         nSkipFrame = m_pGame->nFrames;
       }},
      {"the main buttons", InState(Begin::BS_MainMenu),
       [&] {
         // The click is handled in the frame after it and the buttons appear in the frame after
         // that, so the menu comes two frames after the click.
         EXPECT_EQ(m_pGame->nFrames, nSkipFrame + 2) << "skipped in the next frame, the buttons in the one after";
         EXPECT_EQ(Title()->GetBeginAnimation()->GetCurrentPage(), 3u);
         for (int i = 0; i < 3; ++i) {
           EXPECT_TRUE(MainButton(i)->IsShow());
           EXPECT_EQ(MainButton(i)->GetCurrentPage(), 0u);
           EXPECT_FALSE(MainButton(i)->IsPlaying());
           EXPECT_FALSE(LevelButton(i)->IsShow());
         }
         PointAt(0);
       }},
      {"hovering new game", [&] { return MainButton(0)->IsPlaying(); },
       [&] {
         // The page on the first frame the hover animation plays; the end of the test expects it
         // to start at page 0.
         dwHoverStartPage = MainButton(0)->GetCurrentPage();
         EXPECT_TRUE(g_pMouseObj->GetShow());
         EXPECT_FALSE(MainButton(1)->IsPlaying());
       }},
      {"played once", [&] { return MainButton(0)->GetCurrentPage() == kLastButtonPage; },
       [&] { m_pGame->MoveCursorTo(400.0f, 100.0f); }},
      {"left", [&] { return MainButton(0)->GetCurrentPage() == 0; },
       [&] {
         // Moving the cursor away lets the animation play back to page 0 and stop there.
         EXPECT_FALSE(MainButton(0)->IsPlaying());
         // Pressed while idle at page 0; the next step notes the page on the first Confirm frame,
         // which must be before the last page.
         Press(0);
       }},
      {"pressed while playing", InState(Begin::BS_Confirm),
       [&] { dwPressedPage = MainButton(0)->GetCurrentPage(); }},
      {"the level buttons", InState(Begin::BS_LevelMenu),
       [&] {
         EXPECT_EQ(Title()->GetNewGameWord(), "Normal");
         for (int i = 0; i < 3; ++i) {
           EXPECT_FALSE(MainButton(i)->IsShow());
           EXPECT_TRUE(LevelButton(i)->IsShow());
         }
         PointAt(0);
       }},
      {"the explanation", [&] { return Title()->GetMessageSignboard()->IsShow(); },
       [&] {
         XC_MessageSignboard* pBox = Title()->GetMessageSignboard();
         // The explanation box is a child of the cursor's scene elements, so it moves with the
         // pointer, 30 pixels to its right.
         EXPECT_EQ(pBox->GetParent(), g_pMouseObj->GetSceneElementManager()) << "the box rides on the cursor";
         EXPECT_EQ(pBox->GetLocalPosition(), D3DXVECTOR3(30.0f, 0.0f, 0.0f));
         EXPECT_EQ(Title()->GetLevelButtonList()[0]->strExplain, g_pGameText->GetText(46));
         // A right click in the level menu goes back to the main buttons.
         m_pGame->Click(WindowTestSupport::kRightButton);
       }},
      {"back to the main buttons", InState(Begin::BS_MainMenu),
       [&] {
         EXPECT_FALSE(Title()->GetMessageSignboard()->IsShow());
         for (int i = 0; i < 3; ++i) {
           EXPECT_TRUE(MainButton(i)->IsShow());
           EXPECT_FALSE(LevelButton(i)->IsShow());
         }
         Press(1);
       }},
      {"the record screen", [&] { return m_Swap.m_Screen.IsInStack(); },
       [&] {
         // The title opened the noting screen exactly once, in mode 3.
         EXPECT_EQ(m_Swap.m_Screen.Modes, std::vector<int>{3});
         EXPECT_EQ(State(), Begin::BS_LoadClosed);
         EXPECT_FALSE(Title()->IsTop());
         // Popping the noting screen stands in for the player closing it without loading; the
         // title must then return to its main buttons.
         m_Swap.m_Screen.PopModule();
       }},
      {"closed without loading", InState(Begin::BS_MainMenu), [&] { Press(0); }},
      {"the levels again", InState(Begin::BS_LevelMenu), [&] { Press(1); }},
      {"a new game", InState(Begin::BS_StartMission),
       [&] { EXPECT_EQ(g_pDataMain->nGameLevel, 1) << "the second level button's dwLevel"; }},
      {"the first mission's battle", [&] { return m_pGame->Asked.size() == 3; },
       [&] {
         // Asked lists every procedure the game was asked for; the battle is the third.
         EXPECT_EQ(m_pGame->Asked, (std::vector<LONG>{GP_Logo, GP_Begin, GP_Battle}));
         EXPECT_EQ(g_pScriptFlagManager->GetGameFlag()->GetIndex(1), 1) << "the title told the main script once";
         EXPECT_EQ(g_pDataMain->nCurMissionID, 1);
         // The mission opens with the harbour scene over the battle; Ctrl hurries it to its end.
         EXPECT_TRUE(g_pDialogueController->IsRunning());
         // Holding left Ctrl hurries the dialogue; it is released in the next step so it cannot
         // leak into the title.
         ASSERT_TRUE(WindowTestSupport::DirectInputKey(DIK_LCONTROL, true));
       }},
      {"the end of the scene", [&] { return !g_pDialogueController->IsRunning(); },
       [&] {
         ASSERT_TRUE(WindowTestSupport::DirectInputKey(DIK_LCONTROL, false));
         // Back to the title after the mission starts, which makes the fourth request checked in
         // the next step.
         m_pGame->ChangeProcedure(GP_Begin);
       }},
      {"the title again", [&] { return m_pGame->Asked.size() == 4 && State() == Begin::BS_MainMenu; },
       [&] {
         // The real record module goes back before exit, so the game deletes its own.
         m_Swap.Restore();
         // The third main button closes the window.
         Press(2);
       }},
  };
  Run();
  // Fewer frames than the limit shows the exit button closed the window, not the frame limit.
  EXPECT_LT(m_pGame->nFrames, m_pGame->nMaxFrames) << "the exit button closed the window";
  EXPECT_FALSE(bCursorShownInIntro);
  EXPECT_EQ(dwHoverStartPage, 0u);
  EXPECT_LT(dwPressedPage, kLastButtonPage) << "pressed while the animation played";
  // The command waits until the pressed animation reaches its last page, caught on the Confirm to
  // ShowLevelButton frame.
  EXPECT_EQ(dwConfirmEndPage, kLastButtonPage) << "the command waited for the last page";
  const std::string strLog = m_Folder.ErrorLog();
  // Neither a configuration complaint nor a failed procedure change may appear in the log of a
  // good run.
  EXPECT_EQ(strLog.find("check GameBeginConfig.txt"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("ChangeProcedure Error"), std::string::npos) << strLog;
}

TEST_F(BeginProcedureTest, ARightClickOrAKeySkipsTheIntroAsAClickDoes) {
  // Each intro of the test uses the next skip in this list, in order.
  const std::vector<std::function<void()>> kSkips = {
      [&] { m_pGame->Click(WindowTestSupport::kRightButton); },
      // Held into the next frame: the keyboard is read as a state once a frame.
      [&] { WindowTestSupport::DirectInputKey(DIK_A, true); },
  };
  std::vector<int> Delays;
  int nSkipFrame = 0;
  size_t nSkip = 0;
  m_pGame->Steps = {
      {"the first intro", InState(Begin::BS_Intro), [&] {
         kSkips[nSkip++]();
         nSkipFrame = m_pGame->nFrames;
       }},
      {"the menu", InState(Begin::BS_MainMenu), [&] {
         Delays.push_back(m_pGame->nFrames - nSkipFrame);
         // Restarting the title brings a second intro for the second kind of skip.
         m_pGame->_ChangeProcedure(GP_Begin);
       }},
      {"the second intro", InState(Begin::BS_Intro), [&] {
         kSkips[nSkip++]();
         nSkipFrame = m_pGame->nFrames;
       }},
      {"the menu again", InState(Begin::BS_MainMenu), [&] {
         // Key A has been held since the second intro; it is released before leaving.
         WindowTestSupport::DirectInputKey(DIK_A, false);
         Delays.push_back(m_pGame->nFrames - nSkipFrame);
         m_pGame->Close();
       }},
  };
  Run();
  // Both kinds of skip take the same two frames as the left click in the first test.
  EXPECT_EQ(Delays, (std::vector<int>{2, 2}));
}

namespace {

// Fragments of the title's configuration text, with CR LF line ends and tab indents, joined to
// build each bad case.
const char kBackground[] =
    "[Background]\r\n{\r\n\tszAniName = Begin\\Title.ant\r\n\txyzPos = 0.0 , 0.0 , 100.0\r\n"
    "\txyzVersionPos = 320.0 , -260.0 , 0.0\r\n}\r\n";
const char kLevelButtons[] =
    "[LevelButton]\r\n{\r\n\t[Level0]\r\n\t{\r\n\t\tszAniName = Begin\\Level1.ant\r\n"
    "\t\txyzPos = 0.0 , -40.0 , 0.0\r\n\t\tdwLevel = 1\r\n\t\tdwExplain = 47\r\n\t}\r\n}\r\n";

// A [Button] node with a single button whose Command is the given word; an empty word leaves the
// command blank.
std::string ButtonSet(const char* szCommand) {
  return std::string("[Button]\r\n{\r\n\t[Button0]\r\n\t{\r\n\t\tszAniName = Begin\\NewGame.ant\r\n"
                     "\t\txyzPos = 0.0 , -40.0 , 0.0\r\n\t\tCommand = ") +
         szCommand + "\r\n\t}\r\n}\r\n";
}

}  // namespace

TEST_F(BeginProcedureTest, BadConfigurationsAreRefusedOrReportedAndTheTitleWaitsOnThePressedButton) {
  // Refused: the title fails to start. StaysReported: it waits in Confirm and logs a complaint
  // each frame. StaysSilent: it waits in Confirm and logs nothing. NoButtons: it stays on its main
  // menu.
  enum XE_Outcome { Refused, StaysReported, StaysSilent, NoButtons };
  const struct {
    const char* szName;
    std::string strConfig;  // empty: no file at all
    XE_Outcome eOutcome;
  } kCases[] = {
      {"no file", "", Refused},
      {"no [Button] node", std::string(kBackground) + kLevelButtons, Refused},
      {"not a text tree", "[Background]\r\n{\r\n{\r\n}}}\r\n", Refused},
      {"a command of no word", kBackground + ButtonSet("") + kLevelButtons, StaysReported},
      {"NewGame without its level", kBackground + ButtonSet("NewGame") + kLevelButtons, StaysReported},
      {"an unknown command", kBackground + ButtonSet("Dance Now") + kLevelButtons, StaysSilent},
      {"a lower-case command", kBackground + ButtonSet("loadgame") + kLevelButtons, StaysSilent},
      {"no main buttons", std::string(kBackground) + "[Button]\r\n{\r\n}\r\n" + kLevelButtons, NoButtons},
  };
  const std::string strConfig = m_Folder / "GameData/GameBeginConfig.txt";
  size_t nCase = 0;
  size_t nReportsBefore = 0;
  int nWaitFrom = 0;
  // Counts each "check GameBeginConfig.txt" in the log, searching again one character past each
  // hit, so a steady rise shows repeated reports.
  auto Reports = [&] {
    const std::string strLog = m_Folder.ErrorLog();
    size_t nCount = 0;
    for (size_t n = strLog.find("check GameBeginConfig.txt"); n != std::string::npos;
         n = strLog.find("check GameBeginConfig.txt", n + 1))
      ++nCount;
    return nCount;
  };
  // Declared before it is set, so NextCase can call it and be called from its steps.
  std::function<void()> StartCase;
  // After the last case the game is closed, which ends Run.
  auto NextCase = [&] {
    if (++nCase < std::size(kCases)) StartCase();
    else m_pGame->Close();
  };
  StartCase = [&] {
    const auto& Case = kCases[nCase];
    SCOPED_TRACE(Case.szName);
    // The empty case deletes the file instead of writing it.
    if (Case.strConfig.empty()) std::remove(strConfig.c_str());
    else TestSupport::WriteFile(strConfig, Case.strConfig);
    // Each case restarts the title directly, reading the file just written.
    const HRESULT hr = m_pGame->_ChangeProcedure(GP_Begin);
    // A refused title leaves no procedure, so a condition that always holds moves on to the next
    // case in the following frame.
    if (Case.eOutcome == Refused) {
      EXPECT_TRUE(FAILED(hr));
      EXPECT_EQ(m_pGame->GetProcedure(), nullptr);
      m_pGame->Steps.push_back({Case.szName, [] { return true; }, NextCase});
      return;
    }
    ASSERT_EQ(hr, S_OK);
    // A right click skips the intro of the new title.
    m_pGame->Click(WindowTestSupport::kRightButton);
    // Steps are appended while the game runs, so each case adds its own steps behind the current
    // one.
    m_pGame->Steps.push_back({Case.szName, InState(Begin::BS_MainMenu), [&] {
                                nReportsBefore = Reports();
                                Press(0);
                                nWaitFrom = m_pGame->nFrames;
                              }});
    // The command is read once the pressed button has played to its end.
    m_pGame->Steps.push_back({Case.szName,
                              [&] {
                                // With no main button nothing animates, so a fixed 40 frames stand
                                // in for the wait on the last page.
                                return kCases[nCase].eOutcome == NoButtons ? m_pGame->nFrames > nWaitFrom + 40
                                                                           : MainButton(0)->GetCurrentPage() == kLastButtonPage;
                              },
                              [&] { nWaitFrom = m_pGame->nFrames; }});
    // Five more frames let a command that is read every frame be reported more than once.
    m_pGame->Steps.push_back({Case.szName, [&] { return m_pGame->nFrames > nWaitFrom + 5; }, [&] {
                                const auto& Case = kCases[nCase];
                                SCOPED_TRACE(Case.szName);
                                // Without buttons the press hits nothing and the title stays on
                                // its main menu; every other case ends waiting in Confirm.
                                const LONG nExpected = Case.eOutcome == NoButtons ? Begin::BS_MainMenu : Begin::BS_Confirm;
                                EXPECT_EQ(State(), nExpected);
                                if (Case.eOutcome == StaysReported) {
                                  // More than one new report after the press shows the complaint
                                  // comes on every frame, not once.
                                  EXPECT_GT(Reports(), nReportsBefore + 1) << "reported on every frame";
                                } else {
                                  EXPECT_EQ(Reports(), nReportsBefore);
                                }
                                if (Case.eOutcome == NoButtons) {
                                  EXPECT_TRUE(g_pMouseObj->GetShow());
                                }
                                NextCase();
                              }});
  };
  // The first case begins only when the logo procedure exists, so the game is ready for a
  // procedure change.
  m_pGame->Steps = {{"the logo", [&] { return m_pGame->GetProcedure() != nullptr; }, [&] { StartCase(); }}};
  Run();
  EXPECT_EQ(nCase, std::size(kCases));
  const std::string strLog = m_Folder.ErrorLog();
  // The log names both the file and the node, from the cases that refused the title.
  for (const char* szReport : {"GameBeginConfig.txt", "pTNodeButtonSet"})
    EXPECT_NE(strLog.find(szReport), std::string::npos) << szReport << "\n" << strLog;
}

namespace {

// A title whose set-up fails at its last step, with the music, the picture, the buttons and the
// decoration already made.
class TitleFailingLate : public Begin {
public:
  // Runs the real level-button set-up first, so that everything the title makes is there when it
  // fails.
  HRESULT InitLevelButton(XC_TextNode* pTNodeLevelButtonSet) override {
    Begin::InitLevelButton(pTNodeLevelButtonSet);
    return E_FAIL;
  }
};

class GameOfFailingTitle : public SampleGame::Game {
protected:
  // Only the title is replaced; every other procedure comes from the sample game, and the title
  // request is still noted in Asked.
  HRESULT NewProcedure(LONG nID, XC_GameProcedure** ppProcedure) override {
    if (nID != GP_Begin) return SampleGame::Game::NewProcedure(nID, ppProcedure);
    Asked.push_back(nID);
    *ppProcedure = new TitleFailingLate;
    return S_OK;
  }
};

}  // namespace

TEST_F(BeginProcedureTest, ATitleWhoseSetUpFailsLeavesNoMusicAndNothingOnTheCursor) {
  m_pGame = std::make_unique<GameOfFailingTitle>();
  HRESULT hr = S_OK;
  // 99 and a non-null music name are starting values that no passing run leaves in place.
  DWORD dwCursorChildren = 99;
  const char* szMusic = "";
  m_pGame->Steps = {{"the logo", [&] { return m_pGame->GetProcedure() != nullptr; }, [&] {
                       // The cursor's child count is taken before the title starts, so only what
                       // the failed title left behind is counted.
                       dwCursorChildren = g_pMouseObj->GetSceneElementManager()->GetChildCount();
                       hr = m_pGame->_ChangeProcedure(GP_Begin);
                       // Read straight after the failure; null means the title's music did not
                       // stay playing.
                       szMusic = m_pGame->GetBackgroundMusicObj()->GetCurrentAudioName();
                       dwCursorChildren = g_pMouseObj->GetSceneElementManager()->GetChildCount() - dwCursorChildren;
                       m_pGame->Close();
                     }}};
  Run();
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ(szMusic, nullptr);
  EXPECT_EQ(dwCursorChildren, 0u) << "the explanation box went with the title";
}

TEST_F(BeginProcedureTest, ANewGameThatCannotLoadBringsTheMainButtonsBack) {
  // Without the new-game folder the level press cannot load a game.
  std::filesystem::remove_all(m_Folder / "Data/NewGame00");
  m_pGame->Steps = {
      {"the intro", InState(Begin::BS_Intro), [&] { m_pGame->Click(WindowTestSupport::kRightButton); }},
      {"the main buttons", InState(Begin::BS_MainMenu), [&] { Press(0); }},
      {"the levels", InState(Begin::BS_LevelMenu), [&] { Press(0); }},
      {"the failed new game", InState(Begin::BS_NewGame), [] {}},
      {"the main buttons again", InState(Begin::BS_MainMenu), [&] {
         for (int i = 0; i < 3; ++i) EXPECT_TRUE(MainButton(i)->IsShow());
         m_pGame->Close();
       }},
  };
  Run();
  const std::string strLog = m_Folder.ErrorLog();
  // The log names the failing new-game call.
  EXPECT_NE(strLog.find("g_pDataManager->NewGame( nLevel )"), std::string::npos) << strLog;
  EXPECT_EQ(m_pGame->Asked, (std::vector<LONG>{GP_Logo, GP_Begin})) << "no mission was started";
}

namespace {

// The back buffer's pixels of an area, as 0xRRGGBB, row by row.
std::vector<DWORD> Pixels(IDirect3DDevice9* pDevice, const RECT& Area) {
  // Width times height pixels, filled row by row from the area's top-left corner.
  std::vector<DWORD> Read(static_cast<size_t>((Area.right - Area.left) * (Area.bottom - Area.top)));
  EXPECT_TRUE(D3D9TestHooks::ReadBackBuffer(pDevice, Area, Read.data()));
  // Only the colour is kept; alpha is masked off.
  for (DWORD& dwPixel : Read) dwPixel &= 0xFFFFFF;
  return Read;
}

// The labels are drawn in pure white; the pictures are packed in 16 bits, which keeps white white.
int LabelPixels(IDirect3DDevice9* pDevice, const RECT& Area) {
  const std::vector<DWORD> Read = Pixels(pDevice, Area);
  return static_cast<int>(std::count(Read.begin(), Read.end(), 0xFFFFFFu));
}

// Compares the three 8-bit channels at shifts 0, 8 and 16; each must differ by at most the
// tolerance. For example 0x465AA0 against 0x4A5AA0 differs by 4 in its top channel and matches.
bool NearColour(DWORD dwA, DWORD dwB, int nTolerance = 10) {
  for (int nShift = 0; nShift <= 16; nShift += 8) {
    if (std::abs(static_cast<int>((dwA >> nShift) & 0xFF) - static_cast<int>((dwB >> nShift) & 0xFF)) > nTolerance) return false;
  }
  return true;
}

// The smallest box of the screen holding the pixels near a colour; empty when there are none.
RECT BoxOfColour(IDirect3DDevice9* pDevice, DWORD dwColour) {
  // The whole 800 by 600 back buffer is read once and searched.
  const RECT Screen = {0, 0, 800, 600};
  const std::vector<DWORD> Read = Pixels(pDevice, Screen);
  // Starts inside out, left 800 past right 0, so the first match sets every edge.
  RECT Box = {800, 600, 0, 0};
  for (LONG y = 0; y < 600; ++y) {
    for (LONG x = 0; x < 800; ++x) {
      if (!NearColour(Read[static_cast<size_t>(y * 800 + x)], dwColour)) continue;
      // Right and bottom are one past the last matching pixel, like any RECT.
      Box = {std::min(Box.left, x), std::min(Box.top, y), std::max(Box.right, x + 1), std::max(Box.bottom, y + 1)};
    }
  }
  // If nothing matched, left stays above right and an all-zero RECT is returned, which callers
  // treat as empty.
  return Box.left < Box.right ? Box : RECT{};
}

RECT ButtonRect(int nIndex) {
  // A 160 by 32 box centred on x 400: button 1 stands at y 390 and gives {320, 374, 480, 406}.
  const LONG nY = static_cast<LONG>(ButtonY(nIndex));
  return {320, nY - 16, 480, nY + 16};
}

}  // namespace

// What a new player sees: every title and level button and the load screen's tab carry their
// label, and the cursor is a clear-backed arrow whose tip is where the pointer is.
TEST_F(BeginProcedureTest, ButtonsCarryTheirLabelsAndTheCursorTipIsThePointer) {
  constexpr float kCursorX = 100.0f, kCursorY = 120.0f;
  int nMainLabels[3] = {}, nLevelLabels[3] = {}, nTabLabels = 0;
  DWORD dwTip = 0, dwCorners[2] = {}, dwSky = 0;
  bool bExplained = false;
  int nMovedFrame = 0;
  m_pGame->Steps = {
      {"the intro", InState(Begin::BS_Intro), [&] { m_pGame->Click(WindowTestSupport::kLeftButton); }},
      {"the main buttons", InState(Begin::BS_MainMenu),
       [&] {
         m_pGame->MoveCursorTo(kCursorX, kCursorY);
         nMovedFrame = m_pGame->nFrames;
       }},
      {"drawn with the cursor", [&] { return g_pMouseObj->GetShow() && m_pGame->nFrames > nMovedFrame + 2; },
       [&] {
         for (int i = 0; i < 3; ++i) nMainLabels[i] = LabelPixels(m_pGame->Device(), ButtonRect(i));
         dwTip = m_pGame->Pixel(static_cast<UINT>(kCursorX), static_cast<UINT>(kCursorY)) & 0xFFFFFF;
         // Two pixels diagonally above the tip, 8 pixels to the left and 12 to the right, should
         // show the background through the arrow's clear parts.
         dwCorners[0] = m_pGame->Pixel(static_cast<UINT>(kCursorX) - 8, static_cast<UINT>(kCursorY) - 8) & 0xFFFFFF;
         dwCorners[1] = m_pGame->Pixel(static_cast<UINT>(kCursorX) + 12, static_cast<UINT>(kCursorY) - 8) & 0xFFFFFF;
         // Forty pixels left of the tip, clear of the arrow, gives the background colour to
         // compare with.
         dwSky = m_pGame->Pixel(static_cast<UINT>(kCursorX) - 40, static_cast<UINT>(kCursorY)) & 0xFFFFFF;
         Press(0);
       }},
      {"the level buttons", InState(Begin::BS_LevelMenu), [&] { PointAt(0); }},
      {"the explanation", [&] { return Title()->GetMessageSignboard()->IsShow(); },
       [&] {
         bExplained = true;
         for (int i = 0; i < 3; ++i) nLevelLabels[i] = LabelPixels(m_pGame->Device(), ButtonRect(i));
         m_pGame->Click(WindowTestSupport::kRightButton);
       }},
      {"back to the main buttons", InState(Begin::BS_MainMenu), [&] { Press(1); }},
      {"the load screen", [&] { return g_pRecordModule->IsInStack() && g_pRecordModule->IsTopModule(); },
       [&] { nMovedFrame = m_pGame->nFrames; }},
      {"drawn", [&] { return m_pGame->nFrames > nMovedFrame + 2; },
       [&] {
         // The load tab is found by its colour rather than a fixed box.
         const RECT Tab = BoxOfColour(m_pGame->Device(), 0x465AA0);
         // If the tab colour is not found the count stays 0 and the later check fails.
         if (Tab.right > Tab.left) nTabLabels = LabelPixels(m_pGame->Device(), Tab);
         m_pGame->Close();
       }},
  };
  Run();
  for (int i = 0; i < 3; ++i) {
    EXPECT_GT(nMainLabels[i], 40) << "main button " << i;
    EXPECT_GT(nLevelLabels[i], 40) << "level button " << i;
  }
  EXPECT_TRUE(bExplained);
  // A lower threshold than the buttons, as the tab's label is smaller.
  EXPECT_GT(nTabLabels, 20) << "the load tab";
  EXPECT_EQ(dwTip, 0xFFFFFFu) << "the arrow's tip is where the pointer is";
  for (const DWORD dwCorner : dwCorners) EXPECT_TRUE(NearColour(dwCorner, dwSky)) << std::hex << dwCorner << " " << dwSky;
}

TEST_F(BeginProcedureTest, AfterANewGameThatKeepsTheTitleOnlyTheShownMainButtonsAnswer) {
  // A campaign whose main script starts no mission: the game stays on the title.  The new game
  // loads the main script afresh, so the content says so, not the script state before it.
  TestSupport::WriteFile(m_Folder / "Data/StaticData/script/mainscript.txt", "function OnStartMission()\r\nend\r\n");
  int nPressedAt = 0;
  m_pGame->Steps = {
      {"the intro", InState(Begin::BS_Intro), [&] { m_pGame->Click(WindowTestSupport::kRightButton); }},
      {"the main buttons", InState(Begin::BS_MainMenu), [&] { Press(0); }},
      {"the levels", InState(Begin::BS_LevelMenu), [&] { Press(1); }},
      {"the main buttons again", InState(Begin::BS_MainMenu),
       [&] {
         // No battle was asked for; only the logo and the title.
         EXPECT_EQ(m_pGame->Asked, (std::vector<LONG>{GP_Logo, GP_Begin}));
         EXPECT_FALSE(Title()->GetMessageSignboard()->IsShow());
         for (int i = 0; i < 3; ++i) {
           EXPECT_TRUE(MainButton(i)->IsShow());
           EXPECT_FALSE(LevelButton(i)->IsShow());
         }
         // Where "level 3" stood: a hidden exit button does not answer.
         MainButton(2)->SetShow(FALSE);
         Press(2);
         nPressedAt = m_pGame->nFrames;
       }},
      {"the click gone by", [&] { return m_pGame->nFrames > nPressedAt + 30; },
       [&] {
         // Thirty frames after the click the title is still on its main menu, so the hidden button
         // did not answer.
         EXPECT_EQ(State(), Begin::BS_MainMenu);
         m_pGame->Close();
       }},
  };
  Run();
  // Shows the step's Close ended the run before the frame limit.
  EXPECT_LT(m_pGame->nFrames, m_pGame->nMaxFrames);
}
