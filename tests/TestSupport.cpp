#include "tests/TestSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "GameProgram/Common/XC_ErrorReport.h"

namespace TestSupport {

TempFolder::TempFolder() {
  std::string strTemplate = (std::filesystem::temp_directory_path() / "gametest-XXXXXX").string();
  if (!mkdtemp(strTemplate.data())) throw std::runtime_error("mkdtemp failed");
  m_strPath = strTemplate + "/";
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(m_strPath, ec);
}

ReportLog::ReportLog() {
  m_hLog = CreateFileA((m_Folder / "ErrorMessage.txt").c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                       nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  g_pErrorReport->SetLogFile(m_hLog);
  g_pErrorReport->ClearShownMessages();
}

ReportLog::~ReportLog() {
  g_pErrorReport->SetLogFile(INVALID_HANDLE_VALUE);
  CloseHandle(m_hLog);
}

std::string ReportLog::Text() const { return ReadFile(m_Folder / "ErrorMessage.txt"); }

std::string ReadFile(const std::string& strPath) {
  std::ifstream in(strPath, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const std::string& strPath, const std::string& strBytes) {
  std::filesystem::create_directories(std::filesystem::path(strPath).parent_path());
  std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
  out.write(strBytes.data(), static_cast<std::streamsize>(strBytes.size()));
}

bool FileExists(const std::string& strPath) {
  struct stat st;
  return stat(strPath.c_str(), &st) == 0;
}

std::string FixturePath(const std::string& strName) { return std::string(TEST_FIXTURES_DIR) + "/" + strName; }

}  // namespace TestSupport
