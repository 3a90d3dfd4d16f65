// Small helpers shared by the test programs.
#pragma once

#include <string>

namespace TestSupport {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder with a trailing '/'.
  const std::string& Path() const { return m_strPath; }
  std::string operator/(const std::string& strName) const { return m_strPath + strName; }

private:
  std::string m_strPath;
};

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

std::string ReadFile(const std::string& strPath);
void WriteFile(const std::string& strPath, const std::string& strBytes);
bool FileExists(const std::string& strPath);
std::string FixturePath(const std::string& strName);

}  // namespace TestSupport
