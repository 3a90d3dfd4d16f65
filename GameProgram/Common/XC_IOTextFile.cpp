/*
 * Turns text into a list of C strings that live in blocks owned by m_BlockList. ReadWholeFile
 * reads a file into one buffer with a spare byte, and LoadFromBuffer keeps that buffer as a block,
 * ending each line in place with a NUL. AddLine instead copies each line into shared blocks that
 * AllocLine carves out, starting a new block through AddBlock when one is full. Clear drops the
 * line pointers and the blocks together, so a pointer from GetLine or GetNextLine stays valid only
 * until the next Clear or load. ReadLine and FindLine work on a caller's buffer and leave the
 * lists untouched.
 */
#include "GameProgram/Common/XC_IOTextFile.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextLines.h"

namespace {

// Lines added one at a time share blocks of this size.
constexpr size_t XD_LineBlockSize = 64 * 1024;

// Closes the handle when the scope ends.
struct FileCloser {
  HANDLE hFile;
  // Every return after a successful open closes the handle, including the early failure returns.
  ~FileCloser() { CloseHandle(hFile); }
};

}  // namespace

// With zero room, the first AddLine always goes through AddBlock.
XC_IOTextFile::XC_IOTextFile() : m_dwReadPos(0), m_pBlockFree(nullptr), m_nBlockRoom(0) {}

XC_IOTextFile::~XC_IOTextFile() = default;

