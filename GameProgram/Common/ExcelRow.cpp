/*
 * Builds a row's fixed array of cell places. Every cell starts empty. The table points loaded
 * cells at offsets in its line, and a cell set later switches to its own string copy.
 */
#include "GameProgram/Common/ExcelRow.h"

#include <algorithm>
#include <cstdlib>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/ExcelColumnNameIndex.h"
#include "GameProgram/Common/XC_ErrorReport.h"

// A negative count becomes zero cells. Every place starts as kEmptyCell, so GetItem returns ""
// until the table or SetItem fills it.
CExcelRow::CExcelRow(int nCount, const CExcelColumnNameIndex* pColumnNameIndex)
    : m_nCount(nCount > 0 ? nCount : 0),
      m_pCellList(new uint32_t[m_nCount]),
      m_pColumnNameIndex(pColumnNameIndex) {
  std::fill_n(m_pCellList.get(), m_nCount, kEmptyCell);
}

const char* CExcelRow::ReportOutOfRange(int nIndex) const {
  // Names the columns only when the row has an index; a header row has none.
  const std::string strNames = m_pColumnNameIndex ? m_pColumnNameIndex->GetColumnNamesText() : std::string();
  XC_REPORT(Com_FormatString("CExcelRow::GetItem , m_nCount = %d , Index = %d \r\n ColumnName = \"%s\"", m_nCount,
                             nIndex, strNames.c_str()));
  return nullptr;
}

int CExcelRow::GetInt(int nIndex) const {
  const char* szItem = GetItem(nIndex);
  // Text such as "12abc" reads as 12, non-numeric text as 0, and a missing cell as 0 after
  // GetItem's report.
  return szItem ? atoi(szItem) : 0;
}

HRESULT CExcelRow::SetItem(int nIndex, const char* szText) {
  if (!IsInRange(nIndex)) {
    XC_REPORT(Com_FormatString("CExcelRow::GetItem , m_nCount = %d , Index = %d", m_nCount, nIndex));
    return E_FAIL;
  }
  // One string per column, made at the first set, so rows never written after loading pay nothing.
  if (!m_pOwnedList) m_pOwnedList.reset(new std::string[m_nCount]);
  std::string& strOwned = m_pOwnedList[nIndex];
  // The text may be the cell's own: assign handles that.
  strOwned.assign(szText ? szText : "");
  // From now on GetItem reads the copy and ignores the cell's old text in the loaded line.
  m_pCellList[nIndex] = kOwnedCell;
  return S_OK;
}
