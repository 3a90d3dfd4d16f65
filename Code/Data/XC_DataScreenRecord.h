// A screen record that owns its file: its own columns fill the first row of table 1, and table 2
// holds one location per row (the sites of a town, the places of the world map, the members of
// the favour talk).  Saving writes into the file of the last load, so further rows of table 1 and
// further tables come back as they were.
#pragma once

#include "Code/Data/XC_DataBase.h"
#include "Code/Data/XC_DataTable.h"
#include "GameProgram/Common/ExcelFile.h"

// The statement texts a failure report shows, per record.
struct XS_ScreenRecordNames {
  const char* szScreenTable;    // "m_pTableCity"
  const char* szLocationTable;  // "m_pTableSite"
  const char* szLoadLocations;  // "m_DataTableSite.LoadTable( m_pTableSite )"
  const char* szSaveLocations;  // "m_DataTableSite.SaveTable( m_pTableSite )"
};

class XC_DataScreenRecord : public XC_DataBase {
public:
  XC_DataScreenRecord(const XC_DataScreenRecord&) = delete;
  XC_DataScreenRecord& operator=(const XC_DataScreenRecord&) = delete;

  // Takes the buffer over.  Fails, with a report, without two tables or without a first row.
  virtual HRESULT LoadExcel(BYTE* pBuffer, DWORD dwSize);
  // Needs an earlier successful load; the new buffer belongs to the caller (delete[]).
  virtual HRESULT SaveExcel(BYTE** ppBuffer, DWORD* pdwSize);

protected:
  XC_DataScreenRecord(XC_DataTable& LocationTable, const XS_ScreenRecordNames& Names)
      : m_LocationTable(LocationTable), m_Names(Names) {}

  CExcelFile m_ExcelFileObj;
  // Tables 1 and 2 of the last load; null when it failed.
  CExcelTable* m_pTableScreen = nullptr;
  CExcelTable* m_pTableLocation = nullptr;

private:
  // The first row of table 1; null, with a report, when there is none.
  CExcelRow* GetScreenRow() const;
  // As the check macros word it, for a statement named per record.
  static void ReportFailure(const char* szStatement, HRESULT hr);

  XC_DataTable& m_LocationTable;
  const XS_ScreenRecordNames& m_Names;
};
