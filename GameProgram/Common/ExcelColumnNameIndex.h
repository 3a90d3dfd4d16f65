// The column names of a table, looked up by name.
#pragma once

#include <map>
#include <string>

#include "GameProgram/Common/EasyString.h"

class CExcelRow;

class CExcelColumnNameIndex {
public:
  // When a name occurs twice the later column wins.  The header row is not owned.
  void Build(const CExcelRow* pHeader);
  // -1 when no column has the name.
  int GetColumnIndex(const char* szName) const;
  // For messages: "" for one column, the first name for two, else "first , ... , last".
  std::string GetColumnNamesText() const;

private:
  const CExcelRow* m_pHeader = nullptr;
  std::map<EasyString, int> m_NameMap;
};
