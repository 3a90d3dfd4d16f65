// Writes the sample skinned, animated X file in text and binary form with its texture:
//   make_sample_xfile [folder]   (default sample/Data/Model)
// Built by CMake as the target make_sample_xfile.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/XFileSample.h"

namespace {

bool WriteFile(const std::filesystem::path& Path, const std::string& strBytes) {
  std::ofstream File(Path, std::ios::binary);
  File.write(strBytes.data(), static_cast<std::streamsize>(strBytes.size()));
  return static_cast<bool>(File);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path Folder = argc > 1 ? argv[1] : "sample/Data/Model";
  std::error_code Error;
  std::filesystem::create_directories(Folder, Error);
  const bool bWritten = WriteFile(Folder / "Sway.x", XFileSample::Text()) &&
                        WriteFile(Folder / "SwayBinary.x", XFileSample::Binary()) &&
                        WriteFile(Folder / XFileSample::kTextureName, XFileSample::TextureBitmap(0xE0C080));
  if (!bWritten) {
    std::fprintf(stderr, "cannot write the sample X files into %s\n", Folder.string().c_str());
    return 1;
  }
  return 0;
}
