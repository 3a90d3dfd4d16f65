// The built game started as a user starts it, one child process per game folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/Code/GameFixture.h"
#include "tests/TestSupport.h"

namespace {

namespace fs = std::filesystem;
constexpr uint32_t kDeadlineMilliseconds = 90000;

std::set<std::string> Tree(const std::string& strFolder) {
  std::set<std::string> Paths;
  for (const auto& Entry : fs::recursive_directory_iterator(strFolder)) Paths.insert(Entry.path().string());
  return Paths;
}

struct XS_Outcome {
  bool bRunning = false;  // still running when its log appeared: stopped by the test
  int nStatus = -1;
  std::string strError;
};

// Runs the game on a folder until it ends or its error log appears, which it opens once started.
XS_Outcome RunGame(const std::string& strFolder, const std::string& strErrorFile,
                   const std::vector<std::string>& Settings = {}) {
  std::vector<std::string> All = {"GAME_FOLDER=" + strFolder};
  All.insert(All.end(), Settings.begin(), Settings.end());
  const int nPid = TestSupport::SpawnProgram({GAME_EXECUTABLE}, All, strErrorFile);
  XS_Outcome Outcome;
  if (nPid <= 0) return Outcome;
  const std::string strLog = strFolder + "Debug/ErrorMessage.txt";
  int nWait = 0;
  bool bEnded = false;
  TestSupport::WaitUntil([&] { return fs::exists(strLog) || (bEnded = waitpid(nPid, &nWait, WNOHANG) == nPid); },
                         kDeadlineMilliseconds);
  if (!bEnded) {
    Outcome.bRunning = fs::exists(strLog);
    TestSupport::StopProgram(nPid);
  } else if (WIFEXITED(nWait)) {
    Outcome.nStatus = WEXITSTATUS(nWait);
  }
  Outcome.strError = TestSupport::ReadFile(strErrorFile);
  return Outcome;
}

struct XS_Case {
  const char* szName;
  const char* szFolder;                                // below the test's own folder
  std::function<void(const std::string&)> Spoil;       // what goes wrong in the copy of the sample
  const char* szReason;                                // on standard error; null: the game runs
};

void WriteGarbage(const std::string& strFolder) {
  TestSupport::WriteFile(strFolder + "Game.ini", "\x01\xFF{{ ]]\r\n\x80garbage = = =\r\n[");
}

}  // namespace

TEST(StartTest, AFolderThatCannotStartSaysWhyEndsWithAnErrorAndIsLeftAsItWas) {
  GameFixture::GameFolder Sample;
  fs::remove_all(Sample / "Debug");
  TestSupport::TempFolder Base;
  const std::string strLong = std::string(100, 'a') + "/" + std::string(100, 'b') + "/" + std::string(80, 'c') + "/";
  // A game folder of 250 bytes: Game.ini's path fits the buffers, the static data's does not.
  const std::string strNear = std::string(249 - Base.Path().size(), 'n') + "/";
  const XS_Case Cases[] = {
      {"an empty folder", "empty/", [](const std::string& s) { fs::remove_all(s); fs::create_directories(s); },
       "\"Game.ini\" is not in the game folder"},
      {"a garbage Game.ini", "garbage/", WriteGarbage, "\"Game.ini\" has no [Sys] section"},
      {"a missing font", "nofont/", [](const std::string& s) { fs::remove(s + "Font/14_14.fon"); },
       "\"Font\\14_14.fon\" is not in the game folder"},
      {"a path over the limit", strLong.c_str(), [](const std::string&) {}, "path is longer than 259 bytes"},
      {"a path near the limit", strNear.c_str(), [](const std::string&) {},
       "The path of \"Data\\StaticData\" in the game folder is longer than 259 bytes"},
      {"one Chinese character", "\xe4\xb8\xad/", [](const std::string&) {}, nullptr},
      {"three Chinese characters", "\xe4\xb8\xad\xe6\x96\x87\xe5\xad\x97/", [](const std::string&) {}, nullptr},
  };
  for (const XS_Case& Case : Cases) {
    SCOPED_TRACE(Case.szName);
    const std::string strFolder = Base / Case.szFolder;
    fs::create_directories(strFolder);
    fs::copy(Sample / "", strFolder, fs::copy_options::recursive);
    Case.Spoil(strFolder);
    const std::set<std::string> Before = Tree(strFolder);
    const XS_Outcome Outcome = RunGame(strFolder, Base / "stderr.txt");
    if (!Case.szReason) {
      EXPECT_TRUE(Outcome.bRunning) << Outcome.strError;
      EXPECT_EQ(Outcome.strError.find("Start-up failed"), std::string::npos) << Outcome.strError;
      continue;
    }
    EXPECT_FALSE(Outcome.bRunning);
    EXPECT_NE(Outcome.nStatus, 0);
    EXPECT_NE(Outcome.strError.find(Case.szReason), std::string::npos) << Outcome.strError;
    EXPECT_EQ(Tree(strFolder), Before) << "nothing made in a folder that failed to start";
  }
}

