/*
 * Tests the registry functions against a text file of [key] sections and "name"=type:value lines.
 * Each test points GAME_REGISTRY_FILE at cfg/registry.txt in a fresh TempFolder, creates keys
 * under HKEY_CURRENT_USER and checks several things: names match in any case, RegQueryValueExA
 * follows the Win32 size rules, every value type and awkward byte comes back unchanged, and each
 * save replaces the file through a temporary file whose steps DurableSteps records and can make
 * fail. Unusable lines are skipped, and without the variable the file sits under XDG_CONFIG_HOME.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Win32/Win32Registry.h"
#include "tests/DurableSteps.h"
#include "tests/TestSupport.h"

using TestSupport::TempFolder;

namespace {

// Points the registry at a file of the test's own.
class Win32Registry : public testing::Test {
protected:
  // Set before any registry call so every key the test makes goes to its own folder; TearDown
  // removes it so later tests do not inherit the path.
  void SetUp() override { setenv("GAME_REGISTRY_FILE", File().c_str(), 1); }
  void TearDown() override { unsetenv("GAME_REGISTRY_FILE"); }
  std::string File() const { return m_Folder / "cfg/registry.txt"; }

  // Asks for full access; the disposition, when wanted, tells a new key from an existing one.
  HKEY Create(const char* szSubKey, DWORD* pdwDisposition = nullptr) {
    HKEY hKey = nullptr;
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, szSubKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                              nullptr, &hKey, pdwDisposition),
              ERROR_SUCCESS);
    return hKey;
  }

  TempFolder m_Folder;
};

LONG SetText(HKEY hKey, const char* szName, const std::string& strText) {
  // The size counts the terminating zero, so "abc" is stored as 4 bytes, the size the queries
  // below report.
  return RegSetValueExA(hKey, szName, 0, REG_SZ, reinterpret_cast<const BYTE*>(strText.c_str()),
                        static_cast<DWORD>(strText.size() + 1));
}

}  // namespace

TEST_F(Win32Registry, KeysAreCreatedOnceAndFoundInAnyCase) {
  DWORD dwDisposition = 0;
  HKEY hKey = Create("Software\\Vorl6", &dwDisposition);
  EXPECT_EQ(dwDisposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  EXPECT_EQ(RegCloseKey(hKey), ERROR_SUCCESS);
  hKey = Create("SOFTWARE\\vorl6", &dwDisposition);
  EXPECT_EQ(dwDisposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  RegCloseKey(hKey);

  HKEY hParent = nullptr;
  // Creating Software\Vorl6 also made its parent, which opens by a lower-case name.
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "software", 0, KEY_READ, &hParent), ERROR_SUCCESS);
  RegCloseKey(hParent);
  HKEY hMissing = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Other", 0, KEY_READ, &hMissing), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(hMissing, nullptr);
  EXPECT_EQ(RegCloseKey(nullptr), ERROR_INVALID_HANDLE);
}

TEST_F(Win32Registry, QueryFollowsTheBufferSizeRules) {
  HKEY hKey = Create("Vorl6");
  ASSERT_EQ(SetText(hKey, "Title", "abc"), ERROR_SUCCESS);

  DWORD dwType = 0;
  DWORD dwSize = 0;
  // A null data pointer asks only for the type and the size needed.
  EXPECT_EQ(RegQueryValueExA(hKey, "title", nullptr, &dwType, nullptr, &dwSize), ERROR_SUCCESS);
  EXPECT_EQ(dwType, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(dwSize, 4u);

  char buffer[8] = {};
  // One byte short: the call fails with ERROR_MORE_DATA and writes back the 4 bytes needed.
  dwSize = 3;
  EXPECT_EQ(RegQueryValueExA(hKey, "Title", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &dwSize),
            ERROR_MORE_DATA);
  EXPECT_EQ(dwSize, 4u);
  dwSize = 4;
  EXPECT_EQ(RegQueryValueExA(hKey, "Title", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &dwSize),
            ERROR_SUCCESS);
  EXPECT_STREQ(buffer, "abc");

  EXPECT_EQ(RegQueryValueExA(hKey, "None", nullptr, nullptr, nullptr, &dwSize), ERROR_FILE_NOT_FOUND);
  // A data buffer without a size pointer is refused outright.
  EXPECT_EQ(RegQueryValueExA(hKey, "Title", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), nullptr),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegDeleteValueA(hKey, "TITLE"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(hKey, "Title"), ERROR_FILE_NOT_FOUND);
  RegCloseKey(hKey);
}

TEST_F(Win32Registry, ReadOnlyKeysRefuseWrites) {
  RegCloseKey(Create("Vorl6"));
  HKEY hKey = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Vorl6", 0, KEY_READ, &hKey), ERROR_SUCCESS);
  const DWORD dw = 1;
  EXPECT_EQ(RegSetValueExA(hKey, "n", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dw), 4), ERROR_ACCESS_DENIED);
  RegCloseKey(hKey);
}

TEST_F(Win32Registry, EveryKindOfValueSurvivesTheFile) {
  // Names and texts with quotes, backslashes, control bytes and Big5 (whose second byte may be '\').
  const std::string strName = "na\"me\\\x01\xA5\\";
  const std::string strText = "say \"hi\"\\\r\n\xB8\xFC\xA4\x4A";
  const BYTE block[5] = {0, 1, 0xFE, '"', '\n'};
  const BYTE notText[3] = {'a', 0, 'b'};
  const DWORD dw = 0xDEADBEEF;
  HKEY hKey = Create("A\xA5\\B\\C");
  ASSERT_EQ(SetText(hKey, strName.c_str(), strText), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(hKey, "block", 0, REG_BINARY, block, sizeof(block)), ERROR_SUCCESS);
  // REG_SZ bytes with a zero inside and no terminator are kept exactly as given, three bytes,
  // neither cut at the zero nor extended.
  ASSERT_EQ(RegSetValueExA(hKey, "odd", 0, REG_SZ, notText, sizeof(notText)), ERROR_SUCCESS);
  // The empty name is the key's default value, read back below through a null name.
  ASSERT_EQ(RegSetValueExA(hKey, "", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dw), 4), ERROR_SUCCESS);
  // A zero-length value is stored and reads back as zero bytes with its type.
  ASSERT_EQ(RegSetValueExA(hKey, "q", 0, REG_QWORD, block, 0), ERROR_SUCCESS);
  RegCloseKey(hKey);

  // Reopened with its ASCII letters in another case, after the values went through the file.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "a\xA5\\b\\c", 0, KEY_READ, &hKey), ERROR_SUCCESS);
  // Returns exactly the bytes the call reports, so embedded zeros and terminators take part in the
  // comparison.
  auto query = [&](const char* szName, DWORD dwExpectedType) {
    BYTE buffer[64] = {};
    DWORD dwType = 0;
    DWORD dwSize = sizeof(buffer);
    EXPECT_EQ(RegQueryValueExA(hKey, szName, nullptr, &dwType, buffer, &dwSize), ERROR_SUCCESS) << szName;
    EXPECT_EQ(dwType, dwExpectedType) << szName;
    return std::string(reinterpret_cast<char*>(buffer), dwSize);
  };
  EXPECT_EQ(query(strName.c_str(), REG_SZ), strText + '\0');
  EXPECT_EQ(query("BLOCK", REG_BINARY), std::string(reinterpret_cast<const char*>(block), sizeof(block)));
  EXPECT_EQ(query("odd", REG_SZ), std::string("a\0b", 3));
  EXPECT_EQ(query(nullptr, REG_DWORD), std::string(reinterpret_cast<const char*>(&dw), 4));
  EXPECT_EQ(query("q", REG_QWORD), std::string());
  RegCloseKey(hKey);
  // After the saves no temporary file named with this process ID is left beside the registry file.
  EXPECT_FALSE(TestSupport::FileExists(File() + ".tmp-" + std::to_string(getpid())));
}

TEST_F(Win32Registry, TheFileIsReplacedDurablyAndAFailedStepKeepsTheOldOne) {
  HKEY hKey = Create("Vorl6");
  ASSERT_EQ(SetText(hKey, "Name", "old"), ERROR_SUCCESS);
  const std::string strTemp = "registry.txt.tmp-" + std::to_string(getpid());
  // Set up after the first save so that Steps() lists only the next save's steps.
  DurableSteps steps(m_Folder.Path());
  ASSERT_EQ(SetText(hKey, "Name", "new"), ERROR_SUCCESS);
  // A save flushes the temporary file, moves it over registry.txt, then flushes the cfg folder so
  // the move itself is kept.
  EXPECT_EQ(steps.Steps(), (std::vector<std::string>{"flush " + strTemp, "move registry.txt", "flush folder cfg"}));
  for (int nStep : {0, 1}) {
    // Failing the flush (0) or the move (1) makes the save report an error, leaves "new" in the
    // file on disk and removes the temporary file.
    steps.FailStep(nStep);
    EXPECT_NE(SetText(hKey, "Name", "lost"), ERROR_SUCCESS);
    EXPECT_NE(TestSupport::ReadFile(File()).find("\"new\""), std::string::npos) << nStep;
    EXPECT_FALSE(TestSupport::FileExists(m_Folder / ("cfg/" + strTemp)));
  }
  RegCloseKey(hKey);
}

TEST_F(Win32Registry, ForeignLinesInTheFileAreSkipped) {
  // Skipped are the lines before any section, "Bad" with two hex digits instead of eight,
  // "Broken", the unclosed "Open, and "Lost", which sits under a section named with a control
  // byte. Width and Height are kept, since the second [Vorl6] with CRLF endings adds to the same
  // key.
  TestSupport::WriteFile(File(),
                         "junk\n\"early\"=dword:00000001\n[Vorl6]\n\"Width\"=dword:00000320\n"
                         "\"Bad\"=dword:12\n\"Broken\"=hex:1,2\n\"Open\n[\x01]\n\"Lost\"=dword:00000002\n"
                         "[Vorl6]\r\n\"Height\"=dword:00000258\r\n");
  HKEY hKey = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Vorl6", 0, KEY_READ, &hKey), ERROR_SUCCESS);
  DWORD dwValue = 0;
  DWORD dwSize = 4;
  EXPECT_EQ(RegQueryValueExA(hKey, "Width", nullptr, nullptr, reinterpret_cast<BYTE*>(&dwValue), &dwSize),
            ERROR_SUCCESS);
  // dword:00000320 is hex for 800; 00000258 below is 600.
  EXPECT_EQ(dwValue, 800u);
  EXPECT_EQ(RegQueryValueExA(hKey, "Height", nullptr, nullptr, reinterpret_cast<BYTE*>(&dwValue), &dwSize),
            ERROR_SUCCESS);
  EXPECT_EQ(dwValue, 600u);
  for (const char* szName : {"Bad", "Broken", "Lost", "early"}) {
    EXPECT_EQ(RegQueryValueExA(hKey, szName, nullptr, nullptr, nullptr, &dwSize), ERROR_FILE_NOT_FOUND) << szName;
  }
  RegCloseKey(hKey);
}

TEST_F(Win32Registry, WithoutTheVariableTheFileLivesInTheConfigFolder) {
  // Unset so the fallback location is used instead of the path SetUp gave.
  unsetenv("GAME_REGISTRY_FILE");
  const char* szOldConfig = getenv("XDG_CONFIG_HOME");
  const std::string strOldConfig = szOldConfig ? szOldConfig : "";
  setenv("XDG_CONFIG_HOME", (m_Folder / "xdg").c_str(), 1);
  RegCloseKey(Create("Vorl6"));
  // The fallback file is XDG_CONFIG_HOME/tactics/registry.txt, and creating a key writes its
  // section there.
  EXPECT_NE(TestSupport::ReadFile(m_Folder / "xdg/tactics/registry.txt").find("[Vorl6]"), std::string::npos);
  if (szOldConfig) {
    setenv("XDG_CONFIG_HOME", strOldConfig.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
}
