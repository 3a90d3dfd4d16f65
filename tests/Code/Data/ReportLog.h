// A test whose reports all go to a log of its own, every one of them written (no once-rule).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

// Number of reports in a report log's text: each starts with a line break and the source path.
inline int ReportCountIn(const std::string& strLog) {
  int nCount = 0;
  for (const char* szFolder : {"\r\nCode/", "\r\nGameProgram/"}) {
    for (size_t nPos = strLog.find(szFolder); nPos != std::string::npos; nPos = strLog.find(szFolder, nPos + 1))
      ++nCount;
  }
  return nCount;
}

class ReportLogTest : public testing::Test {
protected:
  void SetUp() override {
    g_pErrorReport->SetShowOnce(0);
    SetLastError(0);
  }
  void TearDown() override { g_pErrorReport->SetShowOnce(1); }

  std::string Log() const { return m_Reports.Text(); }
  // Number of reports written so far.
  int ReportCount() const { return ReportCountIn(Log()); }
  bool Logged(const std::string& strText) const { return Log().find(strText) != std::string::npos; }
  static int Count(const std::string& strText, const std::string& strPart) {
    int nCount = 0;
    for (size_t nPos = strText.find(strPart); nPos != std::string::npos; nPos = strText.find(strPart, nPos + 1))
      ++nCount;
    return nCount;
  }

  TestSupport::TempFolder m_Folder;
  TestSupport::ReportLog m_Reports;
};
