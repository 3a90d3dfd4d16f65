// Makes a .fon bitmap-font file from an installed typeface.
//   make_fon OUT.fon [--face NAME] [--size CELL] [--chars TEXT_FILE]
// NAME and TEXT_FILE are UTF-8.  Without --chars the file holds printable ASCII and every Big5
// character (about 17 MB at cell size 16); with it, only the characters of the text.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Platform/CodePage/Big5Text.h"
#include "ProgramCode/DirectX/D3d/JC_D3DFontFileWriter.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: make_fon OUT.fon [--face NAME] [--size CELL] [--chars TEXT_FILE]\n");
  return 2;
}

bool ReadText(const char* szPath, std::string& strText) {
  FILE* pFile = std::fopen(szPath, "rb");
  if (!pFile) return false;
  char Buffer[4096];
  size_t nRead = 0;
  while ((nRead = std::fread(Buffer, 1, sizeof(Buffer), pFile)) > 0) strText.append(Buffer, nRead);
  std::fclose(pFile);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argv[1][0] == '-') return Usage();
  std::string strFace = "細明體";
  DWORD dwCell = 16;
  std::string strChars;
  for (int i = 2; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--face")) {
      strFace = Big5Text::FromUtf8(argv[i + 1]);
    } else if (!std::strcmp(argv[i], "--size")) {
      dwCell = static_cast<DWORD>(std::strtoul(argv[i + 1], nullptr, 10));
    } else if (!std::strcmp(argv[i], "--chars")) {
      if (!ReadText(argv[i + 1], strChars)) return Usage();
    } else {
      return Usage();
    }
  }
  // Line breaks of the character file are no characters.
  std::string strBig5;
  for (char c : Big5Text::FromUtf8(strChars)) {
    if (c != '\r' && c != '\n') strBig5 += c;
  }
  const auto Codes = strBig5.empty() ? JC_D3DFontFileWriter::AllCodes() : JC_D3DFontFileWriter::CodesOfText(strBig5.c_str());
  const HRESULT hr = JC_D3DFontFileWriter::Write(argv[1], strFace.c_str(), dwCell, Codes);
  if (FAILED(hr)) {
    std::fprintf(stderr, "make_fon: cannot make %s (0x%08x)\n", argv[1], static_cast<unsigned int>(hr));
    return 1;
  }
  return 0;
}
