// One line of a comma-separated table: a fixed number of text cells.  A loaded cell points into the
// text of its file, which the file keeps; only a cell set afterwards holds its own copy.
#pragma once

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
  // Null, after a report, for an index out of range.
  const char* GetItem(int nIndex) const;
  const char* GetString(int nIndex) const { return GetItem(nIndex); }
  // The cell as a decimal integer (atoi); 0 for a missing cell.
  int GetInt(int nIndex) const;
  // Copies the text (null reads as empty).
  HRESULT SetItem(int nIndex, const char* szText);
  HRESULT SetString(int nIndex, const char* szText) { return SetItem(nIndex, szText); }

private:
  friend class CExcelTable;
  // Points a cell at text of the loaded file, which outlives the row, without copying it.
  void ReferItem(int nIndex, const char* szText) { m_pCellList[nIndex] = szText; }
  bool IsInRange(int nIndex) const { return nIndex >= 0 && nIndex < m_nCount; }

  int m_nCount;
  std::unique_ptr<const char*[]> m_pCellList;
  // The copies of cells set after loading, made at the first such cell; a short text stays inside
  // its string.
  std::unique_ptr<std::string[]> m_pOwnedList;
  const CExcelColumnNameIndex* m_pColumnNameIndex;
};
