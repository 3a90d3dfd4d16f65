// A table of records loaded from and saved to one table of a comma-separated file, with lookup by
// record ID.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "Code/Data/XC_DataBase.h"
#include "GameProgram/Common/XC_String.h"
#include "Platform/Win32/Windows.h"

class CExcelTable;

class XC_DataTable {
public:
  XC_DataTable() = default;
  XC_DataTable(const XC_DataTable&) = delete;
  XC_DataTable& operator=(const XC_DataTable&) = delete;
  virtual ~XC_DataTable();

  // A new, empty record of the table's record class.
  virtual XC_DataBase* CreateData() = 0;
  // Replaces the whole content; column mismatches with the record class are reported, not refused.
  virtual HRESULT LoadTable(CExcelTable* pExcelTable);
  // Rewrites the rows of the file table; its name and column names stay.
  virtual HRESULT SaveTable(CExcelTable* pExcelTable);
  virtual HRESULT ClearData();

  // Takes the record over.
  HRESULT AddData(XC_DataBase* pData);
  int32_t GetDataCount() const { return static_cast<int32_t>(m_DataList.size()); }
  // Null, with a report, outside the rows.
  XC_DataBase* GetData(int32_t nIndex) const;
  // Null, without a report, when no record has the ID.
  XC_DataBase* FindDataUseID(int32_t nDataID);
  // When no record has the ID: a report and row 0 (null only when the table is empty).
  XC_DataBase* GetDataUseID(int32_t nDataID);
  HRESULT DelDataUseID(int32_t nDataID);
  const XC_String& GetTableName() const { return m_strTableName; }

protected:
  // Puts the rows in the comparison's order (equal records keep theirs); record pointers stay valid.
  template <class Less>
  void SortData(Less IsLess) {
    std::stable_sort(m_DataList.begin(), m_DataList.end(), IsLess);
    m_bIndexDirty = 1;
  }
  // Deletes the record of a row; later rows move up.  E_FAIL, with a report, outside the rows.
  HRESULT DelData(int32_t nIndex);

private:
  void CheckColumns(CExcelTable* pExcelTable) const;
  // Rebuilds the ID index when the rows changed; of several records with one ID the earliest wins.
  void UpdateIndex();

  BOOL m_bIndexDirty = 1;
  std::vector<XC_DataBase*> m_DataList;
  std::map<int32_t, int32_t> m_IndexMap;
  XC_String m_strTableName;
};
