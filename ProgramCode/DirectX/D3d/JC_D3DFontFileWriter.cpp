/*
 * Renders requested characters into .fon bitmap-font files. Write checks its arguments, zero-fills
 * a buffer long enough for the records of every code up to the highest, and draws each code with a
 * CellCanvas, which writes the record's clipped size and coverage in place. It then encodes the
 * header over the buffer's start and writes the buffer to disk. AllCodes and CodesOfText build the
 * code lists that Write takes.
 */
#include "ProgramCode/DirectX/D3d/JC_D3DFontFileWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Resource/Font/XF_DibSection.h"
#include "Platform/Gdi/Gdi.h"
#include "ProgramCode/DirectX/D3d/JC_D3DFontFile.h"

namespace {

// Cap on the file size, 2^30 bytes; Write rejects larger code sets.
constexpr uint64_t XD_LargestFile = 0x40000000;

// A top-down DIB of one cell with the typeface selected, white text on black.
class CellCanvas {
public:
  CellCanvas(const char* szFaceName, DWORD dwCellSize) : m_dwCell(dwCellSize) {
    m_hDC = CreateCompatibleDC(nullptr);
    m_hBitmap = XF_CreateDibSection32(m_hDC, static_cast<LONG>(dwCellSize), -static_cast<LONG>(dwCellSize), &m_pBits);
    m_hFont = CreateFontA(static_cast<int>(dwCellSize), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, CHINESEBIG5_CHARSET,
                          OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH, szFaceName);
    // The handles are freed by the destructor whether or not setup finished, so a failed canvas
    // only reports false from IsReady.
    if (!IsReady()) return;
    SelectObject(m_hDC, m_hBitmap);
    SelectObject(m_hDC, m_hFont);
    SetTextColor(m_hDC, RGB(255, 255, 255));
    SetBkMode(m_hDC, TRANSPARENT);
    SetTextAlign(m_hDC, TA_LEFT | TA_TOP);
  }
  ~CellCanvas() {
    if (m_hDC) DeleteDC(m_hDC);
    if (m_hBitmap) DeleteObject(m_hBitmap);
    if (m_hFont) DeleteObject(m_hFont);
  }
  CellCanvas(const CellCanvas&) = delete;
  CellCanvas& operator=(const CellCanvas&) = delete;

  bool IsReady() const { return m_hDC && m_hBitmap && m_pBits && m_hFont; }

  // The glyph record of one character: width, height (within the cell) and coverage.
  bool Draw(const char* szText, int nBytes, BYTE* pRecord) {
    // TRANSPARENT mode paints no background, so without this clear each cell would keep the
    // previous glyph's pixels.
    std::memset(m_pBits, 0, static_cast<size_t>(m_dwCell) * m_dwCell * sizeof(DWORD));
    SIZE Extent{};
    if (!GetTextExtentPoint32A(m_hDC, szText, nBytes, &Extent)) return false;
    const RECT Cell{0, 0, static_cast<LONG>(m_dwCell), static_cast<LONG>(m_dwCell)};
    if (!ExtTextOutA(m_hDC, 0, 0, ETO_CLIPPED, &Cell, szText, static_cast<UINT>(nBytes), nullptr)) return false;
    // Extent is capped to the cell: with a 20-pixel cell, a 24 x 22 extent is stored as 20 x 20.
    const LONG Size[2] = {std::min<LONG>(Extent.cx, Cell.right), std::min<LONG>(Extent.cy, Cell.bottom)};
    std::memcpy(pRecord, Size, sizeof(Size));
    // Coverage follows the 8 size bytes as byte 1 of each 32-bit pixel, row by row.
    for (DWORD i = 0; i < m_dwCell * m_dwCell; ++i) pRecord[8 + i] = static_cast<BYTE>((m_pBits[i] >> 8) & 0xFF);
    return true;
  }

private:
  DWORD m_dwCell;
  HDC m_hDC = nullptr;
  HBITMAP m_hBitmap = nullptr;
  DWORD* m_pBits = nullptr;
  HFONT m_hFont = nullptr;
};

}  // namespace

