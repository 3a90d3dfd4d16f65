// Makes .fon bitmap-font files: each requested character drawn with a typeface into a cell and
// kept as 8-bit coverage.  The file has a record slot for every code up to the highest one asked
// for; codes not asked for are empty.
#pragma once

#include <vector>

#include "Platform/Win32/Windows.h"

class JC_D3DFontFileWriter {
public:
  // Codes are single bytes or Big5 pairs (lead byte x 256 + trail byte).
  static HRESULT Write(const char* szPathName, const char* szFaceName, DWORD dwCellSize,
                       const std::vector<DWORD>& Codes);
  // Printable ASCII and every Big5 pair (lead bytes 0xA1 to 0xF9).
  static std::vector<DWORD> AllCodes();
  // The codes of the characters of a Big5 text, each once, in ascending order.
  static std::vector<DWORD> CodesOfText(const char* szText);
};
