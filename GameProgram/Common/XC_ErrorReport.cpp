/*
 * Sends error reports and plain messages to the debugger, a log file, a kept buffer and,
 * optionally, a message box. ReportError puts the source path and line in front of the message and
 * passes it to ShowMessage. ShowMessage may drop repeated texts and adds the Windows last-error
 * text. Com_ReportError and Com_OutputMessage both go through g_pErrorReport, which points at the
 * file-local instance. Text kept before a log handle is set is written out when SetLogFile is
 * called.
 */
#include "GameProgram/Common/XC_ErrorReport.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Constructed before any other static object, so that reports during start-up are kept.
[[gnu::init_priority(101)]] XC_ErrorReport g_ErrorReport;

void WriteToLog(HANDLE hLogFile, const char* pText, size_t nLength) {
  if (hLogFile == INVALID_HANDLE_VALUE) return;
  DWORD dwWritten = 0;
  // The write is flushed at once, so the text is on disk before the call returns.
  WriteFile(hLogFile, pText, static_cast<DWORD>(nLength), &dwWritten, nullptr);
  FlushFileBuffers(hLogFile);
}

// The system's text of a last error, or "" when it has none.
std::string WindowsErrorText(DWORD dwLastError) {
  // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text, which is why it is freed
  // with LocalFree.
  char* szSystemText = nullptr;
  const DWORD dwLength = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, dwLastError, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                                        reinterpret_cast<LPSTR>(&szSystemText), 0, nullptr);
  if (dwLength == 0 || !szSystemText) return std::string();
  std::string strText = szSystemText;
  LocalFree(szSystemText);
  return strText;
}

}  // namespace

XC_ErrorReport* g_pErrorReport = &g_ErrorReport;

XC_ErrorReport::XC_ErrorReport() : m_hLogFile(INVALID_HANDLE_VALUE), m_bMessageBox(0), m_bShowOnce(1), m_bKeepReports(0) {}

HRESULT XC_ErrorReport::ReportError(const char* szSourcePath, int nLine, const char* szMessage) {
  char szLine[64];
  snprintf(szLine, sizeof(szLine), " (%d)\r\n", nLine);
  std::string strText = szSourcePath ? szSourcePath : "";
  strText += szLine;
  if (szMessage) strText += szMessage;
  return ShowMessage(strText.c_str());
}

HRESULT XC_ErrorReport::ShowMessage(const char* szText) {
  // Read first, before anything here can change the thread's last error.
  const DWORD dwLastError = GetLastError();
  // Repeats are matched on the text alone, so with m_bShowOnce on (the default) a repeat is
  // dropped even if its last error differs.
  if (m_bShowOnce && IsMessageShown(szText)) return S_OK;

  std::string strOutput = "\r\n";
  strOutput += szText;
  strOutput += "\r\n";
  if (dwLastError != 0) {
    const std::string strSystemText = WindowsErrorText(dwLastError);
    if (!strSystemText.empty()) strOutput += "Windows Last Error = " + strSystemText + "\r\n";
  }
  if (IsDebuggerPresent() == 1) OutputDebugStringA(strOutput.c_str());
  WriteToLog(m_hLogFile, strOutput.data(), strOutput.size());
  if (m_bKeepReports) m_strKept += strOutput;
  // The box shows only szText, without the added last-error line.
  if (m_bMessageBox == 1) MessageBoxA(nullptr, szText, "Debug", MB_OK);
  return S_OK;
}

HRESULT XC_ErrorReport::OutputMessage(const char* szText) {
  if (!szText) return S_OK;
  if (IsDebuggerPresent() == 1) OutputDebugStringA(szText);
  WriteToLog(m_hLogFile, szText, std::strlen(szText));
  if (m_bKeepReports) m_strKept += szText;
  if (m_bMessageBox == 1) MessageBoxA(nullptr, szText, "Message", MB_OK);
  return S_OK;
}

int XC_ErrorReport::IsMessageShown(const char* szText) {
  // emplace inserts only a new key, so .second is true on a text's first sighting; that returns 0
  // and records the text.
  return m_ShownMessages.emplace(XC_String(szText), 1).second ? 0 : 1;
}

HRESULT XC_ErrorReport::SetLogFile(HANDLE hFile) {
  m_hLogFile = hFile;
  // The kept text is not cleared afterwards, so each later call with a non-null handle writes it
  // again.
  if (m_hLogFile && !m_strKept.empty()) WriteToLog(m_hLogFile, m_strKept.data(), m_strKept.size());
  return S_OK;
}

HRESULT XC_ErrorReport::ClearShownMessages() {
  m_ShownMessages.clear();
  return S_OK;
}

void Com_ReportError(const char* szSourcePath, int nLine, const char* szMessage) {
  g_pErrorReport->ReportError(szSourcePath, nLine, szMessage);
}

void Com_OutputMessage(const char* szText) { g_pErrorReport->OutputMessage(szText); }
