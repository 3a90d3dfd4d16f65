/*
 * Checks Com_FormatContentText against snprintf for well-formed formats, then against fixed
 * strings for the rest. Only the first placeholder of the value's kind is filled: %s for text, %d
 * for a number. "%%" becomes "%" and any other percent sequence is copied as it is. A null format
 * gives "" and a null value is treated as empty text. Com_FormatContentTextEach fills every %s
 * under the same rules.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Code/Com_FormatContentText.h"

namespace {

// A reference result built with snprintf into a 256-byte buffer, large enough for these formats.
std::string Printf(const char* szFormat, const char* szValue) {
  char szText[256];
  std::snprintf(szText, sizeof(szText), szFormat, szValue);
  return szText;
}

std::string Printf(const char* szFormat, int nValue) {
  char szText[256];
  std::snprintf(szText, sizeof(szText), szFormat, nValue);
  return szText;
}

}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"

TEST(FormatContentTextTest, WellFormedTextsComeOutAsPrintfMakesThem) {
  for (const char* szFormat : {"要前往%s嗎？", "%s", "100%% %s", "%s 有 50%%", "沒有位置", "%%%s%%"}) {
    EXPECT_EQ(Com_FormatContentText(szFormat, "港口"), Printf(szFormat, "港口")) << szFormat;
  }
  for (const char* szFormat : {"第%d區", "%d", "%d%%", "-%d-"}) {
    EXPECT_EQ(Com_FormatContentText(szFormat, -42), Printf(szFormat, -42)) << szFormat;
  }
}

#pragma GCC diagnostic pop

// "%s和%s" fills only the first %s, and a number leaves it untouched because it has no %d. "%d 與
// %s" with 7 gives "7 與 %s". "%%s" becomes "%s", and a lone trailing "%" stays.
TEST(FormatContentTextTest, OnlyTheExpectedPlaceholderIsFilledAndEveryOtherPercentStays) {
  const struct {
    const char* szFormat;
    std::string strWithName;
    std::string strWithNumber;
  } Cases[] = {
      {"%s和%s", "港口和%s", "%s和%s"},
      {"%d 與 %s", "%d 與 港口", "7 與 %s"},
      {"%x %n %5s %", "%x %n %5s %", "%x %n %5s %"},
      {"%%s %%d", "%s %d", "%s %d"},
      {"尾%", "尾%", "尾%"},
      {"", "", ""},
  };
  for (const auto& Case : Cases) {
    EXPECT_EQ(Com_FormatContentText(Case.szFormat, "港口"), Case.strWithName) << Case.szFormat;
    EXPECT_EQ(Com_FormatContentText(Case.szFormat, 7), Case.strWithNumber) << Case.szFormat;
  }
  EXPECT_EQ(Com_FormatContentText(nullptr, "港口"), "");
  EXPECT_EQ(Com_FormatContentText("[%s]", nullptr), "[]");
}

// In "%s%%%d%s" both %s take the name, "%%" becomes "%", and %d stays because the value is text,
// giving "小狐%%d小狐".
TEST(FormatContentTextTest, TheEachFormFillsEveryNameFieldAndKeepsTheOtherRules) {
  const struct {
    const char* szFormat;
    const char* szText;
  } kCases[] = {
      {"要讓%s離開嗎？%s會帶走身上的武器。", "要讓小狐離開嗎？小狐會帶走身上的武器。"},
      {"%s", "小狐"},
      {"%s%%%d%s", "小狐%%d小狐"},
      {"沒有名字", "沒有名字"},
  };
  for (const auto& Case : kCases) EXPECT_EQ(Com_FormatContentTextEach(Case.szFormat, "小狐"), Case.szText) << Case.szFormat;
  EXPECT_EQ(Com_FormatContentTextEach("%s=%s", nullptr), "=");
}
