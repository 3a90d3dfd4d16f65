/*
 * Checks the Windows file, run-time and text calls the layer provides on a case-sensitive file
 * system. Backslash paths resolve component by component: an exact name wins, otherwise a
 * case-insensitive match is used. Files are set up under a TempFolder through TestSupport and then
 * reached only through the Windows calls. The tests also check error codes, OPEN_ALWAYS reporting,
 * refusal to open folders, wildcard search, system error texts, the rand sequence and Big5
 * conversion.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "Platform/CodePage/Big5Text.h"
#include "Platform/Win32/Windows.h"
#include "tests/TestSupport.h"

using TestSupport::TempFolder;

namespace {

// Joins the folder's path with a Windows-style relative path, leaving the separators for the layer
// to translate.
std::string WinPath(const TempFolder& folder, const std::string& strRest) { return folder.Path() + strRest; }

}  // namespace

TEST(PlatformFile, PathsMatchCaseInsensitivelyPerComponent) {
  TempFolder folder;
  TestSupport::WriteFile(folder / "Data/Font/Hero.BMP", "abc");
  // Every component differs in case from the file on disk, and the separator after FONT is
  // doubled, yet the open must succeed.
  HANDLE h = CreateFileA(WinPath(folder, "data\\FONT//hero.bmp").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  char buffer[8] = {};
  DWORD dwRead = 0;
  EXPECT_TRUE(ReadFile(h, buffer, sizeof(buffer), &dwRead, nullptr));
  EXPECT_EQ(dwRead, 3u);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(GetFileSize(h, nullptr), 3u);
  EXPECT_TRUE(CloseHandle(h));
}

// Read back through CreateFileA; "" when it does not open.
std::string ReadWhole(const std::string& strPath) {
  // Reads at most 15 bytes, enough for these files. A path that does not open gives the empty
  // string, which the missing-folder case expects.
  HANDLE h = CreateFileA(strPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::string();
  char buffer[16] = {};
  DWORD dwRead = 0;
  ReadFile(h, buffer, sizeof(buffer) - 1, &dwRead, nullptr);
  CloseHandle(h);
  return std::string(buffer, dwRead);
}

TEST(PlatformFile, ThePathAsWrittenWinsAndAnyOneComponentMayDifferInCase) {
  TempFolder folder;
  TestSupport::WriteFile(folder / "Save/01/Save.wrap", "upper");
  TestSupport::WriteFile(folder / "save/01/save.wrap", "lower");
  TestSupport::WriteFile(folder / "Data/Font/Hero.BMP", "hero");
  // Save and save both exist, so the exact spelling chooses between them. Save\01\save.wrap has no
  // exact match in Save\01, so the case-insensitive match finds Save.wrap and reads "upper". A
  // missing component, Fonts, opens nothing.
  const std::pair<const char*, const char*> Cases[] = {
      {"Save\\01\\Save.wrap", "upper"},  {"save\\01\\save.wrap", "lower"},  {"Data\\Font\\hero.bmp", "hero"},
      {"data\\Font\\Hero.BMP", "hero"},  {"Data\\FONT\\Hero.BMP", "hero"},  {"DATA\\font\\HERO.bmp", "hero"},
      {"Save\\01\\save.wrap", "upper"},  {"save\\01\\Save.wrap", "lower"},  {"Data\\Fonts\\Hero.BMP", ""},
  };
  for (const auto& [szPath, szText] : Cases) EXPECT_EQ(ReadWhole(WinPath(folder, szPath)), szText) << szPath;
}

TEST(PlatformFile, CreatingUsesAnExistingFolderOfAnotherCase) {
  TempFolder folder;
  ASSERT_TRUE(CreateDirectoryA(WinPath(folder, "Save").c_str(), nullptr));
  // The parent resolves to the existing Save despite the lower case, so 01 is created inside it;
  // SAVE then counts as already existing.
  ASSERT_TRUE(CreateDirectoryA(WinPath(folder, "save\\01").c_str(), nullptr));
  EXPECT_TRUE(TestSupport::FileExists(folder / "Save/01"));
  EXPECT_FALSE(CreateDirectoryA(WinPath(folder, "SAVE").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
}

TEST(PlatformFile, MissingFileAndMissingPathAreTold) {
  TempFolder folder;
  EXPECT_EQ(CreateFileA(WinPath(folder, "none.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(CreateDirectoryA(WinPath(folder, "a\\b").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST(PlatformFile, OpenAlwaysTellsWhetherTheFileExisted) {
  TempFolder folder;
  const std::string strPath = WinPath(folder, "f.bin");
  // The first OPEN_ALWAYS creates the file and sets the last error to ERROR_SUCCESS. The second
  // opens the existing file and reports ERROR_ALREADY_EXISTS.
  HANDLE h = CreateFileA(strPath.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  CloseHandle(h);
  h = CreateFileA(strPath.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  CloseHandle(h);
}

TEST(PlatformFile, AFolderNeverOpensAsAFile) {
  TempFolder folder;
  ASSERT_TRUE(CreateDirectoryA(WinPath(folder, "Save").c_str(), nullptr));
  const std::pair<DWORD, DWORD> Cases[] = {{GENERIC_READ, OPEN_EXISTING},     {GENERIC_READ, OPEN_ALWAYS},
                                           {GENERIC_WRITE, OPEN_EXISTING},    {GENERIC_WRITE, CREATE_ALWAYS},
                                           {GENERIC_READ | GENERIC_WRITE, CREATE_NEW}};
  // Every access and disposition pair, CREATE_ALWAYS and CREATE_NEW included, is refused with
  // ERROR_ACCESS_DENIED, and the folder is still there afterwards.
  for (const auto& [dwAccess, dwDisposition] : Cases) {
    SCOPED_TRACE(testing::Message() << "access " << dwAccess << ", disposition " << dwDisposition);
    EXPECT_EQ(CreateFileA(WinPath(folder, "SAVE").c_str(), dwAccess, 0, nullptr, dwDisposition, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  }
  EXPECT_TRUE(TestSupport::FileExists(folder / "Save"));
}

TEST(PlatformFile, FindFilesByPattern) {
  TempFolder folder;
  TestSupport::WriteFile(folder / "Anim/a.ANT", "1");
  TestSupport::WriteFile(folder / "Anim/b.ant", "22");
  TestSupport::WriteFile(folder / "Anim/c.txt", "3");
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA(WinPath(folder, "anim\\*.ant").c_str(), &data);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // Starts at 1 for the entry FindFirstFileA already returned; the pattern matches a.ANT and b.ant
  // in either case, but not c.txt.
  int nFound = 1;
  while (FindNextFileA(h, &data)) ++nFound;
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  EXPECT_EQ(nFound, 2);
  FindClose(h);
  // A pattern that matches nothing fails at FindFirstFileA itself.
  EXPECT_EQ(FindFirstFileA(WinPath(folder, "anim\\*.x").c_str(), &data), INVALID_HANDLE_VALUE);
}

TEST(PlatformFile, ErrorTextsComeFromTheSystemTable) {
  char* pText = nullptr;
  const DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                     FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, ERROR_FILE_NOT_FOUND, 0x400, reinterpret_cast<LPSTR>(&pText), 0, nullptr);
  ASSERT_GT(n, 0u);
  EXPECT_STREQ(pText, "The system cannot find the file specified.\r\n");
  LocalFree(pText);
}

TEST(PlatformRunTime, RandFollowsTheWindowsSequence) {
  // After srand(1), rand() yields 41, 18467 and 6334 in turn, and reseeding restarts the sequence.
  srand(1);
  EXPECT_EQ(rand(), 41);
  EXPECT_EQ(rand(), 18467);
  EXPECT_EQ(rand(), 6334);
  srand(1);
  EXPECT_EQ(rand(), 41);
  EXPECT_EQ(RAND_MAX, 32767);
}

TEST(PlatformText, Big5RoundTripsThroughWideCharacters) {
  const char* szBig5 = "載入打包錯誤";
  WCHAR wide[4];
  // The text converts to 6 wide characters plus the terminator, 7 in all. A 4-character buffer is
  // too small and gives 0 with ERROR_INSUFFICIENT_BUFFER, and a null buffer returns the count
  // needed.
  EXPECT_EQ(MultiByteToWideChar(950, 0, szBig5, -1, wide, 4), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(MultiByteToWideChar(950, 0, szBig5, -1, nullptr, 0), 7);
  WCHAR full[8];
  ASSERT_EQ(MultiByteToWideChar(950, 0, szBig5, -1, full, 8), 7);
  EXPECT_EQ(full[0], 0x8F09);  // 載
  EXPECT_EQ(full[6], 0);
  // Converting to UTF-8 and back must reproduce the original bytes.
  EXPECT_EQ(Big5Text::FromUtf8(Big5Text::ToUtf8(szBig5)), szBig5);
}
