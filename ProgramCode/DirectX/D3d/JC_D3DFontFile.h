// The .fon bitmap-font file: a 524-byte header (the typeface stored with every byte one higher),
// then one glyph record per character code c at c x (8 + h x h): a 32-bit width, a 32-bit height
// and h x h coverage bytes, row by row from the top.  The header overlaps the lowest codes' records.
#pragma once

#include <cstdint>

#include "ProgramCode/DirectX/D3d/XS_D3DFont.h"

class JC_D3DFontFile {
public:
  static constexpr DWORD XD_HeaderSize = sizeof(XS_D3DFontCreateInfo);

  JC_D3DFontFile();
  ~JC_D3DFontFile();
  JC_D3DFontFile(const JC_D3DFontFile&) = delete;
  JC_D3DFontFile& operator=(const JC_D3DFontFile&) = delete;

  // For reading, shared for reading, existing files only.
  bool Open(const char* szPathName);
  void Close();
  bool IsOpen() const;
  uint64_t GetSize() const { return m_qwSize; }

  // False when the file is shorter than the header.  The texts always end within their fields.
  bool ReadHeader(XS_D3DFontCreateInfo* pInfo);
  // False when the record of the code does not lie whole within the file.
  bool ReadGlyphSize(DWORD dwCode, DWORD dwCellSize, LONG* plWidth, LONG* plHeight);
  bool ReadGlyphCoverage(DWORD dwCode, DWORD dwCellSize, BYTE* pCoverage);

  static uint64_t RecordSize(DWORD dwCellSize);
  static uint64_t RecordOffset(DWORD dwCode, DWORD dwCellSize);
  static void EncodeHeader(const XS_D3DFontCreateInfo& Info, BYTE* pHeader);
  static void DecodeHeader(const BYTE* pHeader, XS_D3DFontCreateInfo* pInfo);

private:
  bool HasRecord(DWORD dwCode, DWORD dwCellSize) const;
  bool ReadAt(uint64_t qwOffset, void* pBuffer, DWORD dwBytes);

  HANDLE m_hFile;
  uint64_t m_qwSize;
};
