// Small helpers shared by the test programs.
#pragma once

#include <spawn.h>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace TestSupport {

// The face the sample's fonts are made of (tools/make_fon's own): the tests' fonts are made of it
// too, so that what they read is drawn as a player sees it.
inline constexpr char kGameFontFace[] = "細明體";

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder with a trailing '/'.
  const std::string& Path() const { return m_strPath; }
  std::string operator/(const std::string& strName) const { return m_strPath + strName; }

private:
  std::string m_strPath;
};

// The memory every test program reports, whatever the machine running it has: plenty, so that the
// caches that follow the free memory keep what they keep on a quiet machine and a run does not
// follow what else the machine is doing.  Set for every test; one that makes memory short puts it
// back when done.
inline constexpr uint64_t kFixedTotalMemory = uint64_t{8} << 30;
inline constexpr uint64_t kFixedAvailableMemory = uint64_t{4} << 30;
void FixMemoryStatus();

// Polls the condition until it holds or the deadline passes; threads and timers are waited for
// this way, never by a fixed sleep, since the suite runs on every processor of a busy machine.
bool WaitUntil(const std::function<bool()>& Condition, uint32_t dwMilliseconds = 5000);

// The performance counter in seconds (the clock of the program's timers).
double CounterSeconds();

// Starts Arguments[0] with exactly the given "NAME=value" environment and file actions, meeting
// the stop signals (SIGINT, SIGQUIT, SIGTERM) as a program started from a terminal does, whatever
// this process inherited: a suite started in the background ignores SIGINT.  nFlags adds spawn
// flags (POSIX_SPAWN_SETPGROUP: a process group of its own).  0 when it cannot start.
int SpawnWith(const std::vector<std::string>& Arguments, const std::vector<std::string>& Environment,
              const posix_spawn_file_actions_t& Actions, short nFlags);

// Starts a program with its standard output dropped and its standard error in a file (or dropped
// for ""), in this process's environment with the given "NAME=value" settings before it; 0 when
// it cannot start.  StopProgram kills and reaps it.
int SpawnProgram(const std::vector<std::string>& Arguments, const std::vector<std::string>& Settings,
                 const std::string& strErrorFile = "");
void StopProgram(int nPid);

std::string ReadFile(const std::string& strPath);
// Replaces the file instead of writing into it, so that a file linked from the sample's copy
// (below) is never changed under the other tests.
void WriteFile(const std::string& strPath, const std::string& strBytes);
bool FileExists(const std::string& strPath);
std::string FixturePath(const std::string& strName);

// The sample content's folder (a sub-folder of it when named) laid into a folder of the test's own,
// leaving out what playing it or making its fonts leaves there (save, Debug, Font, screenshots).
// Its files are linked from one copy made for the whole test program: a test costs no copy, and
// the game, which replaces what it writes (the durable write), never changes the shared copy.
void CopySample(const std::string& strTarget, const std::string& strSubfolder = "");

// A Big5 path as the UTF-16 the Windows wide-character calls take, closed by a 0.
std::vector<uint16_t> WidePath(const std::string& strBig5);
// Big5 text as UTF-8, as the debugger output and the window title show it.
std::string Utf8Of(const std::string& strBig5);

// A 16-bit mono PCM wave of a square tone at the given amplitude (by default at the mixer's rate,
// so that no resampling rounds its edges).
std::string SquareWave(double dSeconds, int nAmplitude, int nFrequency = 44100);
// A YUV4MPEG2 clip (4:2:0, limited range) with one flat picture per colour (0xRRGGBB).  Sides are even.
std::string Y4mClip(int nWidth, int nHeight, int nFramesPerSecond, const std::vector<uint32_t>& colours);

}  // namespace TestSupport
