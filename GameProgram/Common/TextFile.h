// The older twin of XC_IOTextFile, used by the comma-separated tables, the script flag files and
// save data; it can also hand its lines back as one block of memory.
#pragma once

#include "GameProgram/Common/XC_IOTextFile.h"

class CTextFile {
public:
  CTextFile() = default;
  CTextFile(const CTextFile&) = delete;
  CTextFile& operator=(const CTextFile&) = delete;
  virtual ~CTextFile() = default;

  HRESULT LoadFromMemory(const char* pBuffer, DWORD dwSize);
  // Every line followed by CR LF in one new block the caller frees with delete[] (no NUL at the end).
  HRESULT SaveToMemory(char** ppBuffer, DWORD* pdwSize);
  HRESULT AddLine(const char* szLine) { return m_Lines.AddLine(szLine); }
  const char* GetNextLine() { return m_Lines.GetNextLine(); }
  HRESULT Clear() { return m_Lines.Clear(); }
  char* ReadLine(const char* pBuf, DWORD dwSize, DWORD* pdwPos) { return m_Lines.ReadLine(pBuf, dwSize, pdwPos); }

private:
  XC_IOTextFile m_Lines;
};
