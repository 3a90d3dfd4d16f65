/*
 * Tests XC_Register, a key and value store that the fixture points, through the GAME_REGISTRY_FILE
 * variable, at a file inside each test's own folder. A key must be created or opened before values
 * are written or read. Values written and flushed outlive the object that wrote them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "GameProgram/Common/XC_Register.h"
#include "tests/TestSupport.h"

namespace {

class Register : public testing::Test {
protected:
  // m_Folder is built before SetUp runs, so the path names a fresh folder; the variable must be
  // set before any XC_Register is used.
  void SetUp() override { setenv("GAME_REGISTRY_FILE", (m_Folder / "registry.txt").c_str(), 1); }
  // Unset so that no later test reads this test's file.
  void TearDown() override { unsetenv("GAME_REGISTRY_FILE"); }

  TestSupport::TempFolder m_Folder;
};

}  // namespace

TEST_F(Register, SettingsSurviveAndCreatingAgainKeepsThem) {
  {
    XC_Register reg;
    DWORD dwDisposition = 0;
    ASSERT_EQ(reg.CreateKey(HKEY_CURRENT_USER, "Vorl6", &dwDisposition), S_OK);
    EXPECT_EQ(dwDisposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    EXPECT_EQ(reg.WriteValue("CreationWidth", 800u), S_OK);
    EXPECT_EQ(reg.WriteValue("Version", 0x0102u), S_OK);
    EXPECT_EQ(reg.FlushKey(), S_OK);
  }
  XC_Register global;
  DWORD dwDisposition = 0;
  ASSERT_EQ(global.CreateKey(HKEY_CURRENT_USER, "Vorl6", &dwDisposition), S_OK);
  // The key written above persists, so creating it again opens the existing key instead.
  EXPECT_EQ(dwDisposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));

  XC_Register settings;
  ASSERT_EQ(settings.OpenKey(HKEY_CURRENT_USER, "Vorl6"), S_OK);
  DWORD dwValue = 0;
  EXPECT_EQ(settings.ReadValue("CreationWidth", &dwValue), S_OK);
  EXPECT_EQ(dwValue, 800u);
  EXPECT_EQ(settings.ReadValue("Version", &dwValue), S_OK);
  EXPECT_EQ(dwValue, 0x0102u);
  EXPECT_EQ(settings.ReadValue("RefreshRate", &dwValue), E_FAIL);
  // A failed read leaves the output as it was, still 0x0102 from the previous read.
  EXPECT_EQ(dwValue, 0x0102u);
}

TEST_F(Register, TextNeedsRoomForItsTerminatingNul) {
  XC_Register reg;
  ASSERT_EQ(reg.CreateKey(HKEY_CURRENT_USER, "Vorl6", nullptr), S_OK);
  EXPECT_EQ(reg.WriteValue("Name", "Hero"), S_OK);
  EXPECT_EQ(reg.WriteValue("Null", static_cast<const char*>(nullptr)), E_INVALIDARG);

  char buffer[5] = {};
  // "Hero" is 4 characters plus its NUL, so 5 is the smallest size that succeeds and 4 fails.
  EXPECT_EQ(reg.ReadValue("Name", buffer, 5), S_OK);
  EXPECT_STREQ(buffer, "Hero");
  EXPECT_EQ(reg.ReadValue("Name", buffer, 4), E_FAIL);
  // The null write stored nothing, so reading that name fails.
  EXPECT_EQ(reg.ReadValue("Null", buffer, 5), E_FAIL);
}

TEST_F(Register, BlockKeepsItsWordsInArgumentOrder) {
  XC_Register reg;
  ASSERT_EQ(reg.CreateKey(HKEY_CURRENT_USER, "Vorl6", nullptr), S_OK);
  ASSERT_EQ(reg.WriteValue("Block", 1u, 0x02030405u, 3u, 0xFFFFFFFFu), S_OK);
  BYTE block[16] = {};
  ASSERT_EQ(reg.ReadValue("Block", block), S_OK);
  // Each argument is stored as 4 bytes, low byte first, in argument order; 0x02030405 becomes 05
  // 04 03 02 at bytes 4 to 7.
  const BYTE expected[16] = {1, 0, 0, 0, 5, 4, 3, 2, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(std::memcmp(block, expected, 16), 0);
  DWORD dwValue = 0;
  EXPECT_EQ(reg.ReadValue("Block", &dwValue), E_FAIL);  // a 16-byte value does not fit 4 bytes
}

TEST_F(Register, MissingOrClosedKeysFail) {
  XC_Register reg;
  DWORD dwValue = 0;
  // No key has been created or opened yet, so the read, the write and the close all fail.
  EXPECT_EQ(reg.ReadValue("CreationWidth", &dwValue), E_FAIL);
  EXPECT_EQ(reg.WriteValue("CreationWidth", 1u), E_FAIL);
  EXPECT_EQ(reg.CloseKey(), E_FAIL);
  EXPECT_EQ(reg.OpenKey(HKEY_CURRENT_USER, "Missing"), E_FAIL);
  ASSERT_EQ(reg.CreateKey(HKEY_CURRENT_USER, "Vorl6", nullptr), S_OK);
  EXPECT_NE(reg.GetKey(), nullptr);
  EXPECT_EQ(reg.CloseKey(), S_OK);
  // Closing clears the key handle, after which writes fail again.
  EXPECT_EQ(reg.GetKey(), nullptr);
  EXPECT_EQ(reg.WriteValue("CreationWidth", 1u), E_FAIL);
}
