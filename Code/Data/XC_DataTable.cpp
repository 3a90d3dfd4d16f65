/*
 * Holds a table's records as owned pointers in row order, with an ID-to-row map rebuilt lazily:
 * every change to the rows sets the dirty flag, and the next ID lookup rebuilds the map. LoadTable
 * builds one record per file row through CreateData and checks the header; SaveTable writes the
 * records back in row order.
 */
#include "Code/Data/XC_DataTable.h"

#include <algorithm>
#include <cstring>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/ExcelFile.h"
#include "GameProgram/Common/XC_ErrorReport.h"

// Calls the base ClearData explicitly; inside a destructor a derived override would not run
// anyway.
XC_DataTable::~XC_DataTable() { XC_DataTable::ClearData(); }

HRESULT XC_DataTable::LoadTable(CExcelTable* pExcelTable) {
  if (!XC_ASSERT(pExcelTable)) return E_FAIL;
  // Existing records are deleted first, so a reload replaces the content rather than appending to
  // it.
  ClearData();
  m_strTableName = pExcelTable->GetName();
  const int32_t nRowCount = static_cast<int32_t>(pExcelTable->GetRowCount());
  m_DataList.reserve(static_cast<size_t>(nRowCount));
  for (int32_t nRow = 0; nRow < nRowCount; ++nRow) {
    CExcelRow* pRow = pExcelTable->GetRow(nRow);
    XC_DataBase* pData = CreateData();
    if (!XC_ASSERT(pData)) continue;
    // A row that fails to load is reported but still added, which keeps record rows in line with
    // file rows.
    XC_FAILED_REPORT(pData->LoadDate( pRow ));
    AddData(pData);
  }
  m_bIndexDirty = 1;
  // The check reads row 0's column map, so an empty table skips it.
  if (!m_DataList.empty()) CheckColumns(pExcelTable);
  return S_OK;
}

// Compares the file's header with the column map of row 0's record; only reports.
void XC_DataTable::CheckColumns(CExcelTable* pExcelTable) const {
  const XC_AccessData* pAccessData = m_DataList[0]->GetAccessData();
  if (!XC_ASSERT(pAccessData)) return;
  const int32_t nFileCount = static_cast<int32_t>(pExcelTable->GetColumnCount());
  const int32_t nMapCount = pAccessData->GetColumnCount();
  if (nFileCount != nMapCount) {
    XC_REPORT(Com_FormatString("XC_DataTable::LoadTable \"%s\",\r\n 檢查欄位數量錯誤 , %d != %d ",
                               m_strTableName.c_str(), nFileCount, nMapCount));
  }
  // Columns beyond either side are covered by the count report above.
  const int32_t nCommonCount = std::min(nFileCount, nMapCount);
  // For example, a file of 5 columns against a map of 4 gives the count report, then compares
  // names 0 to 3 by position; a null name on either side is reported too.
  for (int32_t i = 0; i < nCommonCount; ++i) {
    const char* szFileName = pExcelTable->GetColumnName(i);
    const char* szMapName = pAccessData->GetColumnName(i);
    if (szFileName && szMapName && std::strcmp(szFileName, szMapName) == 0) continue;
    XC_REPORT(Com_FormatString("XC_DataTable::LoadTable \"%s\",\r\n 檢查欄位名稱錯誤\r\n欄位索引值 = %d\r\n"
                               "資料欄位名稱 = \"%s\"\r\n程式欄位名稱 = \"%s\"\r\n",
                               m_strTableName.c_str(), i, szFileName ? szFileName : "",
                               szMapName ? szMapName : ""));
  }
}

HRESULT XC_DataTable::SaveTable(CExcelTable* pExcelTable) {
  if (!XC_ASSERT(pExcelTable)) return E_FAIL;
  // The file table's old rows are dropped, so deleted records vanish from the saved file.
  pExcelTable->RemoveAllRows();
  for (XC_DataBase* pData : m_DataList) {
    CExcelRow* pRow = pExcelTable->AddRow();
    XC_FAILED_REPORT(pData->SaveDate( pRow ));
  }
  return S_OK;
}

HRESULT XC_DataTable::ClearData() {
  for (XC_DataBase* pData : m_DataList) delete pData;
  m_DataList.clear();
  m_bIndexDirty = 1;
  return S_OK;
}

HRESULT XC_DataTable::AddData(XC_DataBase* pData) {
  if (!XC_ASSERT(pData)) return E_FAIL;
  m_DataList.push_back(pData);
  m_bIndexDirty = 1;
  return S_OK;
}

XC_DataBase* XC_DataTable::GetData(int32_t nIndex) const {
  if (nIndex < 0 || nIndex >= GetDataCount()) {
    XC_REPORT(nullptr);
    return nullptr;
  }
  return m_DataList[static_cast<size_t>(nIndex)];
}

void XC_DataTable::UpdateIndex() {
  if (!m_bIndexDirty) return;
  m_IndexMap.clear();
  // For example, rows with IDs 7, 3, 7 give 7→0 and 3→1, since emplace leaves an existing key
  // alone.
  for (size_t i = 0; i < m_DataList.size(); ++i) m_IndexMap.emplace(m_DataList[i]->GetID(), static_cast<int32_t>(i));
  m_bIndexDirty = 0;
}

XC_DataBase* XC_DataTable::FindDataUseID(int32_t nDataID) {
  UpdateIndex();
  const auto Found = m_IndexMap.find(nDataID);
  return Found == m_IndexMap.end() ? nullptr : m_DataList[static_cast<size_t>(Found->second)];
}

XC_DataBase* XC_DataTable::GetDataUseID(int32_t nDataID) {
  if (XC_DataBase* pFound = FindDataUseID(nDataID)) return pFound;
  XC_REPORT(Com_FormatString("GetDataUseID Error , TableName = \"%s\" , nDataID = \"%d\" ", m_strTableName.c_str(),
                             nDataID));
  // Row 0 stands in for the missing ID; the assert adds a second report only when the table is
  // empty.
  XC_DataBase* pData = m_DataList.empty() ? nullptr : m_DataList[0];
  XC_ASSERT(pData);
  return pData;
}

HRESULT XC_DataTable::DelDataUseID(int32_t nDataID) {
  UpdateIndex();
  const auto Found = m_IndexMap.find(nDataID);
  if (Found == m_IndexMap.end()) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  // For example, with IDs 7, 3, 9, deleting 3 removes row 1; 9 moves up to row 1, and the next
  // lookup rebuilds the map.
  return DelData(Found->second);
}

HRESULT XC_DataTable::DelData(int32_t nIndex) {
  if (!XC_ASSERT(nIndex >= 0 && nIndex < GetDataCount())) return E_FAIL;
  const auto Place = m_DataList.begin() + nIndex;
  delete *Place;
  m_DataList.erase(Place);
  m_bIndexDirty = 1;
  return S_OK;
}