XC_IOTextFile::XE_ReadResult XC_IOTextFile::ReadWholeFile(const char* szFileName, std::unique_ptr<char[]>* ppBuffer,
                                                           DWORD* pdwSize) {
  const HANDLE hFile = CreateFileA(szFileName, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (hFile == INVALID_HANDLE_VALUE) return XE_OpenFailed;
  const FileCloser closer{hFile};
  // Only the low 32 bits of the size are asked for.
  const DWORD dwSize = GetFileSize(hFile, nullptr);
  if (dwSize == INVALID_FILE_SIZE) return XE_ReadFailed;
  // The +1 is done in size_t, so counting the spare byte cannot wrap in DWORD arithmetic;
  // LoadFromBuffer writes its NUL into that byte.
  std::unique_ptr<char[]> pBuffer(new (std::nothrow) char[size_t{dwSize} + 1]);
  if (!XC_ASSERT(pBuffer)) return XE_ReadFailed;
  DWORD dwRead = 0;
  // A short read counts as failed: the bytes it did not bring are never parsed.
  if (!ReadFile(hFile, pBuffer.get(), dwSize, &dwRead, nullptr) || dwRead != dwSize) return XE_ReadFailed;
  *ppBuffer = std::move(pBuffer);
  *pdwSize = dwSize;
  return XE_ReadDone;
}

HRESULT XC_IOTextFile::LoadFile(const char* szFileName) {
  std::unique_ptr<char[]> pBuffer;
  DWORD dwSize = 0;
  // Open and read failures get separate reports, and both give E_FAIL.
  switch (ReadWholeFile(szFileName, &pBuffer, &dwSize)) {
    case XE_OpenFailed:
      XC_REPORT(Com_FormatString("XC_IOTextFile 載入檔案 %s 錯誤 ", szFileName));
      return E_FAIL;
    case XE_ReadFailed:
      XC_REPORT(Com_FormatString("XC_IOTextFile ReadFile時錯誤 %s  ", szFileName));
      return E_FAIL;
    case XE_ReadDone: break;
  }
  // LoadFromMemory copies the read buffer; an empty file is reported there and leaves no lines.
  return LoadFromMemory(pBuffer.get(), dwSize);
}

HRESULT XC_IOTextFile::LoadFromMemory(const char* lpstrBuf, DWORD dwSize) {
  // A null or empty buffer is reported and leaves an empty list, and Clear's S_OK is returned.
  if (!XC_ASSERT(lpstrBuf) || !XC_ASSERT(dwSize > 0)) return Clear();
  std::unique_ptr<char[]> pBuffer(new (std::nothrow) char[size_t{dwSize} + 1]);
  if (!XC_ASSERT(pBuffer)) {
    Clear();
    return E_OUTOFMEMORY;
  }
  memcpy(pBuffer.get(), lpstrBuf, dwSize);
  return LoadFromBuffer(std::move(pBuffer), dwSize);
}

HRESULT XC_IOTextFile::LoadFromBuffer(std::unique_ptr<char[]> pBuffer, DWORD dwSize) {
  // Clearing first frees the old blocks before the new one is kept, so old line pointers become
  // invalid here.
  Clear();
  if (!XC_ASSERT(pBuffer) || !XC_ASSERT(dwSize > 0)) return S_OK;
  char* p = pBuffer.get();
  // This NUL ends the text even when the last line has no line break.
  p[dwSize] = '\0';
  m_BlockList.push_back(std::move(pBuffer));
  // Content lines are rarely shorter than this: the list then grows once or not at all.
  m_LineList.reserve(dwSize / 32);
  // Each line's pEnd byte is overwritten with a NUL, so every pushed pointer is a C string inside
  // the kept block.
  XC_TextLines lines(p, dwSize);
  for (XC_TextLines::XS_Line line; lines.Next(&line);) {
    *line.pEnd = '\0';
    m_LineList.push_back(line.pBegin);
  }
  return S_OK;
}

HRESULT XC_IOTextFile::SaveToMemory(char** ppBuffer, DWORD* pdwSize) {
  size_t nSize = 0;
  // Each line adds 2 bytes for CR LF: the lines "ab" and "c" need 4 + 3 = 7 bytes.
  for (const char* szLine : m_LineList) nSize += strlen(szLine) + 2;
  // An empty list still gets a 1-byte block, so the caller always has something to delete[], with
  // size 0.
  char* pBuffer = new (std::nothrow) char[nSize ? nSize : 1];
  if (!XC_ASSERT(pBuffer)) return E_OUTOFMEMORY;
  char* pOut = pBuffer;
  for (const char* szLine : m_LineList) {
    const size_t nLength = strlen(szLine);
    memcpy(pOut, szLine, nLength);
    pOut[nLength] = '\r';
    pOut[nLength + 1] = '\n';
    pOut += nLength + 2;
  }
  *ppBuffer = pBuffer;
  *pdwSize = static_cast<DWORD>(nSize);
  return S_OK;
}

HRESULT XC_IOTextFile::SaveFile(const char* szFileName) {
  // CREATE_ALWAYS empties an existing file before the write.
  const HANDLE hFile = CreateFileA(szFileName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (hFile == INVALID_HANDLE_VALUE) {
    // No message: the report names only this place.
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  const FileCloser closer{hFile};
  // One write of the whole text: the same bytes as a write per line, without the calls.
  char* pBuffer = nullptr;
  DWORD dwSize = 0;
  // If this returns early, the closer still closes the handle.
  XC_FAILED_RETURN(SaveToMemory(&pBuffer, &dwSize));
  const std::unique_ptr<char[]> pOwned(pBuffer);
  DWORD dwWritten = 0;
  // A short write counts as a failure, even though the file may already hold part of the text.
  if (!WriteFile(hFile, pBuffer, dwSize, &dwWritten, nullptr) || dwWritten != dwSize) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  return S_OK;
}

const char* XC_IOTextFile::GetLine(int nIndex) {
  // The negative check comes first, so the cast to size_t cannot turn -1 into a huge valid-looking
  // index.
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_LineList.size()) return nullptr;
  return m_LineList[nIndex];
}

const char* XC_IOTextFile::GetNextLine() {
  // Only Clear, and the loads that call it, reset the read position; AddLine leaves it where it
  // is.
  if (m_dwReadPos >= m_LineList.size()) return nullptr;
  return m_LineList[m_dwReadPos++];
}

DWORD XC_IOTextFile::GetLineCount() { return static_cast<DWORD>(m_LineList.size()); }

HRESULT XC_IOTextFile::AddLine(const char* szLine) {
  if (!XC_ASSERT(szLine)) return E_POINTER;
  const size_t nLength = strlen(szLine);
  char* pLine = AllocLine(nLength);
  if (!pLine) return E_OUTOFMEMORY;
  // The copy takes nLength + 1 bytes, so the NUL comes along into the room that AllocLine sized
  // for it.
  memcpy(pLine, szLine, nLength + 1);
  m_LineList.push_back(pLine);
  return S_OK;
}

HRESULT XC_IOTextFile::Clear() {
  m_LineList.clear();
  m_BlockList.clear();
  m_pBlockFree = nullptr;
  m_nBlockRoom = 0;
  m_dwReadPos = 0;
  return S_OK;
}

char* XC_IOTextFile::ReadLine(const char* pBuf, DWORD dwSize, DWORD* pdwPos) {
  DWORD dwStart = 0;
  if (!XC_ASSERT(pBuf && pdwPos) || !FindLine(pBuf, dwSize, pdwPos, &dwStart)) return nullptr;
  // The line is the span from its first byte up to the break position that FindLine stored. The
  // next call starts at that break, which FindLine skips.
  const DWORD dwLength = *pdwPos - dwStart;
  char* pLine = new (std::nothrow) char[dwLength + 1];
  if (!XC_ASSERT(pLine)) return nullptr;
  memcpy(pLine, pBuf + dwStart, dwLength);
  pLine[dwLength] = '\0';
  return pLine;
}

bool XC_IOTextFile::FindLine(const char* pBuf, DWORD dwSize, DWORD* pdwPos, DWORD* pdwStart) {
  // Once the position is at or past the end, nothing is left and *pdwPos stays as it is.
  if (*pdwPos >= dwSize) return false;
  const char* pEnd = pBuf + dwSize;
  const char* pStart = XC_TextLines::SkipLineBreaks(pBuf + *pdwPos, pEnd);
  // When only line breaks remain, the result is false and *pdwPos is not moved.
  if (pStart >= pEnd) return false;
  *pdwStart = static_cast<DWORD>(pStart - pBuf);
  *pdwPos = static_cast<DWORD>(XC_TextLines::FindLineBreak(pStart, pEnd) - pBuf);
  return true;
}

bool XC_IOTextFile::AddBlock(size_t nSize) {
  char* pBlock = new (std::nothrow) char[nSize];
  if (!XC_ASSERT(pBlock)) return false;
  m_BlockList.emplace_back(pBlock);
  // The previous block's leftover room is abandoned, but the block stays owned until Clear.
  m_pBlockFree = pBlock;
  m_nBlockRoom = nSize;
  return true;
}

char* XC_IOTextFile::AllocLine(size_t nLength) {
  // With 50 bytes of room, a 100-byte line starts a new 65536-byte block. A 100000-byte line gets
  // a block of exactly 100001 bytes.
  if (m_nBlockRoom < nLength + 1 && !AddBlock(std::max(nLength + 1, XD_LineBlockSize))) return nullptr;
  char* pLine = m_pBlockFree;
  m_pBlockFree += nLength + 1;
  m_nBlockRoom -= nLength + 1;
  return pLine;
}
