// The older tokenizer: splits a text on the caller's own delimiter set (strtok rules: runs of
// delimiters separate, empty tokens never appear).  Every read takes the token out of the list.
#pragma once

#include <deque>
#include <memory>

#include "Platform/Win32/Windows.h"

class CStrtok {
public:
  CStrtok() = default;
  CStrtok(const CStrtok&) = delete;
  CStrtok& operator=(const CStrtok&) = delete;
  virtual ~CStrtok() = default;

  HRESULT SetData(const char* szToken, const char* szDelimiters);
  bool HasToken() const { return !m_TokenList.empty(); }
  // Null when there is no token.
  const char* GetToken();
  int GetInt();
  // "0x" reads hexadecimal, otherwise signed decimal.
  DWORD GetDword();

private:
  const char* GetReportedToken();

  std::deque<const char*> m_TokenList;
  std::unique_ptr<char[]> m_pData;
};
