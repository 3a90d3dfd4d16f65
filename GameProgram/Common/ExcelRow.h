// One line of a comma-separated table: a fixed number of text cells.
#pragma once

#include "GameProgram/Common/EasyString.h"
#include "Platform/Win32/Windows.h"

class CExcelColumnNameIndex;

class CExcelRow {
public:
  // nCount empty cells; the index (may be null) names the columns in messages.
  CExcelRow(int nCount, const CExcelColumnNameIndex* pColumnNameIndex);
  ~CExcelRow();
  CExcelRow(const CExcelRow&) = delete;
  CExcelRow& operator=(const CExcelRow&) = delete;

  int GetCount() const { return m_nCount; }
  // Null, after a report, for an index out of range.
  const char* GetItem(int nIndex) const;
  const char* GetString(int nIndex) const { return GetItem(nIndex); }
  // The cell as a decimal integer (atoi); 0 for a missing cell.
  int GetInt(int nIndex) const;
  HRESULT SetItem(int nIndex, const char* szText);
  HRESULT SetString(int nIndex, const char* szText) { return SetItem(nIndex, szText); }

private:
  int m_nCount;
  EasyString* m_pStringList;
  const CExcelColumnNameIndex* m_pColumnNameIndex;
};
