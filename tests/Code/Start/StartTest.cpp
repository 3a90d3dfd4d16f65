// The built game started as a user starts it, one child process per game folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "tests/Code/GameFixture.h"
#include "tests/TestSupport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr time_t kDeadlineSeconds = 90;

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
XS_Outcome RunGame(const std::string& strFolder, const std::string& strErrorFile) {
  setenv("GAME_FOLDER", strFolder.c_str(), 1);
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&Actions, 2, strErrorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  char szProgram[] = GAME_EXECUTABLE;
  char* Arguments[] = {szProgram, nullptr};
  pid_t Pid = 0;
  const int nSpawn = posix_spawn(&Pid, szProgram, &Actions, nullptr, Arguments, environ);
  posix_spawn_file_actions_destroy(&Actions);
  XS_Outcome Outcome;
  if (nSpawn != 0) return Outcome;
  const std::string strLog = strFolder + "Debug/ErrorMessage.txt";
  const time_t Deadline = time(nullptr) + kDeadlineSeconds;
  int nWait = 0;
  while (waitpid(Pid, &nWait, WNOHANG) == 0) {
    if (fs::exists(strLog) || time(nullptr) > Deadline) {
      Outcome.bRunning = fs::exists(strLog);
      kill(Pid, SIGKILL);
      waitpid(Pid, &nWait, 0);
      break;
    }
    usleep(20000);
  }
  if (!Outcome.bRunning && WIFEXITED(nWait)) Outcome.nStatus = WEXITSTATUS(nWait);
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
  const std::string strLong = std::string(100, 'a') + "/" + std::string(100, 'b') + "/" + std::string(80, 'c') + "/";
  const XS_Case Cases[] = {
      {"an empty folder", "empty/", [](const std::string& s) { fs::remove_all(s); fs::create_directories(s); },
       "\"Game.ini\" is not in the game folder"},
      {"a garbage Game.ini", "garbage/", WriteGarbage, "\"Game.ini\" has no [Sys] section"},
      {"a missing font", "nofont/", [](const std::string& s) { fs::remove(s + "Font/14_14.fon"); },
       "\"Font\\14_14.fon\" is not in the game folder"},
      {"a path over the limit", strLong.c_str(), [](const std::string&) {}, "path is longer than 259 bytes"},
      {"one Chinese character", "\xe4\xb8\xad/", [](const std::string&) {}, nullptr},
      {"three Chinese characters", "\xe4\xb8\xad\xe6\x96\x87\xe5\xad\x97/", [](const std::string&) {}, nullptr},
  };
  TestSupport::TempFolder Base;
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
  unsetenv("GAME_FOLDER");
}

TEST(StartTest, SettingsThatCannotBeSavedAreSaidInOneLineAndTheGamePlaysOn) {
  GameFixture::GameFolder Sample;
  fs::remove_all(Sample / "Debug");
  TestSupport::TempFolder Base;
  // Read as an empty registry, never written: not even root makes a folder in /proc.
  const std::string strRegistry = "/proc/no-such-folder/tactics/registry.txt";
  setenv("GAME_REGISTRY_FILE", strRegistry.c_str(), 1);
  const XS_Outcome Outcome = RunGame(Sample / "", Base / "stderr.txt");
  EXPECT_TRUE(Outcome.bRunning) << Outcome.strError;
  const std::string strLine = "The settings cannot be saved to " + strRegistry + ": ";
  const size_t nAt = Outcome.strError.find(strLine);
  EXPECT_NE(nAt, std::string::npos) << Outcome.strError;
  EXPECT_EQ(Outcome.strError.find("The settings cannot be saved", nAt + 1), std::string::npos) << Outcome.strError;
  unsetenv("GAME_FOLDER");
}
