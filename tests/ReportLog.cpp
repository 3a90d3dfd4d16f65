/*
 * Routes the global error report to a fresh file in the object's own temporary folder for its
 * life; Text reads that file back.
 */
#include "tests/ReportLog.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "Platform/Win32/Windows.h"

namespace TestSupport {

ReportLog::ReportLog() {
  m_hLog = CreateFileA((m_Folder / "ErrorMessage.txt").c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                       nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  g_pErrorReport->SetLogFile(m_hLog);
  g_pErrorReport->ClearShownMessages();
}

ReportLog::~ReportLog() {
  // The report is detached before the handle closes, so it never writes through a closed handle.
  g_pErrorReport->SetLogFile(INVALID_HANDLE_VALUE);
  CloseHandle(m_hLog);
}

std::string ReportLog::Text() const { return ReadFile(m_Folder / "ErrorMessage.txt"); }

}  // namespace TestSupport
