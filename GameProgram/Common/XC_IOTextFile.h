// A file or memory buffer read as a list of lines, and lines written back with CR LF.  Lines end at
// CR, LF or CR LF; empty lines are dropped.  The text tree, animation files and dialogue scripts
// read through it.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Win32/Windows.h"

class XC_IOTextFile {
public:
  enum XE_ReadResult { XE_ReadDone, XE_OpenFailed, XE_ReadFailed };

  XC_IOTextFile();
  XC_IOTextFile(const XC_IOTextFile&) = delete;
  XC_IOTextFile& operator=(const XC_IOTextFile&) = delete;
  virtual ~XC_IOTextFile();

  virtual HRESULT LoadFile(const char* szFileName);
  // Replaces the lines by those of the buffer.
  virtual HRESULT LoadFromMemory(const char* lpstrBuf, DWORD dwSize);
  virtual HRESULT SaveFile(const char* szFileName);
  // Null past the end.
  virtual const char* GetLine(int nIndex);
  // The line at the read position, which then advances; null at the end.
  virtual const char* GetNextLine();
  virtual DWORD GetLineCount();
  virtual HRESULT AddLine(const char* szLine);
  virtual HRESULT Clear();
  // The next line of the buffer from *pdwPos in a new block the caller frees with delete[]; null
  // when only line breaks are left.  *pdwPos moves past the line.
  virtual char* ReadLine(const char* pBuf, DWORD dwSize, DWORD* pdwPos);

  // Takes a block of dwSize bytes of text followed by room for one more, and cuts it into lines in
  // place instead of copying them: a whole file read is split without a second copy.
  HRESULT LoadFromBuffer(std::unique_ptr<char[]> pBuffer, DWORD dwSize);
  // Every line followed by CR LF in one new block the caller frees with delete[] (no NUL at the end).
  HRESULT SaveToMemory(char** ppBuffer, DWORD* pdwSize);

  // Reads a whole file (read access, no sharing) into a new block with one spare byte at the end.
  static XE_ReadResult ReadWholeFile(const char* szFileName, std::unique_ptr<char[]>* ppBuffer, DWORD* pdwSize);

private:
  static bool FindLine(const char* pBuf, DWORD dwSize, DWORD* pdwPos, DWORD* pdwStart);
  // Room for a line of nLength bytes and its NUL, carved from the line blocks.
  char* AllocLine(size_t nLength);
  bool AddBlock(size_t nSize);

  std::vector<char*> m_LineList;
  DWORD m_dwReadPos;
  // The lines live in a few large blocks instead of one heap block each: loading a big file is
  // then a handful of allocations.
  std::vector<std::unique_ptr<char[]>> m_BlockList;
  char* m_pBlockFree;
  size_t m_nBlockRoom;
};
