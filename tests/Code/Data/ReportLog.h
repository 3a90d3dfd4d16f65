// A test whose reports all go to a log of its own, every one of them written (no once-rule).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "tests/TestSupport.h"

class ReportLogTest : public testing::Test {
protected:
  void SetUp() override {
    g_pErrorReport->SetShowOnce(0);
    SetLastError(0);
  }
  void TearDown() override { g_pErrorReport->SetShowOnce(1); }

  std::string Log() const { return m_Reports.Text(); }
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
  TestSupport::ReportLog m_Reports;
};
