// Points the global error report at a log of the test's own while it lives, so that a test can
// see what was reported.
#pragma once

#include <string>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "Platform/Windows.h"
#include "tests/TestSupport.h"

class ReportLog {
public:
  ReportLog() {
    m_strPath = m_Folder / "ErrorMessage.txt";
    m_hLog = CreateFileA(m_strPath.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    g_pErrorReport->SetLogFile(m_hLog);
    g_pErrorReport->ClearShownMessages();
  }
  ~ReportLog() {
    g_pErrorReport->SetLogFile(INVALID_HANDLE_VALUE);
    CloseHandle(m_hLog);
  }
  ReportLog(const ReportLog&) = delete;
  ReportLog& operator=(const ReportLog&) = delete;

  std::string Text() const { return TestSupport::ReadFile(m_strPath); }
  bool Has(const std::string& strPart) const { return Text().find(strPart) != std::string::npos; }
  bool Empty() const { return Text().empty(); }

private:
  TestSupport::TempFolder m_Folder;
  std::string m_strPath;
  HANDLE m_hLog = INVALID_HANDLE_VALUE;
};
