// A log of the engine's error report for one test (the game's tests; the platform's own do without).
#pragma once

#include <string>

#include "tests/TestSupport.h"

namespace TestSupport {

// Sends the global error report to a log of its own while it lives, with the once-rule's memory cleared.
class ReportLog {
public:
  ReportLog();
  ~ReportLog();
  ReportLog(const ReportLog&) = delete;
  ReportLog& operator=(const ReportLog&) = delete;

  std::string Text() const;

private:
  TempFolder m_Folder;
  void* m_hLog;
};

}  // namespace TestSupport
