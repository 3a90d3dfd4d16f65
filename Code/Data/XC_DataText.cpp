#include "Code/Data/XC_DataText.h"

#include <cstring>

#include "GameProgram/Common/Com_Function.h"

// A lead byte at the very end has no trail byte and counts as a character of its own.
void DataText_CutToBytes(std::string& strText, uint32_t dwMaxBytes) {
  size_t nKept = 0;
  while (nKept < strText.size()) {
    const size_t nCharBytes = IsDBCSLeadByte(static_cast<BYTE>(strText[nKept])) && nKept + 1 < strText.size() ? 2 : 1;
    if (nKept + nCharBytes > dwMaxBytes) break;
    nKept += nCharBytes;
  }
  strText.resize(nKept);
}

void DataText_FitToBytes(std::string& strText, uint32_t dwBytes) {
  DataText_CutToBytes(strText, dwBytes);
  while (strText.size() + 2 <= dwBytes) strText += XD_FullWidthSpace;
  if (strText.size() < dwBytes) strText += ' ';
}

const char* DataText_ToTempString(std::string strText) {
  DataText_CutToBytes(strText, XD_TempStringSize - 1);
  char* szSlot = Com_GetTempString();
  std::memcpy(szSlot, strText.c_str(), strText.size() + 1);
  return szSlot;
}
