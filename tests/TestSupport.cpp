/*
 * Helpers the test programs share: starting and killing child programs through posix_spawn,
 * temporary folders that remove themselves, whole-file reads and writes that replace the file, and
 * a per-test sample folder whose files are hard links into one copy made per program. The rest
 * builds test inputs: a fixed memory status for the platform layer, Big5 text turned into UTF-16
 * or UTF-8, a polling wait, and generated wave and YUV4MPEG2 content.
 */
#include "tests/TestSupport.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Platform/Win32/Win32Memory.h"
#include "Platform/Win32/Windows.h"

extern char** environ;

namespace TestSupport {

int SpawnWith(const std::vector<std::string>& Arguments, const std::vector<std::string>& Environment,
              const posix_spawn_file_actions_t& Actions, short nFlags) {
  // Argv and Envp only point into the caller's strings, which outlive the call, and each list ends
  // with the null that posix_spawn needs.
  std::vector<char*> Argv;
  for (const std::string& strArgument : Arguments) Argv.push_back(const_cast<char*>(strArgument.c_str()));
  Argv.push_back(nullptr);
  std::vector<char*> Envp;
  for (const std::string& strSetting : Environment) Envp.push_back(const_cast<char*>(strSetting.c_str()));
  Envp.push_back(nullptr);
  posix_spawnattr_t Attributes;
  posix_spawnattr_init(&Attributes);
  sigset_t Default;
  sigemptyset(&Default);
  // With POSIX_SPAWN_SETSIGDEF these three signals go back to their default action in the child,
  // even when this process ignores them.
  for (const int nSignal : {SIGINT, SIGQUIT, SIGTERM}) sigaddset(&Default, nSignal);
  posix_spawnattr_setsigdefault(&Attributes, &Default);
  // Group 0 means the child's own pid, but it takes effect only when nFlags carries
  // POSIX_SPAWN_SETPGROUP.
  posix_spawnattr_setpgroup(&Attributes, 0);
  posix_spawnattr_setflags(&Attributes, nFlags | POSIX_SPAWN_SETSIGDEF);
  pid_t Pid = 0;
  const int nError = posix_spawn(&Pid, Argv[0], &Actions, &Attributes, Argv.data(), Envp.data());
  posix_spawnattr_destroy(&Attributes);
  // Any spawn error becomes 0, so callers test a single value and StopProgram ignores it.
  return nError == 0 ? Pid : 0;
}

int SpawnProgram(const std::vector<std::string>& Arguments, const std::vector<std::string>& Settings,
                 const std::string& strErrorFile) {
  std::vector<std::string> Environment = Settings;
  // The settings come first, so a lookup that takes the first entry for a name sees them ahead of
  // the inherited values.
  for (char** p = environ; *p; ++p) Environment.emplace_back(*p);
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&Actions, 2, strErrorFile.empty() ? "/dev/null" : strErrorFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int nPid = SpawnWith(Arguments, Environment, Actions, 0);
  posix_spawn_file_actions_destroy(&Actions);
  return nPid;
}

void StopProgram(int nPid) {
  // This also skips 0, the failed-spawn result, for which kill would signal this process's whole
  // group.
  if (nPid <= 0) return;
  kill(nPid, SIGKILL);
  // Reaping the killed child leaves no zombie behind once this returns.
  waitpid(nPid, nullptr, 0);
}

TempFolder::TempFolder() {
  std::string strTemplate = (std::filesystem::temp_directory_path() / "gametest-XXXXXX").string();
  if (!mkdtemp(strTemplate.data())) throw std::runtime_error("mkdtemp failed");
  // The trailing '/' lets operator/ and callers join names by plain concatenation.
  m_strPath = strTemplate + "/";
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(m_strPath, ec);
}

std::string ReadFile(const std::string& strPath) {
  std::ifstream in(strPath, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const std::string& strPath, const std::string& strBytes) {
  std::filesystem::create_directories(std::filesystem::path(strPath).parent_path());
  // Removing the file first gives the path a new file, so a hard link made by CopySample is broken
  // rather than written through.
  std::filesystem::remove(strPath);
  std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
  out.write(strBytes.data(), static_cast<std::streamsize>(strBytes.size()));
}

namespace {

bool IsLeftOutOfSample(const std::filesystem::path& Name) {
  std::string strName = Name.string();
  // Names compare without regard to case, so Debug or DEBUG is left out just as debug is.
  std::transform(strName.begin(), strName.end(), strName.begin(), [](unsigned char c) { return std::tolower(c); });
  return strName == "save" || strName == "debug" || strName == "font" || strName == "screenshot";
}

// The program's one copy of the sample, made at its first use and removed at exit.  It lies in the
// temporary folder, on the file system of the tests' own folders, so that they can link to it.
const std::string& SampleCopy() {
  // These are function-local statics: the folder and the copy are made on the first call only, and
  // the folder is removed at program exit.
  static const TempFolder s_Folder;
  static const bool s_bCopied = [] {
    for (const auto& Entry : std::filesystem::directory_iterator(FixturePath("../../sample"))) {
      if (IsLeftOutOfSample(Entry.path().filename())) continue;
      std::filesystem::copy(Entry.path(), s_Folder / Entry.path().filename().string(),
                            std::filesystem::copy_options::recursive);
    }
    return true;
  }();
  (void)s_bCopied;
  return s_Folder.Path();
}

}  // namespace

void CopySample(const std::string& strTarget, const std::string& strSubfolder) {
  // Path() ends in '/', so an empty subfolder names the whole copy.
  const std::filesystem::path Source = SampleCopy() + strSubfolder;
  std::filesystem::create_directories(strTarget);
  for (const auto& Entry : std::filesystem::directory_iterator(Source)) {
    // Directories are recreated and files are hard-linked, so the target shares the copy's
    // contents until WriteFile replaces one of them.
    std::filesystem::copy(Entry.path(), std::filesystem::path(strTarget) / Entry.path().filename(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::create_hard_links);
  }
}

bool FileExists(const std::string& strPath) {
  struct stat st;
  return stat(strPath.c_str(), &st) == 0;
}

std::string FixturePath(const std::string& strName) { return std::string(TEST_FIXTURES_DIR) + "/" + strName; }

namespace {

void PutLittleEndian(std::string& strOut, uint32_t nValue, int nBytes) {
  // Byte i takes bits 8i to 8i+7, so 0x00010203 written as 4 bytes gives 03 02 01 00 whatever the
  // host's byte order.
  for (int i = 0; i < nBytes; ++i) strOut += static_cast<char>((nValue >> (8 * i)) & 0xFF);
}

// The value is clamped to 16..240 before rounding: 235.0 stays 235, -3 becomes 16 and 250 becomes
// 240.
char Limited(double dValue) { return static_cast<char>(static_cast<int>(std::lround(std::clamp(dValue, 16.0, 240.0)))); }

}  // namespace

std::vector<uint16_t> WidePath(const std::string& strBig5) {
  // A Big5 byte or byte pair gives one UTF-16 unit, so one unit per byte plus the terminator fits;
  // -1 converts the closing 0 too.
  std::vector<uint16_t> wide(strBig5.size() + 1);
  MultiByteToWideChar(950, 0, strBig5.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

void FixMemoryStatus() {
  MEMORYSTATUS Status = {};
  Status.dwLength = sizeof(Status);
  Status.dwTotalPhys = Status.dwTotalPageFile = Status.dwTotalVirtual = kFixedTotalMemory;
  Status.dwAvailPhys = Status.dwAvailPageFile = Status.dwAvailVirtual = kFixedAvailableMemory;
  // This is computed in 64 bits: 100 - 4 GiB * 100 / 8 GiB gives a 50 percent load.
  Status.dwMemoryLoad = static_cast<DWORD>(100 - kFixedAvailableMemory * 100 / kFixedTotalMemory);
  Win32MemoryTestHooks::OverrideMemoryStatus(&Status);
}

double CounterSeconds() {
  LARGE_INTEGER Counter;
  LARGE_INTEGER Frequency;
  QueryPerformanceCounter(&Counter);
  QueryPerformanceFrequency(&Frequency);
  return static_cast<double>(Counter.QuadPart) / static_cast<double>(Frequency.QuadPart);
}

bool WaitUntil(const std::function<bool()>& Condition, uint32_t dwMilliseconds) {
  const DWORD dwStart = timeGetTime();
  while (!Condition()) {
    // Unsigned subtraction keeps the elapsed time right across a wrap of timeGetTime, and a
    // condition that already holds returns true before any deadline check.
    if (timeGetTime() - dwStart >= dwMilliseconds) return false;
    Sleep(2);
  }
  return true;
}

std::string Utf8Of(const std::string& strBig5) {
  const std::vector<uint16_t> wide = WidePath(strBig5);
  const LPCWSTR pWide = reinterpret_cast<LPCWSTR>(wide.data());
  // A null buffer asks only for the size, which counts the terminator because the input length is
  // -1.
  const int nBytes = WideCharToMultiByte(CP_UTF8, 0, pWide, -1, nullptr, 0, nullptr, nullptr);
  std::string strUtf8(static_cast<size_t>(nBytes > 0 ? nBytes : 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, pWide, -1, strUtf8.data(), nBytes, nullptr, nullptr);
  strUtf8.resize(std::strlen(strUtf8.c_str()));
  return strUtf8;
}

std::string SquareWave(double dSeconds, int nAmplitude, int nFrequency) {
  const int nFrames = static_cast<int>(dSeconds * nFrequency);
  std::string strData;
  for (int i = 0; i < nFrames; ++i) {
    // The level flips every 50 frames, a period of 100 frames or 441 Hz at 44100, and the int16
    // cast keeps the two's-complement bits of the negative half.
    const int nSample = (i / 50) % 2 == 0 ? nAmplitude : -nAmplitude;
    PutLittleEndian(strData, static_cast<uint16_t>(static_cast<int16_t>(nSample)), 2);
  }
  std::string strWave = "RIFF";
  // The RIFF size counts "WAVE" (4), the fmt chunk with its header (24) and the data header (8),
  // hence 36 plus the samples.
  PutLittleEndian(strWave, 36 + static_cast<uint32_t>(strData.size()), 4);
  strWave += "WAVEfmt ";
  PutLittleEndian(strWave, 16, 4);
  PutLittleEndian(strWave, 1, 2);  // PCM
  PutLittleEndian(strWave, 1, 2);  // mono
  PutLittleEndian(strWave, static_cast<uint32_t>(nFrequency), 4);
  // The byte rate and block align are for one 16-bit channel, at 2 bytes per frame.
  PutLittleEndian(strWave, static_cast<uint32_t>(nFrequency * 2), 4);
  PutLittleEndian(strWave, 2, 2);
  PutLittleEndian(strWave, 16, 2);
  strWave += "data";
  PutLittleEndian(strWave, static_cast<uint32_t>(strData.size()), 4);
  return strWave + strData;
}

std::string Y4mClip(int nWidth, int nHeight, int nFramesPerSecond, const std::vector<uint32_t>& colours) {
  std::ostringstream header;
  header << "YUV4MPEG2 W" << nWidth << " H" << nHeight << " F" << nFramesPerSecond << ":1 Ip A1:1 C420jpeg\n";
  std::string strClip = header.str();
  // Each pixel has one luma byte, and each of the two chroma planes is a quarter of that size,
  // exact only for even sides.
  const size_t nLuma = static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight);
  for (uint32_t dwColour : colours) {
    // BT.601 in the limited range.
    const double r = ((dwColour >> 16) & 0xFF) / 255.0;
    const double g = ((dwColour >> 8) & 0xFF) / 255.0;
    const double b = (dwColour & 0xFF) / 255.0;
    strClip += "FRAME\n";
    // White 0xFFFFFF gives Y = 16 + 65.481 + 128.553 + 24.966 = 235 and Cb = Cr = 128, while black
    // gives 16, 128, 128.
    strClip.append(nLuma, Limited(16 + 65.481 * r + 128.553 * g + 24.966 * b));
    strClip.append(nLuma / 4, Limited(128 - 37.797 * r - 74.203 * g + 112.0 * b));
    strClip.append(nLuma / 4, Limited(128 + 112.0 * r - 93.786 * g - 18.214 * b));
  }
  return strClip;
}

}  // namespace TestSupport
