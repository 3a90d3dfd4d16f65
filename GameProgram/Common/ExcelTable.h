// One table of a comma-separated file: a name, a header of column names and rows of text cells.
#pragma once

#include <memory>
#include <vector>

#include "GameProgram/Common/EasyString.h"
#include "GameProgram/Common/ExcelColumnNameIndex.h"
#include "GameProgram/Common/ExcelRow.h"
#include "Platform/Win32/Windows.h"

class CTextFile;

class CExcelTable {
public:
  CExcelTable() = default;
  ~CExcelTable();
  CExcelTable(const CExcelTable&) = delete;
  CExcelTable& operator=(const CExcelTable&) = delete;

  // The lines of one block (each NUL-terminated; cut in place): name line, header, rows.  The cells
  // point into the lines, which must outlive the table.
  HRESULT ParseTable(const std::vector<char*>* pLineListObj, char chSymbol);

  const char* GetName() const { return m_strName.GetString(); }
  int GetColumnCount() const { return static_cast<int>(m_nColumnCount); }
  // Null, after a report, out of range or without a header.
  const char* GetColumnName(int nIndex) const;
  // -1 when no column has the name.
  int GetColumnIndex(const char* szName) const { return m_ColumnNameIndex.GetColumnIndex(szName); }
  int GetRowCount() const { return static_cast<int>(m_RowList.size()); }
  // Null, after a report, out of range.
  CExcelRow* GetRow(int nIndex) const;
  // A new row of empty cells at the end.
  CExcelRow* AddRow();
  // Keeps the name and the header.
  void RemoveAllRows() { m_RowList.clear(); }
  // Refuses, with a report, a table whose lines would not read back the same.
  HRESULT SaveToTextFile(CTextFile* pTextFileObj, char chSymbol) const;

  // Columns of a header line: up to the first of two adjacent separators when there are such,
  // else the separators plus one unless the line is empty or ends with a separator.
  static unsigned int CountColumns(const char* szHeader, char chSymbol);

private:
  HRESULT ParseRow(CExcelRow* pRow, char* pLine, char chSymbol);
  HRESULT ParseRowByCharacter(CExcelRow* pRow, char* pLine, char chSymbol);
  HRESULT EndRow(CExcelRow* pRow, unsigned int nColumnCount, char* pCell);

  EasyString m_strName;
  unsigned int m_nColumnCount = 0;
  CExcelRow* m_pColumnName = nullptr;
  CExcelColumnNameIndex m_ColumnNameIndex;
  std::vector<std::unique_ptr<CExcelRow>> m_RowList;
};
