/*
 * Checks the shared helpers of the common layer: the ring of temporary string slots behind
 * Com_FormatString, Com_GetTempString and Com_GetNormalizedPath, path normalizing with its Big5
 * rule, random and angle helpers, file writing and reading, string and number helpers, EasyString
 * copying and XC_AutoLock. Several tests lean on state that outlives one call. The ring position
 * carries from call to call, so a slot's address shows how many slots were taken. srand fixes what
 * rand gives the random helpers. DurableSteps records each step of a file replacement and can make
 * one of them fail.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/EasyString.h"
#include "GameProgram/Common/XC_AutoLock.h"
#include "GameProgram/Common/XC_String.h"
#include "tests/DurableSteps.h"
#include "tests/TestSupport.h"

using TestSupport::TempFolder;

// 259 characters fit and 260 are refused, so the limit lies between them. The counting works like
// this: Com_GetTempString takes the slot after szFirst, and XD_TempStringCount - 1 more calls walk
// the whole ring back to that slot. If the refused format had taken a slot, "ok" would land one
// slot further on and the last check would fail.
TEST(ComFormatString, RefusesResultsOf260CharactersWithoutTakingASlot) {
  const std::string str259(259, 'x');
  char* szFirst = Com_FormatString("%s", str259.c_str());
  ASSERT_NE(szFirst, nullptr);
  EXPECT_EQ(std::string(szFirst), str259);
  char* szExpected = Com_GetTempString();  // the slot after szFirst
  for (DWORD i = 0; i < XD_TempStringCount - 1; ++i) Com_GetTempString();
  // The ring is back at szExpected's slot: a refused format must not take it.
  EXPECT_EQ(Com_FormatString("%s", std::string(260, 'y').c_str()), nullptr);
  EXPECT_EQ(Com_FormatString("ok"), szExpected);
}

// Each of the XD_TempStringCount - 1 calls after the first must give a different slot. The call
// after them wraps round to the first slot.
TEST(ComTempString, The51stSlotIsTheFirstAgain) {
  char* szFirst = Com_GetTempString();
  for (DWORD i = 0; i < XD_TempStringCount - 1; ++i) EXPECT_NE(Com_GetTempString(), szFirst);
  EXPECT_EQ(Com_GetTempString(), szFirst);
}

TEST(ComNormalizedPath, FoldsSeparatorsLowersAndKeepsBig5Pairs) {
  struct Case {
    const char* szInput;
    const char* szExpected;
  } cases[] = {
      {" Data\\\\Font/12_12.FON\r", "data\\font\\12_12.fon"},
      {"//Lead", "\\lead"},
      {"\xA5\\\\Dir", "\xA5\\\\dir"},        // a second byte 0x5C is not a separator
      {"\xA4\x41X", "\xA4\x41x"},            // second byte 'A' is not lower-cased
      {"\t\t", ""},
  };
  // From the cases: surrounding blanks, tabs and carriage returns are trimmed. '/' becomes '\',
  // runs of separators fold to one, and a leading one is kept. Upper case is lowered. A Big5 lead
  // byte takes the next byte with it unchanged, so a 0x5C there is not folded with the separator
  // after it, and an 'A' there is not lowered.
  for (const Case& c : cases) EXPECT_EQ(std::string(Com_GetNormalizedPath(c.szInput)), c.szExpected) << c.szInput;
}

TEST(ComNormalizedPath, OverLongInputStaysInsideItsSlot) {
  const std::string strLong(400, 'A');
  // 400 bytes are cut to XD_TempStringSize - 1, so the result fits its slot with the terminator.
  const std::string strResult = Com_GetNormalizedPath(strLong.c_str());
  EXPECT_EQ(strResult, std::string(XD_TempStringSize - 1, 'a'));
  const std::string strBig5(400, '\xA4');
  // 400 lead bytes form 200 pairs. An even length shows the cut drops a whole pair and never
  // leaves a lone lead byte.
  EXPECT_EQ(std::string(Com_GetNormalizedPath(strBig5.c_str())).size() % 2, 0u);  // no pair is split
}

TEST(ComNormalizePathString, InPlace) {
  struct Case {
    const char* szInput;
    const char* szExpected;
  } cases[] = {
      {"//Script\\\\Mission", "script\\mission"},
      {"  \\A/B  ", "a\\b"},
      {"\xB4\\X/", "\xB4\\x\\"},
  };
  // Unlike Com_GetNormalizedPath, the in-place form drops leading separators ("//Script" and "\A"
  // lose them). It still turns a trailing '/' into '\' and keeps the Big5 pair "\xB4\\" whole.
  for (const Case& c : cases) {
    std::string str = c.szInput;
    Com_NormalizePathString(str);
    EXPECT_EQ(str, c.szExpected) << c.szInput;
  }
}

TEST(XCString, NormalizePathTrimAndGetDword) {
  XC_String strPath = "Texture//Hero.BMP";
  // XC_String::NormalizePath keeps a leading separator, as Com_GetNormalizedPath does.
  strPath.NormalizePath();
  EXPECT_EQ(strPath, "texture\\hero.bmp");
  XC_String strLead = "/a";
  strLead.NormalizePath();
  EXPECT_EQ(strLead, "\\a");

  XC_String strBlanks = "  \t ";
  // The second flag trims the right side. A string of only blanks and tabs ends up empty.
  strBlanks.Trim(FALSE, TRUE);
  EXPECT_EQ(strBlanks, "");
  XC_String strBoth = " \tab \r";
  // With only the first flag, the left side is trimmed and the trailing " \r" stays.
  strBoth.Trim(TRUE, FALSE);
  EXPECT_EQ(strBoth, "ab \r");

  struct Case {
    const char* szText;
    DWORD dwExpected;
  } cases[] = {{"0xff", 255}, {"255", 255}, {"0XFF", 0}, {"-1", 0xFFFFFFFFu}, {"abc", 0}};
  // Only a lowercase "0x" prefix is read as hex, so "0XFF" gives 0. "-1" wraps to 0xFFFFFFFF and
  // text with no digits gives 0.
  for (const Case& c : cases) EXPECT_EQ(XC_String(c.szText).GetDword(), c.dwExpected) << c.szText;
}

TEST(ComNumbers, RandomRangesAndAngles) {
  // Seeding twice with 7 makes the rand() after Com_RandInt(5, 5) match the first draw only if
  // that call consumed none.
  srand(7);
  const int nFirstDraw = rand();
  srand(7);
  EXPECT_EQ(Com_RandInt(5, 5), 5);
  EXPECT_EQ(rand(), nFirstDraw);  // Com_RandInt(5, 5) drew nothing
  for (int i = 0; i < 200; ++i) {
    // The bounds are passed reversed, yet every result must stay inside [3, 7]. The same holds for
    // the float range below.
    const int n = Com_RandInt(7, 3);
    EXPECT_GE(n, 3);
    EXPECT_LE(n, 7);
    const DWORD dw = Com_RandUInt(10, 12);
    EXPECT_GE(dw, 10u);
    EXPECT_LE(dw, 12u);
    const float f = Com_RandFloat(2.0f, -1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 2.0f);
  }
  // 6.2 - 0.1 = 6.1 is more than π, so one full turn is taken off: 6.1 - 6.2832 ≈ -0.1832, the
  // short way round.
  EXPECT_NEAR(Com_AngleDelta(0.1f, 6.2f), -0.1832f, 1e-4f);
  // The cases show quadrant 0 spans both sides of angle 0, wrapping past 2π. Quadrant 1 holds 1.0,
  // which lies between π/4 and 3π/4, and π falls in quadrant 2.
  EXPECT_EQ(Com_AngleToQuadrant(-0.1f), 0);
  EXPECT_EQ(Com_AngleToQuadrant(1.0f), 1);
  EXPECT_EQ(Com_AngleToQuadrant(XD_PI), 2);
  EXPECT_EQ(Com_AngleToQuadrant(XD_2PI - XD_PI_4 + 0.01f), 0);
  EXPECT_TRUE(Com_FloatEqual(1.0f, 1.05f, 0.1f));
  EXPECT_FALSE(Com_FloatEqual(1.0f, 1.1f, 0.1f));
}

TEST(ComFiles, CreatePathWritesAppendsAndReads) {
  TempFolder folder;
  const std::string strDeep = folder.Path() + "a\\b\\c";
  // Com_CreatePath builds every missing folder of the chain a\b\c.
  EXPECT_EQ(Com_CreatePath(strDeep.c_str()), S_OK);
  EXPECT_TRUE(TestSupport::FileExists(folder / "a/b/c"));
  EXPECT_EQ(Com_CreatePath(strDeep.c_str()), S_OK);  // an existing folder counts as success

  const std::string strFile = folder.Path() + "x\\y\\data.bin";
  // The last argument 1 replaces the file and 0 appends to it. Missing folders x\y are created on
  // the way.
  EXPECT_EQ(Com_MemToFile(strFile.c_str(), "abc", 3, 1), S_OK);
  EXPECT_EQ(Com_MemToFile(strFile.c_str(), "de", 2, 0), S_OK);
  EXPECT_EQ(TestSupport::ReadFile(folder / "x/y/data.bin"), "abcde");
  EXPECT_EQ(Com_MemToFile(strFile.c_str(), "z", 1, 1), S_OK);
  EXPECT_EQ(TestSupport::ReadFile(folder / "x/y/data.bin"), "z");

  BYTE* pBuffer = nullptr;
  DWORD dwSize = 99;
  // Com_FileToMem allocates the buffer with new[] and the caller frees it with delete[]. dwSize
  // starts at 99 to show it is overwritten.
  ASSERT_EQ(Com_FileToMem(strFile.c_str(), &pBuffer, &dwSize), S_OK);
  EXPECT_EQ(dwSize, 1u);
  EXPECT_EQ(pBuffer[0], 'z');
  delete[] pBuffer;

  TestSupport::WriteFile(folder / "empty", "");
  // The name is given as "EMPTY" for a file written as "empty", which Windows file names treat
  // alike. An empty file still succeeds with size 0 and a buffer to free.
  ASSERT_EQ(Com_FileToMem((folder.Path() + "EMPTY").c_str(), &pBuffer, &dwSize), S_OK);
  EXPECT_EQ(dwSize, 0u);
  delete[] pBuffer;

  // A missing file fails and leaves the out-pointer null and the size 0.
  EXPECT_EQ(Com_FileToMem((folder.Path() + "missing").c_str(), &pBuffer, &dwSize), E_FAIL);
  EXPECT_EQ(pBuffer, nullptr);
  EXPECT_EQ(dwSize, 0u);
  EXPECT_TRUE(Com_FileExists(strFile.c_str()));
  EXPECT_FALSE(Com_FileExists((folder.Path() + "missing").c_str()));
}

TEST(ComFiles, AReplacedFileIsFlushedMovedAndItsFolderFlushedAndAFailedStepKeepsTheOldFile) {
  TempFolder folder;
  const std::string strFile = folder.Path() + "slot\\data.bin";
  ASSERT_EQ(Com_MemToFile(strFile.c_str(), "old", 3, 1), S_OK);
  // From here on the steps of each replacement are recorded.
  DurableSteps steps(folder.Path());
  ASSERT_EQ(Com_MemToFile(strFile.c_str(), "new", 3, 1), S_OK);
  // A replacement writes data.bin.saving, flushes it, moves it over data.bin and then flushes the
  // folder, in that order.
  EXPECT_EQ(steps.Steps(), (std::vector<std::string>{"flush data.bin.saving", "move data.bin", "flush folder slot"}));
  // Before the move the old file stays; after it the new one is there whole, yet the write failed.
  const char* const kAfterFailure[] = {"new", "new", "again"};
  // FailStep(n) fails step n, and the recorded count shows that no step after it runs. A failed
  // flush or move leaves the earlier "new". A failed folder flush comes after the move, so "again"
  // is in place while E_FAIL is returned. The .saving file never stays behind.
  for (int nStep = 0; nStep < 3; ++nStep) {
    steps.FailStep(nStep);
    EXPECT_EQ(Com_MemToFile(strFile.c_str(), "again", 5, 1), E_FAIL) << nStep;
    EXPECT_EQ(steps.Steps().size(), static_cast<size_t>(nStep + 1));
    EXPECT_EQ(TestSupport::ReadFile(folder / "slot/data.bin"), kAfterFailure[nStep]) << nStep;
    EXPECT_FALSE(TestSupport::FileExists(folder / "slot/data.bin.saving")) << nStep;
  }
}

TEST(ComStrings, HelpersOnStandardStrings) {
  std::string str = " \t a b\r ";
  Com_TrimString(str);
  EXPECT_EQ(str, "a b");
  str = "AbC";
  Com_StringToLower(str);
  EXPECT_EQ(str, "abc");
  str = "ab";
  // The filler repeats in a cycle until the length is reached: "ab" + "xy" + "x".
  Com_FitStringLength(str, 5, "xy");
  EXPECT_EQ(str, "abxyx");
  // An empty filler leaves the string as it is, even though it is longer than 3.
  Com_FitStringLength(str, 3, "");
  EXPECT_EQ(str, "abxyx");
  // With a filler given, a longer string is cut to 3.
  Com_FitStringLength(str, 3, "-");
  EXPECT_EQ(str, "abx");
  EXPECT_EQ(Com_StringToInt("12abc"), 12);
  EXPECT_FLOAT_EQ(Com_StringToFloat("1.5"), 1.5f);

  XC_String strNumber;
  struct Case {
    DWORD dw;
    const char* szExpected;
  } cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {4294967295u, "4,294,967,295"}};
  for (const Case& c : cases) {
    Com_NumberToCommaString(strNumber, c.dw);
    EXPECT_EQ(strNumber, c.szExpected);
  }

  char* szCopy = nullptr;
  // Com_StrCopy allocates the copy with new[], which the caller frees.
  EXPECT_EQ(Com_StrCopy(&szCopy, "text"), S_OK);
  EXPECT_STREQ(szCopy, "text");
  delete[] szCopy;
  EXPECT_EQ(Com_StrCopy(&szCopy, nullptr), E_POINTER);
}

TEST(EasyStringTest, CopiesComparesAndSurvivesSelfAssignment) {
  EasyString strEmpty;
  EXPECT_STREQ(strEmpty.GetString(), "");
  // A null source makes an empty string, and a non-empty string never equals nullptr.
  EasyString strNull(nullptr);
  EXPECT_EQ(strNull.GetLength(), 0u);

  EasyString a("abc");
  EasyString b(a);
  EXPECT_TRUE(b == "abc");
  EXPECT_FALSE(b == nullptr);
  // Assigning the object to itself, and then its own buffer as a C string, must keep "abc" intact.
  a = a;
  EXPECT_TRUE(a == "abc");
  a = a.GetString();  // its own buffer as a C string
  EXPECT_TRUE(a == "abc");
  a = nullptr;
  EXPECT_TRUE(a == "");

  EasyString high("\xA4\x40");
  EasyString low("z");
  // 0xA4 is greater than 'z' only when bytes compare unsigned.
  EXPECT_TRUE(low < high);  // bytes compare unsigned
  EXPECT_TRUE(high > low);
}

// The number readers give what the C library gives, by one rule: an integer as atoi reads it, a
// real number as strtod reads it, narrowed for a float (the floor's grid and a record's float field
// alike), on plain numbers and on every form they hand back to the library.  "1.00000005960464477550"
// lies just above the midpoint of two floats: read straight to a float it rounds up, through the
// double (the midpoint itself) down.
TEST(ComFunction, NumberReadersAgreeWithTheCLibrary) {
  // The list covers signs, blanks, trailing junk, overflow, exponents, hex floats, infinities, NaN
  // and locale-like commas. Com_StringToDouble and the two-argument Com_StringToFloat must also
  // stop where strtod stops.
  const char* const kTexts[] = {"0", "42", "-7", "123456789", "-123456789", "1234567890", "2147483647",
                                "-2147483648", "99999999999", "+5", " 12", "\t-3x", "12abc", "-", "", "x", "0012",
                                "1.5", "-0.25", ".5", "1.", "1e3", "1e", "-1.25e2", "3.4e39", "1e-50", "1e400",
                                "0x1p3", "-0X10", "inf", "-infinity", "nan", "1.5 2.5", "0.1", "16777217", "1,5",
                                "1.5;2", "1.00000005960464477550", "0.123457"};
  for (const char* szText : kTexts) {
    SCOPED_TRACE(std::string("\"") + szText + "\"");
    EXPECT_EQ(Com_StringToInt(szText), atoi(szText));
    char* pExpectedEnd = nullptr;
    const double dExpected = strtod(szText, &pExpectedEnd);
    char* pEnd = nullptr;
    const double dRead = Com_StringToDouble(szText, &pEnd);
    EXPECT_TRUE(dRead == dExpected || (std::isnan(dRead) && std::isnan(dExpected)));
    EXPECT_EQ(pEnd - szText, pExpectedEnd - szText);
    const float fExpected = static_cast<float>(dExpected);
    EXPECT_TRUE(Com_StringToFloat(szText) == fExpected || (std::isnan(dRead) && std::isnan(dExpected)));
    pEnd = nullptr;
    const float fRead = Com_StringToFloat(szText, &pEnd);
    EXPECT_TRUE(fRead == fExpected || (std::isnan(fRead) && std::isnan(fExpected))) << fRead << " against " << fExpected;
    EXPECT_EQ(pEnd - szText, pExpectedEnd - szText);
    int nExpected = 0;
    // GetDword is compared with sscanf's %d. Texts starting with lowercase "0x" are skipped, since
    // GetDword reads those as hex. "-0X10" is still compared, and both read its "-0" as 0.
    const DWORD dwExpected = sscanf(szText, "%d", &nExpected) == 1 ? static_cast<DWORD>(nExpected) : 0;
    if (std::string(szText).compare(0, 2, "0x") != 0) {
      EXPECT_EQ(XC_String(szText).GetDword(), dwExpected);
    }
  }
}

TEST(AutoLock, NullSectionIsNoLockAndSectionsNest) {
  { XC_AutoLock none(nullptr); }
  XC_AutoLock outer(&g_CriticalSection);
  // The same section is entered twice on one thread; the test passes by returning rather than
  // hanging.
  XC_AutoLock inner(&g_CriticalSection);
  SUCCEED();
}