HRESULT JC_D3DFontFileWriter::Write(const char* szPathName, const char* szFaceName, DWORD dwCellSize,
                                    const std::vector<DWORD>& Codes) {
  if (!szPathName || !szFaceName || dwCellSize == 0 || dwCellSize > 255 || Codes.empty()) return E_INVALIDARG;
  const DWORD dwHighest = *std::max_element(Codes.begin(), Codes.end());
  // With the layout's records of 8 + h x h bytes at code x record, highest 0xF9FE and cell 20 need
  // 63999 x 408 = 26,111,592 bytes, well under the cap.
  if (dwHighest > 0xFFFF || JC_D3DFontFile::RecordOffset(dwHighest + 1, dwCellSize) > XD_LargestFile) return E_INVALIDARG;
  CellCanvas Canvas(szFaceName, dwCellSize);
  if (!Canvas.IsReady()) return E_FAIL;

  // Zero-filled, so codes not in the list keep empty records.
  std::vector<BYTE> File(JC_D3DFontFile::RecordOffset(dwHighest + 1, dwCellSize));
  for (DWORD dwCode : Codes) {
    // Single-byte codes pass only Text[0]; double-byte codes pass lead then trail.
    const char Text[2] = {static_cast<char>(dwCode > 0xFF ? dwCode >> 8 : dwCode), static_cast<char>(dwCode & 0xFF)};
    BYTE* pRecord = File.data() + JC_D3DFontFile::RecordOffset(dwCode, dwCellSize);
    if (!Canvas.Draw(Text, dwCode > 0xFF ? 2 : 1, pRecord)) return E_FAIL;
  }
  // The header lies over the records of the lowest codes, which are never drawn.
  XS_D3DFontCreateInfo Header;
  snprintf(Header.szFileName, sizeof(Header.szFileName), "%s", szPathName);
  snprintf(Header.szFaceName, sizeof(Header.szFaceName), "%s", szFaceName);
  Header.dwCharSet = CHINESEBIG5_CHARSET;
  Header.dwSize = dwCellSize;
  // Low code sets can end before the header: {0x20} at cell 1 needs 33 x 9 = 297 bytes, grown to
  // 524.
  if (File.size() < JC_D3DFontFile::XD_HeaderSize) File.resize(JC_D3DFontFile::XD_HeaderSize);
  JC_D3DFontFile::EncodeHeader(Header, File.data());
  return Com_MemToFile(szPathName, File.data(), static_cast<DWORD>(File.size()), 1);
}

std::vector<DWORD> JC_D3DFontFileWriter::AllCodes() {
  std::vector<DWORD> Codes;
  // 95 ASCII codes plus 89 lead bytes x 157 trail bytes = 13,973 pairs.
  for (DWORD dwCode = 0x20; dwCode < 0x7F; ++dwCode) Codes.push_back(dwCode);
  for (DWORD dwLead = 0xA1; dwLead <= 0xF9; ++dwLead) {
    for (DWORD dwTrail = 0x40; dwTrail <= 0x7E; ++dwTrail) Codes.push_back(dwLead * 256 + dwTrail);
    for (DWORD dwTrail = 0xA1; dwTrail <= 0xFE; ++dwTrail) Codes.push_back(dwLead * 256 + dwTrail);
  }
  return Codes;
}

std::vector<DWORD> JC_D3DFontFileWriter::CodesOfText(const char* szText) {
  std::vector<DWORD> Codes;
  const BYTE* p = reinterpret_cast<const BYTE*>(szText);
  while (*p) {
    // A lead byte right before the terminator is kept as a single-byte code.
    if (Com_IsWordLeadByte(static_cast<char>(*p)) && p[1]) {
      Codes.push_back(p[0] * 256u + p[1]);
      p += 2;
    } else {
      Codes.push_back(*p++);
    }
  }
  // Sorting and unique give each code once, ascending.
  std::sort(Codes.begin(), Codes.end());
  Codes.erase(std::unique(Codes.begin(), Codes.end()), Codes.end());
  return Codes;
}
