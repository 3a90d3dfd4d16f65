// A data file of several tables that a manager loads and saves as one text buffer.  The manager
// owns the data tables and adds them in the order in which they stand in the file.
#pragma once

#include <vector>

#include "Code/Data/XC_DataTable.h"
#include "GameProgram/Common/ExcelFile.h"
#include "Platform/Win32/Windows.h"

class IFileWrapper;

class XC_DataExcel {
public:
  XC_DataExcel() = default;
  XC_DataExcel(const XC_DataExcel&) = delete;
  XC_DataExcel& operator=(const XC_DataExcel&) = delete;
  virtual ~XC_DataExcel() = default;

  // The table is not taken over.
  virtual HRESULT AddTable(XC_DataTable* pDataTable);
  // Takes the buffer over.  The file must hold exactly one table per added table.
  virtual HRESULT LoadExcel(BYTE* pBuffer, DWORD dwSize);
  // Writes into the file tables of the last load; the new buffer belongs to the caller (delete[]).
  virtual HRESULT SaveExcel(BYTE** ppBuffer, DWORD* pdwSize);

  // The same through a data source: the file of that name is read or written whole.
  HRESULT LoadExcelFile(IFileWrapper* pFileWrapper, const char* szFileName);
  HRESULT SaveExcelFile(IFileWrapper* pFileWrapper, const char* szFileName);

private:
  struct XS_TableInfo {
    XC_DataTable* pDataTable;
    CExcelTable* pExcelTable;
  };

  CExcelFile m_ExcelFileObj;
  std::vector<XS_TableInfo> m_TableList;
};
