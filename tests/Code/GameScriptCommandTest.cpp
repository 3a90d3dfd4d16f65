// The game's script commands, played by engine scripts through the real analyser and the game's
// own frame: videos, Lua files and statements queued for the next frame, and the music fade.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Code/LuaScript/XC_LuaScript.h"
#include "Code/XC_GameController.h"
#include "Code/XC_GameScriptCommand.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/DirectShow/XC_ShowAudio.h"
#include "GameProgram/SpriteWork/XC_SetAudioVolume.h"
#include "tests/Code/Data/ReportLog.h"
#include "tests/Code/FrameGame.h"
#include "tests/Code/LuaScript/LuaGlobalText.h"
#include "tests/GameProgram/Script/ScriptTestSupport.h"

namespace {

// The game with its video player stood in for: it notes the name and answers as told.
class VideoGame : public FrameGame {
public:
  // Records the name it is handed, with "(null)" for a null pointer, and answers with m_hrVideo so
  // that each case can choose success or refusal.
  HRESULT PlayVideo(const char* szVideoName) override {
    m_strVideo = szVideoName ? szVideoName : "(null)";
    return m_hrVideo;
  }
  // "-" means no video has been asked for yet.
  std::string m_strVideo = "-";
  HRESULT m_hrVideo = S_OK;
};

// A command set of the kind the battle and dialogue sets are: it adds its own command after the
// game's, in the same map.
class ExtendedCommand : public XC_GameScriptCommand {
public:
  // The base constructor has already filled m_CommandMap with the game's commands, so Mark is
  // added beside them rather than replacing them.
  ExtendedCommand() { m_CommandMap["Mark"] = Mark; }
  static HRESULT Mark(XC_ScriptCommand*, XC_SpriteWorkBase*&) {
    ++s_nMarks;
    return S_OK;
  }
  // The counter is static because Mark is a static handler with no object; the test resets it to 0
  // before counting.
  static inline int s_nMarks = 0;
};

// One action node of the given type and lines, as the only action of a script's [Init] event.
std::string ScriptOf(const std::string& strAction) {
  // The nested nodes use CRLF line ends; strAction must bring its own indented lines, each ending
  // in "\r\n".
  return "[Main]\r\n{\r\n [ActionList]\r\n {\r\n  [Init]\r\n  {\r\n   [Act]\r\n   {\r\n" + strAction +
         "   }\r\n  }\r\n }\r\n}\r\n";
}

class GameScriptCommandTest : public ScriptTest::ScriptFixture {
protected:
  // SetShowOnce(0) has every report written to the log, not only its first showing, so counting
  // reports works; TearDown sets it back to 1.
  void SetUp() override {
    g_pErrorReport->SetShowOnce(0);
    m_pGame = std::make_unique<VideoGame>();
    ASSERT_EQ(m_pGame->GetBackgroundMusicObj()->Init(reinterpret_cast<HWND>(static_cast<uintptr_t>(0x5150)), 0x701,
                                                     m_Folder.Path().c_str()),
              S_OK);
    // The static data reader and g_pGameController point at this fixture's objects before Initiate
    // runs; TearDown clears both pointers again.
    m_pStaticData.reset(Com_CreateDirectoryWrapper(m_Folder.Path().c_str()));
    g_pStaticDataFileWrapper = m_pStaticData.get();
    g_pGameController = &m_Controller;
    ASSERT_EQ(m_Controller.Initiate(), S_OK);
    // A first game of the run writes the registry's defaults, which it reports.
    m_nReportsAtStart = Reports();
  }
  // The script set is finished before the controller, and the controller before its global pointer
  // is cleared; the game goes last.
  void TearDown() override {
    m_Set.Fini();
    m_Controller.Finish();
    g_pGameController = nullptr;
    g_pStaticDataFileWrapper = nullptr;
    m_pGame.reset();
    g_pErrorReport->SetShowOnce(1);
  }
  int Reports() const { return ReportCountIn(m_Log.Text()); }
  // Counts only the reports made after SetUp, so the registry defaults written at start do not
  // count.
  int NewReports() const { return Reports() - m_nReportsAtStart; }

