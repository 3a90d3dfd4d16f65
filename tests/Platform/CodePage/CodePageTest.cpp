/*
 * Checks that the ANSI code page is code page 950: lead bytes are exactly 0x81 through 0xFE, UTF-8
 * has none, and text converts to UTF-16 and back.
 */
#include <gtest/gtest.h>

#include "Platform/Win32/Windows.h"

TEST(CodePage, LeadBytesOfCodePage950AreTheBytesFrom0x81To0xFE) {
  for (int n = 0; n < 256; ++n) {
    const BYTE by = static_cast<BYTE>(n);
    const BOOL bExpected = n >= 0x81 && n <= 0xFE ? TRUE : FALSE;
    EXPECT_EQ(IsDBCSLeadByte(by), bExpected) << n;
    EXPECT_EQ(IsDBCSLeadByteEx(950, by), bExpected) << n;
    EXPECT_EQ(IsDBCSLeadByteEx(CP_ACP, by), bExpected) << n;
    EXPECT_FALSE(IsDBCSLeadByteEx(CP_UTF8, by)) << n;
  }
}

TEST(CodePage, Big5TextTurnsIntoUtf16AndBack) {
  const char szBig5[] = "\xA4\xA4\xA4\xE5 A";  // 中文 A
  WCHAR wszWide[8] = {};
  // The count includes the terminator: the two characters, the space, the A and the null make 5.
  ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, szBig5, -1, wszWide, 8), 5);
  EXPECT_EQ(wszWide[0], 0x4E2D);
  EXPECT_EQ(wszWide[1], 0x6587);
  char szBack[8] = {};
  // In code page 950 each of the two characters takes two bytes, so with space, A and null the
  // count is 7.
  ASSERT_EQ(WideCharToMultiByte(950, 0, wszWide, -1, szBack, sizeof(szBack), nullptr, nullptr), 7);
  EXPECT_STREQ(szBack, szBig5);
  char szUtf8[16] = {};
  // 9 bytes: three for each of the two characters, then space, A and null.
  ASSERT_EQ(WideCharToMultiByte(CP_UTF8, 0, wszWide, -1, szUtf8, sizeof(szUtf8), nullptr, nullptr), 9);
  EXPECT_STREQ(szUtf8, "\xE4\xB8\xAD\xE6\x96\x87 A");
}
