// One line of a comma-separated table: a fixed number of text cells.  A loaded cell lies in the text
// of its file, which the file keeps; only a cell set afterwards holds its own copy.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Win32/Windows.h"

class CExcelColumnNameIndex;

class CExcelRow {
public:
  // nCount empty cells; the index (may be null) names the columns in messages.
  CExcelRow(int nCount, const CExcelColumnNameIndex* pColumnNameIndex);
  CExcelRow(const CExcelRow&) = delete;
  CExcelRow& operator=(const CExcelRow&) = delete;

  int GetCount() const { return m_nCount; }
  // Null, after a report, for an index out of range.  Inline: a table's load reads every cell
  // through here.
  const char* GetItem(int nIndex) const {
    if (!IsInRange(nIndex)) [[unlikely]]
      return ReportOutOfRange(nIndex);
    const uint32_t nCell = m_pCellList[nIndex];
    if (nCell == kEmptyCell) return "";
    if (nCell == kOwnedCell) return m_pOwnedList[nIndex].c_str();
    return m_pLine + nCell;
  }
  const char* GetString(int nIndex) const { return GetItem(nIndex); }
  // The cell as a decimal integer (atoi); 0 for a missing cell.
  int GetInt(int nIndex) const;
  // Copies the text (null reads as empty).
  HRESULT SetItem(int nIndex, const char* szText);
  HRESULT SetString(int nIndex, const char* szText) { return SetItem(nIndex, szText); }

private:
  friend class CExcelTable;
  // A cell's place: its offset in the loaded line, or one of these.
  static constexpr uint32_t kEmptyCell = UINT32_MAX;
  static constexpr uint32_t kOwnedCell = UINT32_MAX - 1;

  // The loaded line the row's cells lie in, which outlives the row; set before ReferItem.
  void ReferLine(const char* pLine) { m_pLine = pLine; }
  // Points a cell at text of the loaded line without copying it.
  void ReferItem(int nIndex, const char* szText) { m_pCellList[nIndex] = static_cast<uint32_t>(szText - m_pLine); }
  bool IsInRange(int nIndex) const { return nIndex >= 0 && nIndex < m_nCount; }
  // Reports a read out of range, naming the columns; null.
  const char* ReportOutOfRange(int nIndex) const;

  int m_nCount;
  const char* m_pLine = nullptr;
  // Offsets rather than pointers: a large table's cells are half the memory.
  std::unique_ptr<uint32_t[]> m_pCellList;
  // The copies of cells set after loading, made at the first such cell; a short text stays inside
  // its string.
  std::unique_ptr<std::string[]> m_pOwnedList;
  const CExcelColumnNameIndex* m_pColumnNameIndex;
};
