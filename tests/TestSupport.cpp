#include "tests/TestSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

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
