/*
 * Reads a two-table CSV into a screen record. The first row of table one fills the record's own
 * columns, and table two fills the location table. Saving writes both back into the kept file
 * object, then serializes it.
 */
#include "Code/Data/XC_DataScreenRecord.h"

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

HRESULT XC_DataScreenRecord::LoadExcel(BYTE* pBuffer, DWORD dwSize) {
  // The parse replaces the file's tables: the old pointers must not outlive it.
  m_pTableScreen = nullptr;
  m_pTableLocation = nullptr;
  // A failed parse returns with both table pointers still null.
  XC_FAILED_RETURN(m_ExcelFileObj.LoadCsvFromMemory( pBuffer , dwSize , 1 ));
  const int nTableCount = m_ExcelFileObj.GetTableCount();
  CExcelTable* pTableScreen = nTableCount > 0 ? m_ExcelFileObj.GetTable(0) : nullptr;
  CExcelTable* pTableLocation = nTableCount > 1 ? m_ExcelFileObj.GetTable(1) : nullptr;
  if (!pTableScreen || !pTableLocation) {
    // The report names the table that is missing, the screen table first.
    XC_REPORT(Com_FormatString("( %s ) failed", pTableScreen ? m_Names.szLocationTable : m_Names.szScreenTable));
    return E_FAIL;
  }
  m_pTableScreen = pTableScreen;
  m_pTableLocation = pTableLocation;
  CExcelRow* pRow = GetScreenRow();
  if (!pRow) return E_FAIL;
  // The record fields are loaded before the locations, so a location failure leaves them filled.
  XC_FAILED_RETURN(XC_DataBase::LoadDate( pRow ));
  const HRESULT hr = m_LocationTable.LoadTable(m_pTableLocation);
  if (FAILED(hr)) ReportFailure(m_Names.szLoadLocations, hr);
  return FAILED(hr) ? hr : S_OK;
}

HRESULT XC_DataScreenRecord::SaveExcel(BYTE** ppBuffer, DWORD* pdwSize) {
  CExcelRow* pRow = GetScreenRow();
  if (!pRow) return E_FAIL;
  // If the record cannot be written, neither the locations nor the file are written.
  XC_FAILED_RETURN(XC_DataBase::SaveDate( pRow ));
  const HRESULT hr = m_LocationTable.SaveTable(m_pTableLocation);
  if (FAILED(hr)) {
    ReportFailure(m_Names.szSaveLocations, hr);
    return hr;
  }
  XC_FAILED_RETURN(m_ExcelFileObj.SaveCsvToMemory( ppBuffer , pdwSize ));
  return S_OK;
}

CExcelRow* XC_DataScreenRecord::GetScreenRow() const {
  CExcelRow* pRow = m_pTableScreen && m_pTableScreen->GetRowCount() > 0 ? m_pTableScreen->GetRow(0) : nullptr;
  XC_ASSERT(pRow);
  return pRow;
}

void XC_DataScreenRecord::ReportFailure(const char* szStatement, HRESULT hr) {
  XC_REPORT(Com_FormatString("( %s ) failed , hr = %x ", szStatement, static_cast<unsigned int>(hr)));
}
