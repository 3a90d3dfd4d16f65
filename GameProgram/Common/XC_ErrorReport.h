// The error report: every failed check is written once to the debugger output, the error log and,
// when enabled, a message box; the program always goes on.
#pragma once

#include <map>
#include <string>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_String.h"
#include "Platform/Win32/Windows.h"

class XC_ErrorReport {
public:
  XC_ErrorReport();

  HRESULT ReportError(const char* szSourcePath, int nLine, const char* szMessage);
  HRESULT ShowMessage(const char* szText);
  // Plain output: no once-rule, no Windows error text, no added line breaks.
  HRESULT OutputMessage(const char* szText);
  // 1 when the text was reported before; otherwise remembers it and gives 0.
  int IsMessageShown(const char* szText);
  // A new log gets the reports kept so far first.
  HRESULT SetLogFile(HANDLE hFile);
  // While on, every report is also kept, for a start that fails before or without a log.
  void SetKeepReports(BOOL bKeep) { m_bKeepReports = bKeep; }
  const std::string& GetKeptReports() const { return m_strKept; }
  void ClearKeptReports() { m_strKept.clear(); }
  HRESULT ClearShownMessages();
  void SetMessageBox(BOOL bMessageBox) { m_bMessageBox = bMessageBox; }
  void SetShowOnce(BOOL bShowOnce) { m_bShowOnce = bShowOnce; }
  BOOL GetMessageBox() const { return m_bMessageBox; }
  BOOL GetShowOnce() const { return m_bShowOnce; }
  HANDLE GetLogFile() const { return m_hLogFile; }

private:
  HANDLE m_hLogFile;
  BOOL m_bMessageBox;
  BOOL m_bShowOnce;
  BOOL m_bKeepReports;
  std::string m_strKept;
  std::map<XC_String, int> m_ShownMessages;
};

extern XC_ErrorReport* g_pErrorReport;

void Com_ReportError(const char* szSourcePath, int nLine, const char* szMessage);
void Com_OutputMessage(const char* szText);

// A source path as reports name it, from the repository root.  The build maps absolute paths to
// that form; a compiler cache with a base folder hands the compiler paths relative to the build
// folder instead, so their leading "./" and "../" are dropped here.
consteval const char* XC_RootRelativePath(const char* szPath) {
  for (;;) {
    if (szPath[0] == '.' && szPath[1] == '/') {
      szPath += 2;
    } else if (szPath[0] == '.' && szPath[1] == '.' && szPath[2] == '/') {
      szPath += 3;
    } else {
      return szPath;
    }
  }
}

#define XC_SOURCE_PATH XC_RootRelativePath(__FILE__)

// The three check macros below report their argument as it is spelled at the call site: a call
// site's spacing is part of the text the program reports, so write it as that text must read.
// The project's .clang-format leaves their arguments alone (WhitespaceSensitiveMacros); keep any
// new check macro of this kind on that list.  tools/check_report_texts.py shows that formatting
// the tree changes no reported text.

// Reports a failed result code with the statement's own text and returns it.
#define XC_FAILED_RETURN(statement)                                                                    \
  do {                                                                                                 \
    const HRESULT xc_hrResult = (statement);                                                           \
    if (xc_hrResult < 0) {                                                                             \
      Com_ReportError(XC_SOURCE_PATH, __LINE__,                                                        \
                      Com_FormatString("( %s ) failed , hr = %x ", #statement,                         \
                                       static_cast<unsigned int>(xc_hrResult)));                       \
      return xc_hrResult;                                                                              \
    }                                                                                                  \
  } while (0)

// Reports a failed result code and goes on; evaluates to the result code.
#define XC_FAILED_REPORT(statement)                                                                    \
  ([&]() -> HRESULT {                                                                                  \
    const HRESULT xc_hrResult = (statement);                                                           \
    if (xc_hrResult < 0) {                                                                             \
      Com_ReportError(XC_SOURCE_PATH, __LINE__,                                                        \
                      Com_FormatString("( %s ) failed , hr = %x ", #statement,                         \
                                       static_cast<unsigned int>(xc_hrResult)));                       \
    }                                                                                                  \
    return xc_hrResult;                                                                                \
  }())

// Reports a false condition with its own text and goes on; evaluates to the condition.
#define XC_ASSERT(condition)                                                                           \
  ([&]() -> bool {                                                                                     \
    const bool xc_bHolds = static_cast<bool>(condition);                                               \
    if (!xc_bHolds) Com_ReportError(XC_SOURCE_PATH, __LINE__, Com_FormatString("( %s ) failed", #condition)); \
    return xc_bHolds;                                                                                  \
  }())

// A direct report with a message of the caller's own (or none).
#define XC_REPORT(message) Com_ReportError(XC_SOURCE_PATH, __LINE__, (message))
