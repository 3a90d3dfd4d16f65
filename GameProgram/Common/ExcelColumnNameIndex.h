// The column names of a table, looked up by name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CExcelRow;

class CExcelColumnNameIndex {
public:
  // When a name occurs twice the later column wins.  The header row is not owned; its names are
  // read at the first look-up, as most tables loaded are only ever read by position.
  void Build(const CExcelRow* pHeader);
  // -1 when no column has the name.
  int GetColumnIndex(const char* szName) const;
  // For messages: "" for one column, the first name for two, else "first , ... , last".
  std::string GetColumnNamesText() const;

private:
  const CExcelRow* m_pHeader = nullptr;
  // Every table of every record builds one: the names are copied into one buffer and looked up
  // by binary search, rather than a node and a string allocated per column.
  // Entries hold offsets, not pointers, so that the index may be moved with its table.
  struct XS_Entry {
    size_t nOffset;
    size_t nLength;
    int nColumn;
  };
  void Sort() const;
  std::string_view NameOf(const XS_Entry& entry) const {
    return std::string_view(m_strNames).substr(entry.nOffset, entry.nLength);
  }

  mutable bool m_bSorted = false;
  mutable std::string m_strNames;
  mutable std::vector<XS_Entry> m_NameList;  // by name, one entry per name
};
