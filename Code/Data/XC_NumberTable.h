// A grid of integers read from the first table of a comma-separated file: the header holds the
// column keys, cell 0 of every line its row key.  Lookup by (row key, column key).
#pragma once

#include <cstdint>
#include <map>

#include "GameProgram/Common/ExcelFile.h"
#include "Platform/Win32/Windows.h"

class XC_NumberTable {
public:
  XC_NumberTable() = default;
  XC_NumberTable(const XC_NumberTable&) = delete;
  XC_NumberTable& operator=(const XC_NumberTable&) = delete;
  virtual ~XC_NumberTable() = default;

  // Takes the buffer over.  Adds to what earlier loads stored.
  virtual HRESULT LoadExcel(BYTE* pBuffer, DWORD dwSize);
  // 0 for a pair the grid does not hold.
  virtual int32_t GetValue(int32_t nRowKey, int32_t nColumnKey) const;

  // Keys lie in 0..65535; others overlap the cells of other keys.
  static DWORD MakeKey(int32_t nRowKey, int32_t nColumnKey) {
    return (static_cast<DWORD>(nRowKey) << 16) | static_cast<DWORD>(nColumnKey);
  }

private:
  void ReadGrid(CExcelTable* pTable);

  CExcelFile m_ExcelFileObj;
  std::map<DWORD, int32_t> m_ValueMap;
};