  // The script, its commands taken from the set given, started.
  XC_Script* Run(const std::string& strScript, XC_ScriptCommand* pCommandObj) {
    // The set is finished and started again on each call, so one test can run several scripts one
    // after another.
    m_Set.Fini();
    EXPECT_EQ(m_Set.Init(&m_Scene.m_Environment), S_OK);
    EXPECT_EQ(m_Set.LoadMem(strScript.data(), static_cast<DWORD>(strScript.size())), S_OK);
    XC_Script* pScript = m_Set.GetScript(0);
    EXPECT_EQ(pScript->SetScriptCommand(pCommandObj), S_OK);
    EXPECT_EQ(m_Set.RunScript(), S_OK);
    return pScript;
  }
  // The action's own result through the analyser, with the work it built.
  HRESULT Analyze(const std::string& strAction, std::unique_ptr<XC_SpriteWorkBase>* ppWork = nullptr) {
    // The empty script exists only to give the command an XC_Script; the action node is parsed on
    // its own and handed straight to AnalyzeCommand.
    XC_Script* pScript = Run("[Main]\r\n{\r\n}\r\n", &m_Commands);
    XC_TextTree Tree;
    const std::string strNode = "[Act]\r\n{\r\n" + strAction + "}\r\n";
    EXPECT_EQ(Tree.LoadMem(strNode.data(), static_cast<DWORD>(strNode.size())), S_OK);
    XC_SpriteWorkBase* pWork = nullptr;
    const HRESULT hr = m_Commands.AnalyzeCommand(pScript, Tree.FindChildNode("[Act]"), pWork);
    // Takes ownership of any work the command built, so it is freed when the caller passes no
    // ppWork.
    std::unique_ptr<XC_SpriteWorkBase> pOwned(pWork);
    if (ppWork) *ppWork = std::move(pOwned);
    return hr;
  }
  std::string CommonGlobal(const char* szName) {
    // Reads the variable from the controller's common Lua state as text; a variable that was never
    // set reads "nil".
    return LuaGlobalText(m_Controller.GetLuaScriptCommon()->GetLuaState()->GetState(), szName);
  }
  XC_ShowAudio* Music() { return m_pGame->GetBackgroundMusicObj(); }

  // Declared first, so it is built before the game and the controller and destroyed after them.
  FrameGlobals m_FrameGlobals;
  std::unique_ptr<VideoGame> m_pGame;
  std::unique_ptr<IFileWrapper> m_pStaticData;
  XC_GameController m_Controller;
  XC_GameScriptCommand m_Commands;
  XC_ScriptSet m_Set;
  int m_nReportsAtStart = 0;
};

}  // namespace

TEST_F(GameScriptCommandTest, TheFourCommandsJoinTheEnginesOwnAndDerivedSetsAddTheirs) {
  // The engine's own command set, reached through its global, is the baseline that must lack the
  // game's four commands.
  auto* pEngineCommands = dynamic_cast<XC_ScriptCommand*>(g_pScriptCommandObj);
  ASSERT_NE(pEngineCommands, nullptr);
  ExtendedCommand Extended;
  for (const char* szCommand : {"ShowVideo", "LoadScriptFile", "LoadScriptString", "SetAudioVolume"}) {
    EXPECT_TRUE(m_Commands.HasCommand(szCommand)) << szCommand;
    EXPECT_TRUE(Extended.HasCommand(szCommand)) << szCommand;
    EXPECT_FALSE(pEngineCommands->HasCommand(szCommand)) << szCommand << " is the game's alone";
  }
  // SetPosition and Nothing come from the engine's set and are inherited; Mark belongs only to the
  // derived set.
  EXPECT_TRUE(m_Commands.HasCommand("SetPosition"));
  EXPECT_TRUE(m_Commands.HasCommand("Nothing"));
  EXPECT_FALSE(m_Commands.HasCommand("Mark"));

  // A derived set runs its own command and the game's from one script.
  ExtendedCommand::s_nMarks = 0;
  // Mark runs while the script starts, and its [Then] child queues a Lua statement that runs at
  // the next frame.
  Run(ScriptOf("    Type = Mark\r\n    [Then]\r\n    {\r\n     Type = LoadScriptString\r\n"
               "     Script = marked = 1\r\n    }\r\n"),
      &Extended);
  m_pGame->Frame(0.01f);
  EXPECT_EQ(ExtendedCommand::s_nMarks, 1);
  EXPECT_EQ(CommonGlobal("marked"), "1");
  EXPECT_EQ(NewReports(), 0) << m_Log.Text();
}

