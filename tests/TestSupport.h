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

std::string ReadFile(const std::string& strPath);
void WriteFile(const std::string& strPath, const std::string& strBytes);
bool FileExists(const std::string& strPath);
std::string FixturePath(const std::string& strName);

}  // namespace TestSupport
