/*
 * Loads and saves a buffer that holds several CSV tables, giving table k of the parsed file to the
 * k-th added data table. AddTable records the data tables in order. LoadExcel parses the buffer
 * and pairs each data table with its file table. SaveExcel writes each data table back into the
 * file table it was paired with, then writes out the whole file. A load must come before a save,
 * because saving writes into the file tables that the load set.
 */
#include "Code/Data/XC_DataExcel.h"

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_ErrorReport.h"

HRESULT XC_DataExcel::AddTable(XC_DataTable* pDataTable) {
  if (!XC_ASSERT(pDataTable)) return E_FAIL;
  m_TableList.push_back({pDataTable, nullptr});
  return S_OK;
}

HRESULT XC_DataExcel::LoadExcel(BYTE* pBuffer, DWORD dwSize) {
  // The parse replaces the file tables, so no entry may keep pointing at the old ones.
  for (XS_TableInfo& rTInfo : m_TableList) rTInfo.pExcelTable = nullptr;
  XC_FAILED_RETURN(m_ExcelFileObj.LoadCsvFromMemory( pBuffer , dwSize , 1 ));
  // A count mismatch fails the whole load before any table is read: three added tables and a file
  // of four give E_FAIL.
  if (static_cast<size_t>(m_ExcelFileObj.GetTableCount()) != m_TableList.size()) {
    XC_REPORT(Com_FormatString("( %s ) failed", "m_ExcelFileObj.GetTableCount() == m_TableList.size()"));
    return E_FAIL;
  }
  for (size_t k = 0; k < m_TableList.size(); ++k) {
    XS_TableInfo& rTInfo = m_TableList[k];
    rTInfo.pExcelTable = m_ExcelFileObj.GetTable(static_cast<int>(k));
    // The load stops at the first table that fails; earlier tables keep what they loaded, and
    // later ones stay unpaired.
    XC_FAILED_RETURN(rTInfo.pDataTable->LoadTable( rTInfo.pExcelTable ));
  }
  return S_OK;
}

HRESULT XC_DataExcel::SaveExcel(BYTE** ppBuffer, DWORD* pdwSize) {
  for (XS_TableInfo& rTInfo : m_TableList) XC_FAILED_RETURN(rTInfo.pDataTable->SaveTable( rTInfo.pExcelTable ));
  XC_FAILED_RETURN(m_ExcelFileObj.SaveCsvToMemory( ppBuffer , pdwSize ));
  return S_OK;
}

HRESULT XC_DataExcel::LoadExcelFile(IFileWrapper* pFileWrapper, const char* szFileName) {
  if (!XC_ASSERT(pFileWrapper) || !XC_ASSERT(szFileName)) return E_FAIL;
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  XC_FAILED_RETURN(pFileWrapper->GetFileMemory( szFileName , &pBuffer , &dwSize ));
  XC_FAILED_RETURN(LoadExcel( pBuffer , dwSize ));
  return S_OK;
}

HRESULT XC_DataExcel::SaveExcelFile(IFileWrapper* pFileWrapper, const char* szFileName) {
  if (!XC_ASSERT(pFileWrapper) || !XC_ASSERT(szFileName)) return E_FAIL;
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  XC_FAILED_RETURN(SaveExcel( &pBuffer , &dwSize ));
  XC_FAILED_RETURN(pFileWrapper->AddFileMemory( szFileName , pBuffer , dwSize , 1 ));
  return S_OK;
}
