// A game-text file cut short: content that words only the texts it chooses.
#pragma once

#include <algorithm>
#include <string>

#include "Platform/Win32/Windows.h"

// The texts of the file with ids below dwEnd, each ended by CR LF.  Ids count the non-empty lines.
inline std::string GameTextsBefore(const std::string& strFile, DWORD dwEnd) {
  std::string strTexts;
  DWORD dwID = 0;
  for (size_t nStart = 0; nStart < strFile.size() && dwID < dwEnd;) {
    const size_t nEnd = std::min(strFile.find_first_of("\r\n", nStart), strFile.size());
    if (nEnd > nStart) {
      strTexts += strFile.substr(nStart, nEnd - nStart) + "\r\n";
      ++dwID;
    }
    nStart = nEnd + 1;
  }
  return strTexts;
}
