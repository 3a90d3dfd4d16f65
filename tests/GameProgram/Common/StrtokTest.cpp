/*
 * Tests two tokenizers. XC_Strtok splits on blanks, tabs, parentheses and commas, and keeps a
 * double-byte character whole even when its second byte equals a delimiter. It hands tokens out in
 * order: GetToken(true) takes a token, GetToken(false) only looks at it, and the typed reads
 * follow the same rule. CStrtok splits on the delimiters the caller gives. Reads past the last
 * token give null, zero or false, and report the source file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameProgram/Common/Strtok.h"
#include "GameProgram/Common/XC_Strtok.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

namespace {

std::vector<std::string> AllTokens(XC_Strtok& tok) {
  std::vector<std::string> tokens;
  while (const char* szToken = tok.GetToken(true)) tokens.push_back(szToken);
  return tokens;
}

using Tokens = std::vector<std::string>;

}  // namespace

TEST(XC_Strtok, SplitsOnBlanksTabsParenthesesAndCommas) {
  struct Case {
    const char* szText;
    Tokens expected;
  } cases[] = {
      {"SetPosition( 1.5 , -2 , 0x10 )", {"SetPosition", "1.5", "-2", "0x10"}},
      {",,a,,b", {"a", "b"}},
      {"", {}},
      {" \t(),", {}},
      {"a\r\nb c\n", {"a\r\nb", "c\n"}},  // line breaks are no delimiters
      // A trail byte equal to '(' , ',' , ')' , blank or tab stays with its lead byte.
      {"\xA4\x28x,\xB1\x2C y", {"\xA4\x28x", "\xB1\x2C", "y"}},
      {"\x81)\x82 \x83\t", {"\x81)\x82 \x83\t"}},
      {"PlaySound(長劍, 1)", {"PlaySound", "長劍", "1"}},
      {"\x80,a", {"\x80", "a"}},  // 0x80 is no lead byte
      {"ab\xA4", {"ab\xA4"}},     // a lead byte at the end does not run past the text
  };
  for (const Case& c : cases) {
    XC_Strtok tok;
    ASSERT_EQ(tok.SetData(c.szText), S_OK);
    EXPECT_EQ(AllTokens(tok), c.expected) << c.szText;
  }
}

TEST(XC_Strtok, TypedReads) {
  XC_Strtok tok;
  tok.SetData("12abc 0x1F -1 2.5 7");
  EXPECT_STREQ(tok.GetToken(false), "12abc");
  EXPECT_STREQ(tok.GetToken(false), "12abc");
  // GetInt reads the leading digits of "12abc" as 12, and "0x1F" is read as hex 31.
  // GetDword(false) looks at "-1" as 0xFFFFFFFF, then GetInt(true) takes the same token as -1.
  EXPECT_EQ(tok.GetInt(true), 12);
  EXPECT_EQ(tok.GetDword(true), 31u);
  EXPECT_EQ(tok.GetDword(false), 0xFFFFFFFFu);
  EXPECT_EQ(tok.GetInt(true), -1);
  EXPECT_DOUBLE_EQ(tok.GetFloat(true), 2.5);
  EXPECT_TRUE(tok.HasToken());
  tok.RemoveToken();
  // RemoveToken drops "7" without reading it.
  EXPECT_FALSE(tok.HasToken());
}

TEST(XC_Strtok, BooleansAreCaseSensitive) {
  // Only "1", "TRUE" and "true" read as true; any other token, including a longer one that starts
  // with "true", is false.
  const std::pair<const char*, bool> cases[] = {{"1", true},   {"TRUE", true}, {"true", true},  {"True", false},
                                                {"0", false},  {"yes", false}, {"true1", false}};
  for (const auto& [szToken, bExpected] : cases) {
    XC_Strtok tok;
    tok.SetData(szToken);
    EXPECT_EQ(tok.GetBool(true), bExpected) << szToken;
  }
}

TEST(XC_Strtok, ReadsPastTheLastTokenAreReported) {
  TestSupport::ReportLog log;
  XC_Strtok tok;
  EXPECT_EQ(tok.SetData(nullptr), E_FAIL);
  EXPECT_THAT(log.Text(), testing::HasSubstr("( szToken ) failed"));
  tok.SetData("  ");
  // Blanks alone make no tokens, so each read then gives null, 0 or false.
  EXPECT_EQ(tok.GetToken(true), nullptr);
  EXPECT_EQ(tok.GetInt(true), 0);
  EXPECT_EQ(tok.GetDword(true), 0u);
  EXPECT_EQ(tok.GetFloat(true), 0.0);
  EXPECT_FALSE(tok.GetBool(true));
  tok.RemoveToken();
  EXPECT_THAT(log.Text(), testing::HasSubstr("GameProgram/Common/XC_Strtok.cpp ("));
  // The report names the source file and the failed check.
  EXPECT_THAT(log.Text(), testing::HasSubstr("( m_TokenList.size() > 0 ) failed"));
}

TEST(XC_Strtok, NewDataReplacesTheTokens) {
  XC_Strtok tok;
  tok.SetData("a b c");
  tok.GetToken(true);
  tok.SetData("x");
  // SetData drops the "b" and "c" left over from the old text.
  EXPECT_EQ(AllTokens(tok), Tokens{"x"});
}

TEST(CStrtok, SplitsOnTheCallersDelimiters) {
  CStrtok tok;
  // Empty pieces between the ';' are skipped and blanks are kept, giving the tokens 長劍, 0x10 and "
  // 7 ".
  ASSERT_EQ(tok.SetData(";;長劍;0x10;; 7 ;", ";"), S_OK);
  EXPECT_STREQ(tok.GetToken(), "長劍");
  // "0x10" is read as hex, giving 16.
  EXPECT_EQ(tok.GetDword(), 16u);
  EXPECT_EQ(tok.GetInt(), 7);  // " 7 " through atoi
  EXPECT_FALSE(tok.HasToken());
  EXPECT_EQ(tok.GetToken(), nullptr);
}

TEST(CStrtok, ReadsPastTheLastTokenReportPathAndLineOnly) {
  TestSupport::ReportLog log;
  CStrtok tok;
  EXPECT_EQ(tok.SetData(nullptr, ";"), E_FAIL);
  EXPECT_THAT(log.Text(), testing::HasSubstr("( szToken ) failed"));
  tok.SetData("", ";");
  EXPECT_EQ(tok.GetInt(), 0);
  EXPECT_EQ(tok.GetDword(), 0u);
  const std::string strLog = log.Text();
  const size_t nAt = strLog.find("GameProgram/Common/Strtok.cpp (");
  ASSERT_NE(nAt, std::string::npos) << strLog;
  // Past-the-end reads report only the path and line: the ')' after the line number is followed
  // straight by a blank line.
  EXPECT_NE(strLog.find(")\r\n\r\n", nAt), std::string::npos) << strLog;  // no message after the line
}
