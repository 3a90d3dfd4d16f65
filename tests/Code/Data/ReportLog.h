// Points the global error report at a log of its own for one test, writing every report (no
// once-rule), and restores it afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "tests/TestSupport.h"

class ReportLogTest : public testing::Test {
protected:
  void SetUp() override {
    m_strLog = m_Folder / "ErrorMessage.txt";
    m_hLog = CreateFileA(m_strLog.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(m_hLog, INVALID_HANDLE_VALUE);
    g_pErrorReport->SetLogFile(m_hLog);
    g_pErrorReport->SetShowOnce(0);
    SetLastError(0);
  }
  void TearDown() override {
    g_pErrorReport->SetLogFile(INVALID_HANDLE_VALUE);
    g_pErrorReport->SetShowOnce(1);
    CloseHandle(m_hLog);
  }

  std::string Log() const { return TestSupport::ReadFile(m_strLog); }
  // Number of reports written so far: each starts with a line break and the source path.
  int ReportCount() const { return Count(Log(), "\r\nCode/") + Count(Log(), "\r\nGameProgram/"); }
  bool Logged(const std::string& strText) const { return Log().find(strText) != std::string::npos; }
  static int Count(const std::string& strText, const std::string& strPart) {
    int nCount = 0;
    for (size_t nPos = strText.find(strPart); nPos != std::string::npos; nPos = strText.find(strPart, nPos + 1))
      ++nCount;
    return nCount;
  }

  TestSupport::TempFolder m_Folder;
  std::string m_strLog;
  HANDLE m_hLog = INVALID_HANDLE_VALUE;
};
