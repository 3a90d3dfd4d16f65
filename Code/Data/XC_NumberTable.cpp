/*
 * Loads a comma-separated grid into a map keyed by (row key, column key) and answers lookups from
 * it. LoadExcel parses the buffer and checks the first table. ReadGrid then walks every row and
 * every column after the first and writes each cell into the map. GetValue reads the map back and
 * returns 0 for any pair it doesn't hold.
 */
#include "Code/Data/XC_NumberTable.h"

#include <cstdlib>
#include <vector>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

HRESULT XC_NumberTable::LoadExcel(BYTE* pBuffer, DWORD dwSize) {
  XC_FAILED_RETURN(m_ExcelFileObj.LoadCsvFromMemory( pBuffer , dwSize , 1 ));
  CExcelTable* pTable = m_ExcelFileObj.GetTableCount() > 0 ? m_ExcelFileObj.GetTable(0) : nullptr;
  if (!XC_ASSERT(pTable)) return E_FAIL;
  // The table needs one key column plus at least two value columns; otherwise the load returns
  // E_FAIL and stores nothing.
  if (!XC_ASSERT(pTable->GetColumnCount() > 2)) return E_FAIL;
  ReadGrid(pTable);
  return S_OK;
}

// A later line or column with the same key replaces the earlier value.
void XC_NumberTable::ReadGrid(CExcelTable* pTable) {
  const int nColumnCount = static_cast<int>(pTable->GetColumnCount());
  std::vector<int32_t> ColumnKeys(static_cast<size_t>(nColumnCount), 0);
  for (int c = 1; c < nColumnCount; ++c) {
    const char* szName = pTable->GetColumnName(c);
    // A header of 10 with a row key of 5 stores that cell under (5 << 16) | 10 = 327690. A column
    // with no name counts as key 0.
    ColumnKeys[static_cast<size_t>(c)] = szName ? std::atoi(szName) : 0;
  }
  const int nRowCount = static_cast<int>(pTable->GetRowCount());
  for (int nRow = 0; nRow < nRowCount; ++nRow) {
    CExcelRow* pRow = pTable->GetRow(nRow);
    if (!pRow) continue;
    const int32_t nRowKey = pRow->GetInt(0);
    for (int c = 1; c < nColumnCount; ++c)
      m_ValueMap[MakeKey(nRowKey, ColumnKeys[static_cast<size_t>(c)])] = pRow->GetInt(c);
  }
}

int32_t XC_NumberTable::GetValue(int32_t nRowKey, int32_t nColumnKey) const {
  const auto Found = m_ValueMap.find(MakeKey(nRowKey, nColumnKey));
  return Found == m_ValueMap.end() ? 0 : Found->second;
}
