/*
 * Reads a font file by absolute offsets. The header is an image of XS_D3DFontCreateInfo whose
 * face-name bytes are shifted up by one. Each character code has one fixed-size record giving
 * width, height and a cell of coverage bytes. Every read is checked against the size taken at
 * Open, and Close resets both the handle and the size.
 */
#include "ProgramCode/DirectX/D3d/JC_D3DFontFile.h"

#include <cstring>

#include "Platform/Win32/Windows.h"

namespace {

constexpr DWORD XD_FaceOffset = offsetof(XS_D3DFontCreateInfo, szFaceName);
constexpr DWORD XD_FaceSize = sizeof(XS_D3DFontCreateInfo::szFaceName);

}  // namespace

JC_D3DFontFile::JC_D3DFontFile() : m_hFile(INVALID_HANDLE_VALUE), m_qwSize(0) {}

JC_D3DFontFile::~JC_D3DFontFile() { Close(); }

bool JC_D3DFontFile::Open(const char* szPathName) {
  Close();
  m_hFile = CreateFileA(szPathName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                        nullptr);
  if (m_hFile == INVALID_HANDLE_VALUE) return false;
  DWORD dwHigh = 0;
  const DWORD dwLow = GetFileSize(m_hFile, &dwHigh);
  // GetFileSize splits the size into high and low 32-bit halves, joined here into one 64-bit
  // value.
  m_qwSize = (static_cast<uint64_t>(dwHigh) << 32) | dwLow;
  return true;
}

void JC_D3DFontFile::Close() {
  if (m_hFile != INVALID_HANDLE_VALUE) CloseHandle(m_hFile);
  m_hFile = INVALID_HANDLE_VALUE;
  m_qwSize = 0;
}

bool JC_D3DFontFile::IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }

bool JC_D3DFontFile::ReadAt(uint64_t qwOffset, void* pBuffer, DWORD dwBytes) {
  // A read must fit wholly inside the file size, so a record past the end fails here.
  if (!IsOpen() || qwOffset + dwBytes > m_qwSize) return false;
  LONG lHigh = static_cast<LONG>(qwOffset >> 32);
  SetLastError(ERROR_SUCCESS);
  // INVALID_SET_FILE_POINTER is also a valid low half, so only a changed last error marks failure;
  // clearing the error first keeps a stale one out.
  if (SetFilePointer(m_hFile, static_cast<LONG>(qwOffset & 0xFFFFFFFFu), &lHigh, FILE_BEGIN) ==
          INVALID_SET_FILE_POINTER &&
      GetLastError() != ERROR_SUCCESS) {
    return false;
  }
  DWORD dwRead = 0;
  return ReadFile(m_hFile, pBuffer, dwBytes, &dwRead, nullptr) && dwRead == dwBytes;
}

bool JC_D3DFontFile::ReadHeader(XS_D3DFontCreateInfo* pInfo) {
  BYTE Header[XD_HeaderSize];
  if (!ReadAt(0, Header, XD_HeaderSize)) return false;
  DecodeHeader(Header, pInfo);
  return true;
}

uint64_t JC_D3DFontFile::RecordSize(DWORD dwCellSize) {
  // A record is 8 bytes of two LONG sizes, then cell × cell coverage bytes: a cell of 16 gives 264
  // bytes, so code 65 starts at 17160.
  return 8 + static_cast<uint64_t>(dwCellSize) * dwCellSize;
}

uint64_t JC_D3DFontFile::RecordOffset(DWORD dwCode, DWORD dwCellSize) { return dwCode * RecordSize(dwCellSize); }

bool JC_D3DFontFile::HasRecord(DWORD dwCode, DWORD dwCellSize) const {
  return RecordOffset(dwCode, dwCellSize) + RecordSize(dwCellSize) <= m_qwSize;
}

bool JC_D3DFontFile::ReadGlyphSize(DWORD dwCode, DWORD dwCellSize, LONG* plWidth, LONG* plHeight) {
  LONG Size[2];
  if (!HasRecord(dwCode, dwCellSize) || !ReadAt(RecordOffset(dwCode, dwCellSize), Size, sizeof(Size))) return false;
  *plWidth = Size[0];
  *plHeight = Size[1];
  return true;
}

bool JC_D3DFontFile::ReadGlyphCoverage(DWORD dwCode, DWORD dwCellSize, BYTE* pCoverage) {
  return HasRecord(dwCode, dwCellSize) &&
         ReadAt(RecordOffset(dwCode, dwCellSize) + 8, pCoverage, dwCellSize * dwCellSize);
}

void JC_D3DFontFile::EncodeHeader(const XS_D3DFontCreateInfo& Info, BYTE* pHeader) {
  std::memcpy(pHeader, &Info, XD_HeaderSize);
  // Each face-name byte is stored one higher, wrapping 0xFF to 0; DecodeHeader takes the one back
  // off, so 0x41 is stored as 0x42.
  for (DWORD i = 0; i < XD_FaceSize; ++i) ++pHeader[XD_FaceOffset + i];
}

void JC_D3DFontFile::DecodeHeader(const BYTE* pHeader, XS_D3DFontCreateInfo* pInfo) {
  std::memcpy(pInfo, pHeader, XD_HeaderSize);
  for (char& c : pInfo->szFaceName) c = static_cast<char>(static_cast<BYTE>(c) - 1);
  // A file may fill the whole field: the text is cut at its last byte.
  pInfo->szFileName[sizeof(pInfo->szFileName) - 1] = 0;
  pInfo->szFaceName[XD_FaceSize - 1] = 0;
}
