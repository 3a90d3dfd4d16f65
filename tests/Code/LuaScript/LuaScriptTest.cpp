/*
 * Checks XC_LuaScript. It runs queued chunks and files with ExecuteStack, finds script files under
 * StaticData/Script through g_pStaticDataFileWrapper whatever their case, and lets dofile and
 * loadfile fall back to the working folder without leaving it. It refuses precompiled chunks and
 * keeps globals across Finish and a second Initiate. It shares the five global flag sets with
 * every state and restores g_pActiveScriptObj after nested runs. The fixture clears those flag
 * sets, points the static-data wrapper at a temporary folder, and adds three C functions to the
 * script: Queue, RunOnOther and FinishActive.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>

#include "Code/LuaScript/XC_LuaScript.h"
#include "Code/LuaScript/XC_LuaType.h"
#include "Code/LuaScript/XC_ScriptFlagManager.h"
#include "GameProgram/Common/FileWrapper.h"
#include "tests/Code/LuaScript/LuaGlobalText.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

namespace {

// Scripts may queue more work on the script object that runs them through this function.
int QueueOnActive(lua_State* L) {
  // g_pActiveScriptObj is set only while some script runs, so these functions are meant to be
  // called from inside a chunk.
  g_pActiveScriptObj->AddStringToStack(lua_tostring(L, 1));
  return 0;
}

// Runs a statement on another script object from inside a chunk.
XC_LuaScript* g_pOtherScript = nullptr;
// g_pOtherScript must be set by the calling test before the chunk runs.
int RunOnOther(lua_State* L) {
  lua_pushboolean(L, g_pOtherScript->LoadString(lua_tostring(L, 1)) == S_OK);
  return 1;
}

// Finish called on the running object from inside its own queue walk.
int FinishActive(lua_State* L) {
  // During ExecuteStack's walk Finish is refused, so this yields false there.
  lua_pushboolean(L, g_pActiveScriptObj->Finish() == S_OK);
  return 1;
}

class Counted : public XC_LuaType {
public:
  explicit Counted(int* pDeleted) : m_pDeleted(pDeleted) {}
  ~Counted() override { ++*m_pDeleted; }

private:
  int* m_pDeleted;
};

class LuaScriptTest : public testing::Test {
protected:
  // The flag sets belong to g_pScriptFlagManager and are seen by every state, so values left by
  // earlier tests would show up without this clearing.
  LuaScriptTest() {
    for (XS_FlagSet* pSet : {g_pScriptFlagManager->GetPlayerFlag(), g_pScriptFlagManager->GetGameFlag(),
                             g_pScriptFlagManager->GetMissionFlag(), g_pScriptFlagManager->GetBattleFlag(),
                             g_pScriptFlagManager->GetGlobalFlag()}) {
      pSet->Clear();
    }
    m_pStaticData.reset(Com_CreateDirectoryWrapper((m_Folder / "StaticData").c_str()));
    g_pStaticDataFileWrapper = m_pStaticData.get();
    m_pScript = std::make_unique<XC_LuaScript>();
    m_pScript->Initiate();
    m_pScript->GetLuaState()->PushFunction("Queue", QueueOnActive);
    m_pScript->GetLuaState()->PushFunction("RunOnOther", RunOnOther);
    m_pScript->GetLuaState()->PushFunction("FinishActive", FinishActive);
  }
  // The script goes first, then the wrapper pointer is cleared. m_pStaticData and m_Folder are
  // destroyed after this body, and m_Log last, so reports made during destruction are still
  // captured.
  ~LuaScriptTest() override {
    m_pScript.reset();
    g_pStaticDataFileWrapper = nullptr;
  }

  void WriteScript(const std::string& strPath, const std::string& strText) {
    TestSupport::WriteFile(m_Folder / ("StaticData/" + strPath), strText);
  }

  std::string Global(const char* szName) { return LuaGlobalText(m_pScript->GetLuaState()->GetState(), szName); }

  // Where the part appears in the log; npos when it does not.
  size_t LogPosition(const std::string& strPart) { return m_Log.Text().find(strPart); }

  bool Logged(const std::string& strPart) const { return m_Log.Text().find(strPart) != std::string::npos; }

  TestSupport::ReportLog m_Log;
  TestSupport::TempFolder m_Folder;
  std::unique_ptr<IFileWrapper> m_pStaticData;
  std::unique_ptr<XC_LuaScript> m_pScript;
};

// "lib/first.txt" finds "Script/Lib/First.TXT". The bad chunk is reported three times in order
// (alert, LoadString, queue walk), the walk still runs 'C', and ExecuteStack still gives S_OK.
TEST_F(LuaScriptTest, AQueueRunsEveryEntryAndReportsTheBadOneThreeTimes) {
  WriteScript("Script/Lib/First.TXT", "order = 'A'");
  m_pScript->AddFileToStack("lib/first.txt");
  m_pScript->AddStringToStack("x = = 1");
  m_pScript->AddStringToStack("order = order .. 'C'");
  EXPECT_EQ(m_pScript->ExecuteStack(), S_OK);
  EXPECT_EQ(Global("order"), "AC");

  const size_t nAlert = LogPosition("LuaScript Error\r\nLoadString \"x = = 1\"\r\nErrMsg = [string \"LuaWrap\"]:1:");
  const size_t nLoadString = LogPosition("XC_LuaScript::LoadString( x = = 1 )");
  const size_t nQueue = LogPosition("( LoadStringA( pScript->strScript.c_str() ) ) failed , hr = 80004005");
  ASSERT_NE(nAlert, std::string::npos) << m_Log.Text();
  ASSERT_NE(nLoadString, std::string::npos) << m_Log.Text();
  ASSERT_NE(nQueue, std::string::npos) << m_Log.Text();
  EXPECT_LT(nAlert, nLoadString);
  EXPECT_LT(nLoadString, nQueue);

  // The walk emptied the queue, so a second call runs nothing and order stays "AC".
  EXPECT_EQ(m_pScript->ExecuteStack(), S_OK);
  EXPECT_EQ(Global("order"), "AC");
}

// Calling with an empty queue succeeds. An entry queued by the first chunk runs in the same call,
// after the entry already waiting, giving "abc".
TEST_F(LuaScriptTest, WorkQueuedDuringTheWalkRunsInTheSameCallAfterTheRest) {
  EXPECT_EQ(m_pScript->ExecuteStack(), S_OK);
  m_pScript->AddStringToStack("order = 'a' Queue(\"order = order .. 'c'\")");
  m_pScript->AddStringToStack("order = order .. 'b'");
  EXPECT_EQ(m_pScript->ExecuteStack(), S_OK);
  EXPECT_EQ(Global("order"), "abc");
}

TEST_F(LuaScriptTest, ScriptFilesAreFoundWhateverTheCaseOfTheirNames) {
  WriteScript("SCRIPT/Mission/MISSION0001.txt", "mission = 1");
  EXPECT_EQ(m_pScript->LoadFile("Mission/Mission0001.txt"), S_OK);
  // A leading backslash and a doubled one still find the file, and GetRunDescription keeps the
  // name exactly as given.
  EXPECT_EQ(m_pScript->LoadFile("\\Mission\\\\mission0001.TXT"), S_OK);
  EXPECT_EQ(Global("mission"), "1");
  EXPECT_EQ(m_pScript->GetRunDescription(), "ScriptName = \\Mission\\\\mission0001.TXT");
}

// A missing file gives E_FAIL. A runtime error keeps the assignments made before it (set = 1), and
// without a static-data wrapper even an existing file fails.
TEST_F(LuaScriptTest, AMissingOrFailingFileIsReported) {
  EXPECT_EQ(m_pScript->LoadFile("nothere.txt"), E_FAIL);
  EXPECT_TRUE(Logged("XC_LuaScript::LoadFile( nothere.txt ) Error")) << m_Log.Text();
  WriteScript("script/broken.txt", "set = 1 error('broken on purpose')");
  EXPECT_EQ(m_pScript->LoadFile("broken.txt"), E_FAIL);
  EXPECT_EQ(Global("set"), "1");
  EXPECT_TRUE(Logged("LuaScript Error\r\nScriptName = broken.txt\r\nErrMsg = ")) << m_Log.Text();
  EXPECT_TRUE(Logged("broken on purpose"));
  EXPECT_TRUE(Logged("XC_LuaScript::LoadFile( broken.txt ) Error"));
  g_pStaticDataFileWrapper = nullptr;
  WriteScript("script/fine.txt", "x = 1");
  EXPECT_EQ(m_pScript->LoadFile("fine.txt"), E_FAIL);
}

// dofile returns all four results including the nil, so select sees 4. Each call runs the file
// again (loaded = 2), and the run description stays the outer LoadString.
TEST_F(LuaScriptTest, DofileRunsInsideTheChunkAndReturnsEveryResult) {
  WriteScript("script/lib.txt", "loaded = (loaded or 0) + 1 return 1, 'two', nil, 4");
  ASSERT_EQ(m_pScript->LoadString("local a, b, c, d = dofile('LIB.txt') n = select('#', dofile('lib.txt'))"
                                  " got = a .. b .. tostring(c) .. d"),
            S_OK);
  EXPECT_EQ(Global("got"), "1twonil4");
  EXPECT_EQ(Global("n"), "4");
  EXPECT_EQ(Global("loaded"), "2");
  EXPECT_EQ(m_pScript->GetRunDescription().find("LoadString \"local a"), 0u);
}

TEST_F(LuaScriptTest, DofileErrorsNameTheFileAndStopTheCallingChunk) {
  WriteScript("script/bad.txt", "\nerror('bad inside')");
  WriteScript("script/syntax.txt", "x = = 2");
  EXPECT_EQ(m_pScript->LoadString("dofile('bad.txt') after = 1"), E_FAIL);
  EXPECT_EQ(Global("after"), "nil");
  EXPECT_TRUE(Logged("[string \"bad.txt\"]:2: bad inside")) << m_Log.Text();
  EXPECT_EQ(m_pScript->LoadString("dofile('syntax.txt')"), E_FAIL);
  EXPECT_TRUE(Logged("[string \"syntax.txt\"]:1:")) << m_Log.Text();
  EXPECT_EQ(m_pScript->LoadString("dofile()"), E_FAIL);
}

// The working folder "Content" with Raw.txt in it and outside.txt beside it, for one test.
class ContentFolder {
public:
  // getcwd saves the current folder so the destructor can go back; it goes back only when both
  // calls succeeded.
  explicit ContentFolder(const TestSupport::TempFolder& Folder) {
    TestSupport::WriteFile(Folder / "Content/Raw.txt", "return 'raw'");
    TestSupport::WriteFile(Folder / "outside.txt", "return 'escaped'");
    m_bEntered = getcwd(m_szPrevious, sizeof(m_szPrevious)) != nullptr && chdir((Folder / "Content").c_str()) == 0;
  }
  ~ContentFolder() {
    if (m_bEntered) {
      EXPECT_EQ(chdir(m_szPrevious), 0);
    }
  }
  bool Entered() const { return m_bEntered; }

private:
  char m_szPrevious[4096] = {};
  bool m_bEntered = false;
};

// raw.txt is not under Script, so it is logged as missing and then read from the working folder.
// Relative escapes with slash or backslash, an absolute path and a drive path all fail the chunk
// and leave "escaped" unset.
TEST_F(LuaScriptTest, DofileFallsBackToTheWorkingFolderOnly) {
  const ContentFolder Content(m_Folder);
  ASSERT_TRUE(Content.Entered());

  EXPECT_EQ(m_pScript->LoadString("raw = dofile('raw.txt')"), S_OK);
  EXPECT_EQ(Global("raw"), "raw");
  EXPECT_TRUE(Logged("Script dofile( raw.txt ) Error , No such File"));
  const std::string strOutside = m_Folder / "outside.txt";
  for (const std::string& strName : {std::string("../outside.txt"), std::string("..\\outside.txt"),
                                     std::string("a/../../outside.txt"), strOutside, std::string("C:\\outside.txt")}) {
    EXPECT_EQ(m_pScript->LoadString(("escaped = dofile([[" + strName + "]])").c_str()), E_FAIL) << strName;
    EXPECT_EQ(Global("escaped"), "nil") << strName;
  }
  EXPECT_TRUE(Logged("outside the content folder"));
  EXPECT_EQ(m_pScript->LoadString("dofile('nowhere.txt')"), E_FAIL);
  EXPECT_TRUE(Logged("cannot open nowhere.txt")) << m_Log.Text();
}

// loadfile searches like dofile but reports a refused or missing file as nil plus a message
// instead of failing the chunk. Called with no argument, it does fail the chunk.
TEST_F(LuaScriptTest, LoadfileFindsFilesAsDofileDoesAndIsConfinedAlike) {
  WriteScript("script/lib.txt", "return 'lib'");
  const ContentFolder Content(m_Folder);
  ASSERT_TRUE(Content.Entered());

  EXPECT_EQ(m_pScript->LoadString("lib = loadfile('LIB.txt')() raw = loadfile('raw.txt')()"), S_OK);
  EXPECT_EQ(Global("lib"), "lib");
  EXPECT_EQ(Global("raw"), "raw");
  EXPECT_TRUE(Logged("Script loadfile( raw.txt ) Error , No such File"));
  const std::string strOutside = m_Folder / "outside.txt";
  for (const std::string& strName : {std::string("../outside.txt"), std::string("a/../../outside.txt"), strOutside}) {
    EXPECT_EQ(m_pScript->LoadString(("f, message = loadfile([[" + strName + "]])").c_str()), S_OK) << strName;
    EXPECT_EQ(Global("f"), "nil") << strName;
    EXPECT_NE(Global("message").find("outside the content folder"), std::string::npos) << Global("message");
  }
  EXPECT_TRUE(Logged("Script loadfile( ../outside.txt ) refused , outside the content folder"));
  EXPECT_EQ(m_pScript->LoadString("f, message = loadfile('nowhere.txt')"), S_OK);
  EXPECT_EQ(Global("message"), "cannot open nowhere.txt");
  EXPECT_EQ(m_pScript->LoadString("loadfile()"), E_FAIL);
}

// string.dump gives the binary form of a chunk. Written as a script file or passed as text, it is
// refused by loadfile, dofile, LoadFile and LoadString alike, so "ran" is never set.
TEST_F(LuaScriptTest, PrecompiledScriptFilesAreRefused) {
  lua_State* L = m_pScript->GetLuaState()->GetState();
  ASSERT_EQ(m_pScript->LoadString("code = string.dump(loadstring('ran = 1'))"), S_OK);
  lua_getglobal(L, "code");
  size_t nSize = 0;
  const char* pCode = lua_tolstring(L, -1, &nSize);
  const std::string strCode(pCode, nSize);
  lua_pop(L, 1);
  WriteScript("script/compiled.txt", strCode);

  EXPECT_EQ(m_pScript->LoadString("f, message = loadfile('compiled.txt')"), S_OK);
  EXPECT_EQ(Global("f"), "nil");
  EXPECT_NE(Global("message").find("precompiled"), std::string::npos) << Global("message");
  EXPECT_EQ(m_pScript->LoadString("dofile('compiled.txt')"), E_FAIL);
  EXPECT_EQ(m_pScript->LoadFile("compiled.txt"), E_FAIL);
  EXPECT_EQ(m_pScript->LoadString(strCode.c_str()), E_FAIL);
  EXPECT_EQ(Global("ran"), "nil");
  EXPECT_TRUE(Logged("precompiled chunks are not loaded")) << m_Log.Text();
}

// Finish drops the queued "dropped" entry, while globals and flags survive it and a later
// Initiate. seen = 5 + 3 + define.Team_Enemy2 = 262152, so Team_Enemy2 is 262144.
TEST_F(LuaScriptTest, GlobalsStayAfterFinishAndASecondInitiate) {
  ASSERT_EQ(m_pScript->LoadString("kept = 5 GameFlag[1] = 3"), S_OK);
  m_pScript->AddStringToStack("dropped = 1");
  EXPECT_EQ(m_pScript->Finish(), S_OK);
  EXPECT_EQ(m_pScript->ExecuteStack(), S_OK);
  EXPECT_EQ(Global("dropped"), "nil");
  EXPECT_EQ(m_pScript->Initiate(), S_OK);
  ASSERT_EQ(m_pScript->LoadString("seen = kept + GameFlag[1] + define.Team_Enemy2"), S_OK);
  EXPECT_EQ(Global("seen"), "262152");
  EXPECT_EQ(Global("LuaType"), "table");
  EXPECT_EQ(Global("Flag"), "table");
}

// The refused Finish doesn't stop the walk; the next entry still sets "after".
TEST_F(LuaScriptTest, FinishIsRefusedInsideTheQueueWalk) {
  m_pScript->AddStringToStack("finished = FinishActive()");
  m_pScript->AddStringToStack("after = 1");
  EXPECT_EQ(m_pScript->ExecuteStack(), S_OK);
  EXPECT_EQ(Global("finished"), "false");
  EXPECT_EQ(Global("after"), "1");
}

// One state's flag writes (2 + 3 + 4 + 5 + 6 = 20) are visible to the other. Clearing a set
// through the manager shows in the state too, since reading flag 3 then gives 0.
TEST_F(LuaScriptTest, EveryStateSeesTheSameFlagSetsAndDefines) {
  XC_LuaScript Other;
  Other.Initiate();
  ASSERT_EQ(m_pScript->LoadString("PlayerFlag[1] = 2 GameFlag[2] = 3 MissionFlag[3] = 4 BattleFlag[4] = 5"
                                  " GlobalFlag[5] = 6"),
            S_OK);
  ASSERT_EQ(Other.LoadString("assert(PlayerFlag[1] + GameFlag[2] + MissionFlag[3] + BattleFlag[4] + GlobalFlag[5]"
                             " == 20 and define.Team_Player == 65536 and define.Team_Static == 0)"),
            S_OK);
  EXPECT_EQ(g_pScriptFlagManager->GetMissionFlag()->GetIndex(3), 4);
  g_pScriptFlagManager->GetMissionFlag()->Clear();
  ASSERT_EQ(m_pScript->LoadString("m = MissionFlag[3]"), S_OK);
  EXPECT_EQ(Global("m"), "0");
}

// After the nested run on Other returns, the outer chunk's error is still logged under the outer
// script's description. g_pActiveScriptObj is null once the outer run ends.
TEST_F(LuaScriptTest, NestedRunsGiveTheOuterObjectBack) {
  XC_LuaScript Other;
  Other.Initiate();
  g_pOtherScript = &Other;
  ASSERT_EQ(m_pScript->LoadString("ok = RunOnOther('y = 1') error('after the nested run')"), E_FAIL);
  EXPECT_EQ(Global("ok"), "true");
  EXPECT_TRUE(Logged("LuaScript Error\r\nLoadString \"ok = RunOnOther")) << m_Log.Text();
  EXPECT_EQ(g_pActiveScriptObj, nullptr);
  g_pOtherScript = nullptr;
}

// _ALERT called with no script running logs the missing active object and then each argument with
// an empty description.
TEST_F(LuaScriptTest, AlertWithoutAnActiveObjectStillReports) {
  lua_State* L = m_pScript->GetLuaState()->GetState();
  lua_getglobal(L, "_ALERT");
  lua_pushstring(L, "first");
  lua_pushnumber(L, 2);
  ASSERT_EQ(lua_pcall(L, 2, 0, 0), 0);
  EXPECT_TRUE(Logged("( g_pActiveScriptObj ) failed"));
  EXPECT_TRUE(Logged("LuaScript Error\r\n\r\nErrMsg = first"));
  EXPECT_TRUE(Logged("LuaScript Error\r\n\r\nErrMsg = 2"));
}

// Each bad call fails its chunk with E_FAIL and is logged rather than ending the program. The
// object deleted by the explicit __gc is not deleted again when the script is destroyed.
TEST_F(LuaScriptTest, BadCallsOnGameObjectsAreReportedNotFatal) {
  int nDeleted = 0;
  EXPECT_EQ(m_pScript->SetGlobal("obj", new Counted(&nDeleted)), S_OK);
  const struct {
    const char* szChunk;
    const char* szMessage;
  } Cases[] = {
      {"obj:SetString('a')", "assert fail: method `SetString' (Request 3 param)"},
      {"obj.GetLong(nil, 'nLevel')", "(Invalid object)"},
      {"obj.Missing()", "attempt to call field 'Missing'"},
      {"obj:__gc() obj:GetLong('x')", "(Invalid object)"},
  };
  for (const auto& Case : Cases) {
    EXPECT_EQ(m_pScript->LoadString(Case.szChunk), E_FAIL) << Case.szChunk;
    EXPECT_TRUE(Logged(Case.szMessage)) << Case.szChunk << "\n" << m_Log.Text();
  }
  EXPECT_EQ(nDeleted, 1);
  m_pScript.reset();
  EXPECT_EQ(nDeleted, 1);
}

TEST_F(LuaScriptTest, DestroyingTheScriptDeletesTheObjectsItOwns) {
  int nDeleted = 0;
  m_pScript->SetGlobal("a", new Counted(&nDeleted));
  m_pScript->SetGlobal("b", new Counted(&nDeleted));
  // A null name is refused, and the object passed with it is deleted at once (count 1).
  EXPECT_EQ(m_pScript->SetGlobal(nullptr, new Counted(&nDeleted)), E_FAIL);
  EXPECT_EQ(nDeleted, 1);
  m_pScript->AddStringToStack("never run");
  // Destroying the script deletes the two objects it holds (count 3).
  m_pScript.reset();
  EXPECT_EQ(nDeleted, 3);
}

}  // namespace
