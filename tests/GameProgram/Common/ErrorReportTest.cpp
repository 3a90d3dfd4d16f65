/*
 * Checks the global error report, g_pErrorReport: the exact bytes of each logged entry, the rule
 * that a message is shown once, the Windows last-error line, the XC_ macros, root-relative source
 * paths, and the ring of window messages kept by XC_WindowMessagesToString. The fixture gives each
 * test a fresh log file and SetLastError(0). In TearDown it detaches the log and restores
 * show-once to 1, so no test sees another's entries.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_WindowMessagesToString.h"
#include "tests/TestSupport.h"

namespace {

// Points the global report at a log of its own for one test and restores it afterwards.
class ErrorReportTest : public testing::Test {
protected:
  void SetUp() override {
    m_strLog = m_Folder / "ErrorMessage.txt";
    // CREATE_ALWAYS starts every test with an empty log, and FILE_SHARE_READ lets Log() read the
    // file while this handle is still open.
    m_hLog = CreateFileA(m_strLog.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(m_hLog, INVALID_HANDLE_VALUE);
    g_pErrorReport->SetLogFile(m_hLog);
    // Forgets messages shown by earlier tests, so the show-once rule starts fresh.
    g_pErrorReport->ClearShownMessages();
    SetLastError(0);
  }
  void TearDown() override {
    // The log is detached before its handle is closed, so the global report is never left holding
    // a closed handle.
    g_pErrorReport->SetLogFile(INVALID_HANDLE_VALUE);
    g_pErrorReport->SetShowOnce(1);
    CloseHandle(m_hLog);
  }
  std::string Log() const { return TestSupport::ReadFile(m_strLog); }

  TestSupport::TempFolder m_Folder;
  std::string m_strLog;
  HANDLE m_hLog = INVALID_HANDLE_VALUE;
};

HRESULT FailingCall() { return E_FAIL; }

HRESULT ReturnsThroughMacro() {
  // The failing HRESULT is returned from this function, so S_OK is never reached.
  XC_FAILED_RETURN(FailingCall());
  return S_OK;
}

}  // namespace

TEST_F(ErrorReportTest, LogBytesAndTheOnceRule) {
  // An entry is CRLF, "file (line)", CRLF, the message and CRLF. Three equal reports write it
  // once.
  for (int i = 0; i < 3; ++i) Com_ReportError("Code\\A.cpp", 12, "message");
  const std::string strEntry = "\r\nCode\\A.cpp (12)\r\nmessage\r\n";
  EXPECT_EQ(Log(), strEntry);
  g_pErrorReport->ClearShownMessages();
  Com_ReportError("Code\\A.cpp", 12, "message");
  EXPECT_EQ(Log(), strEntry + strEntry);
}

TEST_F(ErrorReportTest, EveryReportIsWrittenWithoutTheOnceRule) {
  g_pErrorReport->SetShowOnce(0);
  // With show-once off, each report is written. A null message gives an empty message line.
  Com_ReportError("p", 1, nullptr);
  Com_ReportError("p", 1, nullptr);
  EXPECT_EQ(Log(), "\r\np (1)\r\n\r\n\r\np (1)\r\n\r\n");
}

TEST_F(ErrorReportTest, WindowsErrorTextFollowsANonZeroLastError) {
  // A nonzero last error adds the system's text for that code, then a blank line ends the entry.
  SetLastError(ERROR_FILE_NOT_FOUND);
  Com_ReportError("p", 2, "m");
  EXPECT_EQ(Log(), "\r\np (2)\r\nm\r\nWindows Last Error = The system cannot find the file specified.\r\n\r\n");
}

TEST_F(ErrorReportTest, MacrosReportTheStatementText) {
  EXPECT_EQ(ReturnsThroughMacro(), E_FAIL);
  const int nValue = 0;
  EXPECT_FALSE(XC_ASSERT(nValue == 1));
  EXPECT_EQ(XC_FAILED_REPORT(FailingCall()), E_FAIL);
  const std::string strLog = Log();
  // The macros log the statement text, and the hr is printed as eight hex digits without "0x".
  EXPECT_NE(strLog.find("\r\ntests/GameProgram/Common/ErrorReportTest.cpp ("), std::string::npos) << strLog;
  EXPECT_NE(strLog.find("( FailingCall() ) failed , hr = 80004005 \r\n"), std::string::npos);
  EXPECT_NE(strLog.find("( nValue == 1 ) failed\r\n"), std::string::npos);
}

// A compiler cache may hand the compiler paths relative to the build folder.
TEST_F(ErrorReportTest, SourcePathsAreNamedFromTheRepositoryRoot) {
  // Only leading "./" and "../" segments are stripped. A later "..", or a bare "..", is left as it
  // is.
  EXPECT_STREQ(XC_RootRelativePath("../GameProgram/Common/Strtok.cpp"), "GameProgram/Common/Strtok.cpp");
  EXPECT_STREQ(XC_RootRelativePath("../../tests/Code/Data/X.cpp"), "tests/Code/Data/X.cpp");
  EXPECT_STREQ(XC_RootRelativePath("./.././Code/A.cpp"), "Code/A.cpp");
  EXPECT_STREQ(XC_RootRelativePath("Code/A.cpp"), "Code/A.cpp");
  EXPECT_STREQ(XC_RootRelativePath(".hidden/../a.cpp"), ".hidden/../a.cpp");
  EXPECT_STREQ(XC_RootRelativePath(".."), "..");
}

TEST_F(ErrorReportTest, OutputMessageIsWrittenUnchangedEveryTime) {
  Com_OutputMessage("Version 1.00 \r\n");
  Com_OutputMessage("Version 1.00 \r\n");
  EXPECT_EQ(Log(), "Version 1.00 \r\nVersion 1.00 \r\n");
}

TEST_F(ErrorReportTest, ReportWithoutLogIsStillRemembered) {
  g_pErrorReport->SetLogFile(INVALID_HANDLE_VALUE);
  Com_ReportError("quiet", 3, "x");
  // Nothing is written with no log. The message is still remembered under the key "file
  // (line)\r\nmessage", without the surrounding line breaks.
  EXPECT_EQ(g_pErrorReport->IsMessageShown("quiet (3)\r\nx"), 1);
}

TEST(WindowMessagesToString, RingOfLines) {
  XC_WindowMessagesToString tracer;
  // A ring of 16 lines, each "NoneMessage" until written. Age 0 is the newest.
  tracer.Initiate(16);
  for (DWORD dwAge = 0; dwAge < 16; ++dwAge) EXPECT_STREQ(tracer.GetMessageString(dwAge), "NoneMessage");
  // 17 messages overrun the 16 lines: age 0 holds wParam 17 (0x11), age 15 holds 2, and message 1
  // is gone. 0x8000 is WM_APP.
  for (UINT i = 1; i <= 17; ++i) tracer.AddMessage(0x8000, i, 0);
  EXPECT_STREQ(tracer.GetMessageString(0), "WM_APP                    , WPARAM 00000011 , LPARAM 00000000 \r\n");
  EXPECT_STREQ(tracer.GetMessageString(15), "WM_APP                    , WPARAM 00000002 , LPARAM 00000000 \r\n");
}

TEST(WindowMessagesToString, FiltersAndFormats) {
  XC_WindowMessagesToString tracer;
  tracer.Initiate(4);
  struct Case {
    UINT uMsg;
    const char* szExpected;  // null: not recorded
  } cases[] = {
      {0x0200, nullptr},  // WM_MOUSEMOVE
      {0x0020, nullptr},  // WM_SETCURSOR
      {0x0100, nullptr},  // WM_KEYDOWN
      {0x0104, "WM_SYSKEYDOWN             , WPARAM 0000abcd , LPARAM 00000001 \r\n"},
      {0x02A1, "WM_MOUSEHOVER             , WPARAM 0000abcd , LPARAM 00000001 \r\n"},
      {0x0501, "unknown 00000501          , WPARAM 0000abcd , LPARAM 00000001 \r\n"},
  };
  // A filtered message leaves the newest line unchanged. A code with no name prints as "unknown"
  // followed by its hex value.
  for (const Case& c : cases) {
    const std::string strBefore = tracer.GetMessageString(0);
    tracer.AddMessage(c.uMsg, 0xABCD, 1);
    if (c.szExpected) {
      EXPECT_STREQ(tracer.GetMessageString(0), c.szExpected);
    } else {
      EXPECT_EQ(tracer.GetMessageString(0), strBefore) << c.uMsg;
    }
  }
  // Age 4 lies outside a ring of 4 lines.
  EXPECT_STREQ(tracer.GetMessageString(4), "");  // out of the ring: reported, nothing read
}