TEST_F(GameScriptCommandTest, ScriptStringsRunInLeafOrderAtTheNextFrame) {
  // Only keys spelled exactly "Script" are queued, in order; "Skipped" and lowercase "script" are
  // ignored. Traced: n goes nil→1, then 12, then 123.
  Run(ScriptOf("    Type = LoadScriptString\r\n    Script = n = (n or 0) * 10 + 1\r\n"
               "    Skipped = n = 999\r\n    script = n = 998\r\n    Script = n = n * 10 + 2\r\n"
               "    Script = n = n * 10 + 3\r\n"),
      &m_Commands);
  EXPECT_EQ(CommonGlobal("n"), "nil") << "queued, not run inside the command";
  m_pGame->Frame(0.01f);
  EXPECT_EQ(CommonGlobal("n"), "123");
  // With no Script key the command still succeeds but queues nothing, so x stays nil.
  EXPECT_EQ(Analyze("Type = LoadScriptString\r\nOther = x = 1\r\n"), S_OK);
  m_pGame->Frame(0.01f);
  EXPECT_EQ(CommonGlobal("x"), "nil");
  EXPECT_EQ(NewReports(), 0) << m_Log.Text();
}

TEST_F(GameScriptCommandTest, AScriptFileIsQueuedByNameAndAMissingNameQueuesNothing) {
  // The file goes under the script folder, and ScriptName gives only its name within that folder.
  TestSupport::WriteFile(m_Folder / "script/Loaded.txt", "loaded = (loaded or 0) + 1\r\n");
  EXPECT_EQ(Analyze("Type = LoadScriptFile\r\nScriptName = Loaded.txt\r\n"), S_OK);
  EXPECT_EQ(CommonGlobal("loaded"), "nil");
  m_pGame->Frame(0.01f);
  EXPECT_EQ(CommonGlobal("loaded"), "1");
  EXPECT_EQ(NewReports(), 0) << m_Log.Text();

  std::unique_ptr<XC_SpriteWorkBase> pWork;
  // With no ScriptName the command answers S_OK but builds no work.
  EXPECT_EQ(Analyze("Type = LoadScriptFile\r\n", &pWork), S_OK);
  EXPECT_EQ(pWork, nullptr);
  m_pGame->Frame(0.01f);
  // One report for the missing name, none from running a file "nil".
  EXPECT_EQ(NewReports(), 1) << m_Log.Text();
  EXPECT_NE(m_Log.Text().find("Code/XC_GameScriptCommand.cpp"), std::string::npos) << m_Log.Text();
  EXPECT_EQ(CommonGlobal("loaded"), "1");
}

TEST_F(GameScriptCommandTest, AVideoIsHandedToTheGameAndItsRefusalOnlyReported) {
  const struct {
    const char* szAction;
    HRESULT hrVideo;
    const char* szVideo;
    int nReports;
  } Cases[] = {
      {"Type = ShowVideo\r\nVideoName = Movie\\Open.avi\r\n", S_OK, "Movie\\Open.avi", 0},
      {"Type = ShowVideo\r\n", S_OK, "", 0},
      {"Type = ShowVideo\r\nVideoName = Busy.avi\r\n", E_FAIL, "Busy.avi", 1},
  };
  for (const auto& Case : Cases) {
    m_pGame->m_hrVideo = Case.hrVideo;
    const int nBefore = Reports();
    std::unique_ptr<XC_SpriteWorkBase> pWork;
    // A refused video still leaves the analysis at S_OK; the refusal shows only as one report,
    // whose text holds the call.
    EXPECT_EQ(Analyze(Case.szAction, &pWork), S_OK) << Case.szAction;
    EXPECT_EQ(pWork, nullptr);
    EXPECT_EQ(m_pGame->m_strVideo, Case.szVideo);
    EXPECT_EQ(Reports() - nBefore, Case.nReports) << m_Log.Text();
  }
  EXPECT_NE(m_Log.Text().find("g_pGame->ShowVideo( stringVideoName.c_str() )"), std::string::npos) << m_Log.Text();
}

