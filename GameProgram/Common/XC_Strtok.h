// Splits one script or value line into tokens and converts them.  Blanks, tabs, '(', ')' and ','
// separate tokens; Big5 double-byte characters are never split.
#pragma once

#include <deque>
#include <memory>

#include "Platform/Win32/Windows.h"

class XC_Strtok {
public:
  XC_Strtok() = default;
  XC_Strtok(const XC_Strtok&) = delete;
  XC_Strtok& operator=(const XC_Strtok&) = delete;
  virtual ~XC_Strtok() = default;

  // Tokenizes a copy of the text; earlier tokens become invalid.
  HRESULT SetData(const char* szToken);
  bool HasToken() const { return !m_TokenList.empty(); }
  // The first token, taken out of the list when bRemove is set; null when there is none.
  const char* GetToken(bool bRemove = true);
  int GetInt(bool bRemove = true);
  // "0x" reads hexadecimal, otherwise signed decimal.
  DWORD GetDword(bool bRemove = true);
  double GetFloat(bool bRemove = true);
  // True exactly for "1", "TRUE" and "true".
  bool GetBool(bool bRemove = true);
  void RemoveToken();

  // The boolean rule of every value in the system's texts.
  static bool IsTrueText(const char* szText);

private:
  const char* GetReportedToken(bool bRemove);

  std::deque<const char*> m_TokenList;
  std::unique_ptr<char[]> m_pData;
};