TEST(StartTest, SettingsThatCannotBeSavedAreSaidInOneLineAndTheGamePlaysOn) {
  GameFixture::GameFolder Sample;
  fs::remove_all(Sample / "Debug");
  TestSupport::TempFolder Base;
  // Read as an empty registry, never written: not even root makes a folder in /proc.
  const std::string strRegistry = "/proc/no-such-folder/tactics/registry.txt";
  const XS_Outcome Outcome = RunGame(Sample / "", Base / "stderr.txt", {"GAME_REGISTRY_FILE=" + strRegistry});
  EXPECT_TRUE(Outcome.bRunning) << Outcome.strError;
  const std::string strLine = "The settings cannot be saved to " + strRegistry + ": ";
  const size_t nAt = Outcome.strError.find(strLine);
  EXPECT_NE(nAt, std::string::npos) << Outcome.strError;
  EXPECT_EQ(Outcome.strError.find("The settings cannot be saved", nAt + 1), std::string::npos) << Outcome.strError;
}

namespace {

// The settings file the README tells a user to write to play in a window: its indented lines from
// the key's name on.
std::string ReadmeWindowedSettings() {
  const std::string strReadme = TestSupport::ReadFile(TEST_FIXTURES_DIR "/../../README.md");
  const std::string strIndent = "      ";
  size_t nAt = strReadme.find(strIndent + "[Vorl6]\n");
  std::string strFile;
  while (nAt != std::string::npos && strReadme.compare(nAt, strIndent.size(), strIndent) == 0) {
    const size_t nEnd = strReadme.find('\n', nAt);
    strFile += strReadme.substr(nAt + strIndent.size(), nEnd - nAt - strIndent.size()) + "\n";
    nAt = nEnd == std::string::npos ? nEnd : nEnd + 1;
  }
  return strFile;
}

}  // namespace

TEST(StartTest, TheReadmesWindowedSettingsStartWithOnlyTheVersionLinesLogged) {
  const std::string strSettings = ReadmeWindowedSettings();
  ASSERT_NE(strSettings.find("\"IsFullscreen\"=dword:00000000"), std::string::npos) << strSettings;
  GameFixture::GameFolder Sample;
  const std::string strRegistry = Sample / "readme-registry.txt";
  TestSupport::WriteFile(strRegistry, strSettings);
  const int nPid = TestSupport::SpawnProgram({GAME_EXECUTABLE}, {"GAME_FOLDER=" + Sample / "",
                                                                 "GAME_REGISTRY_FILE=" + strRegistry},
                                             Sample / "stderr.txt");
  ASSERT_GT(nPid, 0);
  // The file holds every value: they are read, nothing is reported and the version lines are
  // the whole log.
  const std::string strLogFile = Sample / "Debug/ErrorMessage.txt";
  const bool bStarted = TestSupport::WaitUntil(
      [&] {
        return TestSupport::ReadFile(strLogFile).find("\nEngine ") != std::string::npos;
      },
      kDeadlineMilliseconds);
  TestSupport::StopProgram(nPid);
  ASSERT_TRUE(bStarted) << TestSupport::ReadFile(Sample / "stderr.txt");
  const std::string strLog = TestSupport::ReadFile(strLogFile);
  EXPECT_EQ(strLog.rfind("Version ", 0), 0u) << strLog;
  EXPECT_EQ(std::count(strLog.begin(), strLog.end(), '\n'), 2) << strLog;
}