TEST_F(GameScriptCommandTest, ShowVideoWithNoPlayerAnswersZero) {
  // The game's own player with videos switched off, as Game.ini has them by default.
  m_pGame.reset();
  // The FrameGame is built after the VideoGame is gone, so the command reaches the real player.
  FrameGame Game;
  EXPECT_EQ(Analyze("Type = ShowVideo\r\nVideoName = Movie\\Open.avi\r\n"), S_OK);
  EXPECT_FALSE(Game.IsPlayingVideo());
  EXPECT_EQ(NewReports(), 0) << m_Log.Text();
}

TEST_F(GameScriptCommandTest, TheMusicFadesItsSecondFactorOverTheWorksTime) {
  const struct {
    const char* szVolume;
    float fStart;
    float fEnd;
  } Cases[] = {
      {"", 1.0f, 0.0f},
      {"    dwVolume = 100\r\n", 0.2f, 1.0f},
      {"    dwVolume = 40\r\n", 1.0f, 0.4f},
  };
  for (const auto& Case : Cases) {
    // Index 1 is the factor being faded; index 0 is set to 0.8 to check that the fade leaves it
    // alone.
    Music()->SetVolume(Case.fStart, 1);
    Music()->SetVolume(0.8f, 0);
    XC_Script* pScript =
        Run(ScriptOf(std::string("    Type = SetAudioVolume\r\n    fWorkTime = 2\r\n") + Case.szVolume), &m_Commands);
    auto* pWork = dynamic_cast<XC_SetAudioVolume*>(pScript->GetSprite()->FindWork("[Act]"));
    ASSERT_NE(pWork, nullptr) << "the work is named after its node";
    EXPECT_EQ(pWork->m_dwVolumeIndex, 1u);
    // Frames of 0.04 s: half the work's time after 25 of them.
    for (int i = 0; i < 25; ++i) m_pGame->Frame(0.04f);
    // 25 frames × 0.04 s = 1 s of the 2 s work, so the factor is midway; for the 100 case, (0.2 +
    // 1.0) / 2 = 0.6.
    EXPECT_NEAR(Music()->GetVolume(1), (Case.fStart + Case.fEnd) / 2.0f, 1e-3f) << Case.szVolume;
    // 30 more frames bring the total to 2.2 s, past the work's end, so the factor reaches its
    // target and the script drops the work.
    for (int i = 0; i < 30; ++i) m_pGame->Frame(0.04f);
    EXPECT_FLOAT_EQ(Music()->GetVolume(1), Case.fEnd) << Case.szVolume;
    EXPECT_FLOAT_EQ(Music()->GetVolume(0), 0.8f) << "the player's own factor is left alone";
    EXPECT_EQ(pScript->GetWorkCount(), 0u);
  }
  EXPECT_EQ(NewReports(), 0) << m_Log.Text();
}

TEST_F(GameScriptCommandTest, WithoutAGameTheMusicFadeBuildsNothingAndTheVideoIsOnlyReported) {
  m_pGame.reset();
  std::unique_ptr<XC_SpriteWorkBase> pWork;
  // With no game the fade fails outright, while ShowVideo still answers S_OK and leaves only the
  // "( g_pGame ) failed" report.
  EXPECT_EQ(Analyze("Type = SetAudioVolume\r\n", &pWork), E_FAIL);
  EXPECT_EQ(pWork, nullptr);
  EXPECT_EQ(Analyze("Type = ShowVideo\r\n", &pWork), S_OK);
  EXPECT_EQ(pWork, nullptr);
  EXPECT_NE(m_Log.Text().find("( g_pGame ) failed"), std::string::npos) << m_Log.Text();
}
