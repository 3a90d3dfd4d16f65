// The set-up's play script without a desktop: the built game on a virtual display, stopped there as
// a user stops it (Ctrl+C in the terminal, or a signal to the script): the game ends as its own stop
// ends it, saving the settings and the global flags, and only then the display.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameProgram/Common/FileWrapper.h"
#include "tests/Code/GameFixture.h"
#include "tests/TestSupport.h"

namespace {

namespace fs = std::filesystem;
constexpr uint32_t kPlayDeadlineMilliseconds = 60000;
const char kPlayScript[] = TEST_FIXTURES_DIR "/../../tools/play-game.sh";

// Settings changed from the defaults (quieter music, the game at twice its normal speed), in the
// settings folder, which the game reads while it has no archive of them: the game holds them while it
// plays, and its shutdown writes them into the archive, read from then on.
const char kChangedSettings[] =
    "bMusicFlag   = 1\r\nfMusicVolume = 0.250000\r\nbSoundFlag   = 1\r\nfSoundVolume = 1.000000\r\n"
    "fGameSpeed   = 0.500000\r\nbPersonStrokeEnable    = 1\r\nbFloorStrokeEnable     = 0\r\n"
    "bShowPersonActionOrder = 1\r\n";

// Starts the play script on the built game in a process group of its own, as a shell starts a command
// in a terminal, in this process's environment without a display and with the settings given; its
// output goes to the folder's "play-output.txt".
int StartScript(const std::string& strFolder, std::vector<std::string> Settings) {
  // The message-bus library keeps to the end of the program what the video library's start on X
  // gave it (the bus is opened, never closed): no leak of the game's.
  TestSupport::WriteFile(strFolder + "leaks.supp", "leak:libdbus-1.so\n");
  const char* szLeakOptions = getenv("LSAN_OPTIONS");
  Settings.push_back(std::string("LSAN_OPTIONS=") + (szLeakOptions ? std::string(szLeakOptions) + ":" : "") +
                     "suppressions=" + strFolder + "leaks.supp");
  std::vector<std::string> Environment = Settings;
  for (char** p = environ; *p; ++p) {
    const std::string strSetting = *p;
    const std::string strName = strSetting.substr(0, strSetting.find('='));
    const bool bSet = std::any_of(Settings.begin(), Settings.end(), [&](const std::string& s) {
      return s.compare(0, strName.size() + 1, strName + "=") == 0;
    });
    if (!bSet && strName != "DISPLAY" && strName != "WAYLAND_DISPLAY" && strName != "SDL_VIDEODRIVER")
      Environment.push_back(strSetting);
  }
  const std::string strOutputFile = strFolder + "play-output.txt";
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_addopen(&Actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&Actions, 1, strOutputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&Actions, 1, 2);
  const int nPid = TestSupport::SpawnWith({kPlayScript, GAME_EXECUTABLE}, Environment, Actions, POSIX_SPAWN_SETPGROUP);
  posix_spawn_file_actions_destroy(&Actions);
  return nPid;
}

// A process's state letter from /proc, or 0 when it is gone.
char StateOf(int nPid) {
  const std::string strStat = TestSupport::ReadFile("/proc/" + std::to_string(nPid) + "/stat");
  const size_t nEnd = strStat.rfind(')');
  return nEnd == std::string::npos || nEnd + 2 >= strStat.size() ? 0 : strStat[nEnd + 2];
}

bool Alive(int nPid) {
  const char cState = StateOf(nPid);
  return cState != 0 && cState != 'Z' && cState != 'X';
}

// Every living process below nPid.
std::vector<int> Descendants(int nPid) {
  std::map<int, int> Parents;
  std::error_code Error;
  for (const auto& Entry : fs::directory_iterator("/proc", Error)) {
    const std::string strName = Entry.path().filename().string();
    if (strName.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string strStat = TestSupport::ReadFile(Entry.path().string() + "/stat");
    const size_t nEnd = strStat.rfind(')');
    int nParent = 0;
    if (nEnd == std::string::npos || std::sscanf(strStat.c_str() + nEnd + 1, " %*c %d", &nParent) != 1) continue;
    Parents[std::stoi(strName)] = nParent;
  }
  std::set<int> Below = {nPid};
  for (bool bGrew = true; bGrew;) {
    bGrew = false;
    for (const auto& [nChild, nParent] : Parents)
      if (Below.count(nParent) && Below.insert(nChild).second) bGrew = true;
  }
  Below.erase(nPid);
  std::vector<int> Living;
  for (const int n : Below)
    if (Alive(n)) Living.push_back(n);
  return Living;
}

// The game among the processes: the one running the built game.
int GameAmong(const std::vector<int>& Processes) {
  std::error_code Error;
  const fs::path Game = fs::canonical(GAME_EXECUTABLE, Error);
  for (const int n : Processes)
    if (fs::read_symlink("/proc/" + std::to_string(n) + "/exe", Error) == Game) return n;
  return 0;
}

// The game has its signal handlers: its window is up, and a stop ends it through its own shutdown.
bool StopsOnSignals(int nPid) {
  const std::string strStatus = TestSupport::ReadFile("/proc/" + std::to_string(nPid) + "/status");
  const size_t nAt = strStatus.find("SigCgt:");
  if (nAt == std::string::npos) return false;
  const unsigned long long Caught = std::stoull(strStatus.substr(nAt + 7), nullptr, 16);
  return (Caught >> (SIGINT - 1) & 1) && (Caught >> (SIGTERM - 1) & 1);
}

// Orphans of the processes the test starts come to the test while it lives, so that it sees every
// process the script started end, whatever became of their parents; those left are killed at the end.
class OrphanReaper {
public:
  OrphanReaper() { prctl(PR_SET_CHILD_SUBREAPER, 1); }
  ~OrphanReaper() {
    for (const int n : Descendants(getpid())) kill(n, SIGKILL);
    while (waitpid(-1, nullptr, 0) > 0) {
    }
    prctl(PR_SET_CHILD_SUBREAPER, 0);
  }
  // Every process below the test has ended, waited for up to the deadline.
  static bool AllEnded() {
    return TestSupport::WaitUntil(
        [] {
          int nReaped = 0;
          while ((nReaped = waitpid(-1, nullptr, WNOHANG)) > 0) {
          }
          return nReaped < 0 && errno == ECHILD;
        },
        kPlayDeadlineMilliseconds);
  }
};

// Waits for the process to end and reaps it; how it ended ("exit 0"), or that it did not in time
// (it is killed then).
std::string Ending(int nPid) {
  int nWait = 0;
  if (!TestSupport::WaitUntil([&] { return waitpid(nPid, &nWait, WNOHANG) == nPid; }, kPlayDeadlineMilliseconds)) {
    TestSupport::StopProgram(nPid);
    return "still running after " + std::to_string(kPlayDeadlineMilliseconds / 1000) + " s";
  }
  return WIFEXITED(nWait) ? "exit " + std::to_string(WEXITSTATUS(nWait))
                          : "killed by signal " + std::to_string(WTERMSIG(nWait));
}

std::string SavedSettings(const std::string& strFolder) {
  if (!fs::exists(strFolder + "Save/system.wrap")) return "<no Save/system.wrap>";
  std::unique_ptr<IFileWrapper> pArchive(Com_OpenFileWrapper((strFolder + "Save\\system").c_str(), 1));
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  if (!pArchive || FAILED(pArchive->GetFileMemory("system.txt", &pBuffer, &dwSize))) return "<no system.txt>";
  const std::string strText(reinterpret_cast<char*>(pBuffer), dwSize);
  delete[] pBuffer;
  return strText;
}

}  // namespace

TEST(PlayScriptTest, AStopOnAVirtualDisplaySavesTheSettingsThenEndsTheDisplayAndTheNextStartIsClean) {
  if (access("/usr/bin/xvfb-run", X_OK) != 0)
    GTEST_SKIP() << "xvfb-run is not installed: the virtual display is not tried";
  struct XS_Stop {
    const char* szName;
    bool bWholeGroup;  // the terminal's Ctrl+C reaches every process of the script's group
    int nSignal;
  };
  const XS_Stop Stops[] = {{"Ctrl+C in the terminal", true, SIGINT}, {"a signal to the script", false, SIGTERM}};
  for (const XS_Stop& Stop : Stops) {
    SCOPED_TRACE(Stop.szName);
    OrphanReaper Reaper;
    GameFixture::GameFolder Folder;
    Folder.UseSampleFonts();
    TestSupport::WriteFile(Folder / "Save/system/system.txt", kChangedSettings);
    const std::string strOutput = Folder / "play-output.txt";
    const int nScript =
        StartScript(Folder / "", {"GAME_FOLDER=" + Folder / "", "GAME_REGISTRY_FILE=" + Folder / "registry.txt"});
    ASSERT_GT(nScript, 0);
    // Stopped once the game plays: its data loaded (the flags' folder made) and its handlers set.
    ASSERT_TRUE(TestSupport::WaitUntil(
        [&] {
          const int nGame = GameAmong(Descendants(nScript));
          return nGame && StopsOnSignals(nGame) && fs::is_directory(Folder / "Save/GlobalFlag");
        },
        kPlayDeadlineMilliseconds))
        << "the game did not start on the virtual display\n"
        << TestSupport::ReadFile(strOutput);
    kill(Stop.bWholeGroup ? -nScript : nScript, Stop.nSignal);
    EXPECT_EQ(Ending(nScript), "exit 0") << "the script did not end as the game did, with its status 0\n"
                                         << TestSupport::ReadFile(strOutput);
    EXPECT_TRUE(OrphanReaper::AllEnded()) << "the game or the virtual display was left running after the script ended";
    EXPECT_EQ(SavedSettings(Folder / ""), kChangedSettings)
        << "the game ended without its shutdown saving the settings\n"
        << Folder.ErrorLog();
    EXPECT_TRUE(fs::exists(Folder / "Save/GlobalFlag.wrap"))
        << "the game ended without its shutdown saving the global flags";

    // The next start reads what was saved and reports nothing: its log holds only the version lines.
    const int nGame =
        TestSupport::SpawnProgram({GAME_EXECUTABLE}, {"GAME_FOLDER=" + Folder / ""}, Folder / "stderr.txt");
    ASSERT_GT(nGame, 0);
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return StopsOnSignals(nGame); }, kPlayDeadlineMilliseconds));
    kill(nGame, SIGINT);
    EXPECT_EQ(Ending(nGame), "exit 0") << TestSupport::ReadFile(Folder / "stderr.txt");
    const std::string strLog = Folder.ErrorLog();
    EXPECT_EQ(strLog.rfind("Version ", 0), 0u) << strLog;
    EXPECT_EQ(std::count(strLog.begin(), strLog.end(), '\n'), 2) << "the next start reported:\n" << strLog;
    EXPECT_EQ(SavedSettings(Folder / ""), kChangedSettings) << "the next start did not keep the settings";
  }
}

// A game that ends by itself (here one that cannot start) ends the script with its status, and the
// display with it.
TEST(PlayScriptTest, AGameThatEndsByItselfEndsTheScriptWithItsStatusAndTheDisplay) {
  if (access("/usr/bin/xvfb-run", X_OK) != 0)
    GTEST_SKIP() << "xvfb-run is not installed: the virtual display is not tried";
  OrphanReaper Reaper;
  TestSupport::TempFolder Empty;
  const std::string strOutput = Empty / "play-output.txt";
  const int nScript = StartScript(Empty.Path(), {"GAME_FOLDER=" + Empty.Path()});
  ASSERT_GT(nScript, 0);
  EXPECT_EQ(Ending(nScript), "exit 1") << TestSupport::ReadFile(strOutput);
  EXPECT_NE(TestSupport::ReadFile(strOutput).find("\"Game.ini\" is not in the game folder"), std::string::npos)
      << TestSupport::ReadFile(strOutput);
  EXPECT_TRUE(OrphanReaper::AllEnded()) << "the virtual display was left running after the game ended";
}
