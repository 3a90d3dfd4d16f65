/*
 * Tests the three AnsiToWide conversions: AnsiToWideChars and AnsiToWideString take the buffer
 * size in characters, AnsiToWideBytes in bytes, halved. Each writes a terminated wide string,
 * returns E_FAIL when the text does not fit and E_INVALIDARG for null pointers or sizes under one
 * character.
 */
#include <gtest/gtest.h>

#include "ProgramCode/DirectX/D3d/AnsiToWide.h"

TEST(AnsiToWideTest, ConvertsBig5AndAsciiText) {
  WCHAR wszText[8];
  ASSERT_EQ(AnsiToWideChars(wszText, "載入ab", 8), S_OK);
  const WCHAR wszExpected[] = {0x8F09, 0x5165, 'a', 'b', 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(wszText[i], wszExpected[i]) << i;
  ASSERT_EQ(AnsiToWideString(wszText, "xyz", 4), S_OK);
  EXPECT_EQ(wszText[2], 'z');
  EXPECT_EQ(wszText[3], 0);
  // 8 bytes hold 4 characters: "abc" and its end.
  ASSERT_EQ(AnsiToWideBytes(wszText, "abc", 8), S_OK);
  EXPECT_EQ(wszText[3], 0);
}

TEST(AnsiToWideTest, ShortBufferFailsButStaysTerminated) {
  WCHAR wszText[4] = {'#', '#', '#', '#'};
  // A size of 3 takes two characters and the end, so the fourth slot keeps its '#'.
  EXPECT_EQ(AnsiToWideChars(wszText, "abcdef", 3), E_FAIL);
  EXPECT_EQ(wszText[2], 0);
  EXPECT_EQ(wszText[3], '#') << "nothing is written past the given size";
  EXPECT_EQ(AnsiToWideBytes(wszText, "abcdef", 7), E_FAIL) << "7 bytes are 3 characters";
  EXPECT_EQ(wszText[2], 0);
}

TEST(AnsiToWideTest, BadArgumentsAreRefused) {
  WCHAR wszText[4];
  EXPECT_EQ(AnsiToWideChars(nullptr, "a", 4), E_INVALIDARG);
  EXPECT_EQ(AnsiToWideChars(wszText, nullptr, 4), E_INVALIDARG);
  EXPECT_EQ(AnsiToWideChars(wszText, "a", 0), E_INVALIDARG);
  EXPECT_EQ(AnsiToWideString(wszText, "a", -1), E_INVALIDARG);
  EXPECT_EQ(AnsiToWideBytes(wszText, "a", 1), E_INVALIDARG) << "one byte holds no character";
  EXPECT_EQ(AnsiToWideBytes(wszText, "a", -2), E_INVALIDARG);
}
