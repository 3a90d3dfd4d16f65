// Comma-separated table files of the game data.  One file holds blocks separated by a run of four
// or more CR/LF bytes; each block is a name line, a header line of column names and one line per
// row.  Cells are text; there is no quoting.
#pragma once

#include <memory>
#include <vector>

#include "GameProgram/Common/ExcelTable.h"
#include "Platform/Win32/Windows.h"

class CExcelFile {
public:
  CExcelFile() = default;
  CExcelFile(const CExcelFile&) = delete;
  CExcelFile& operator=(const CExcelFile&) = delete;

  // With bManageMemory set the buffer (allocated with new[]) belongs to the file from the call on
  // and is cut into cells in place; otherwise it is left as it was and the file cuts a copy.  The
  // tables' cells point into that text, kept until the next load.  Blocks that do not parse are
  // left out after a report.
  HRESULT LoadCsvFromMemory(BYTE* pBuffer, DWORD dwSize, BOOL bManageMemory);
  HRESULT LoadCsvFromMemory(BYTE* pBuffer, DWORD dwSize, BOOL bManageMemory, char chSymbol);
  // A new buffer the caller frees with delete[].
  HRESULT SaveCsvToMemory(BYTE** ppBuffer, DWORD* pdwSize);

  int GetTableCount() const { return static_cast<int>(m_TableList.size()); }
  // Null, after a report, out of range.
  CExcelTable* GetTable(int nIndex) const;
  HRESULT ClearTable();

private:
  std::vector<std::unique_ptr<CExcelTable>> m_TableList;
  // The loaded text, cut into the tables' cells.
  std::unique_ptr<BYTE[]> m_pText;
};
