// The column map of a record class: column name or position to the accessor of one field.  One
// map is shared by every record of a class; it is filled by the first record constructed.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Code/Data/EnumItem.h"
#include "Code/Data/XC_AccessVariable.h"
#include "GameProgram/Common/EasyString.h"
#include "GameProgram/Common/XC_String.h"
#include "Platform/Win32/Windows.h"

class XC_AccessData {
public:
  XC_AccessData() = default;
  XC_AccessData(const XC_AccessData&) = delete;
  XC_AccessData& operator=(const XC_AccessData&) = delete;
  virtual ~XC_AccessData();

  // Appends the accessor as the next column and takes it over (it is deleted even when refused).
  // A name registered again points at the new column; the earlier column keeps its position.
  HRESULT AddVariable(const char* szVariableName, XC_AccessVariable* pAccessVariableObj);
  // nOffset: the field's byte position from the address later passed as pObj.
  HRESULT AddLONG(int32_t nOffset, const char* szVariableName);
  HRESULT AddBOOL(int32_t nOffset, const char* szVariableName);
  HRESULT AddFLOAT(int32_t nOffset, const char* szVariableName);
  HRESULT AddDouble(int32_t nOffset, const char* szVariableName);
  HRESULT AddEZString(int32_t nOffset, const char* szVariableName);
  HRESULT AddLongList(int32_t nOffset, const char* szVariableName);
  HRESULT AddEZStringList(int32_t nOffset, const char* szVariableName);
  HRESULT AddIdArgList(int32_t nOffset, const char* szVariableName);
  HRESULT AddELONG(int32_t nOffset, const char* szVariableName);
  HRESULT AddEDouble(int32_t nOffset, const char* szVariableName);
  HRESULT AddEnum(int32_t nOffset, const char* szVariableName, EnumItem* pEnumItem);

  int32_t GetColumnCount() const { return static_cast<int32_t>(m_VariableList.size()); }
  // Null, with a report, when no name maps to the index.
  const char* GetColumnName(int32_t nIndex) const;
  // -1 when the name is not registered (no report).
  int32_t FindColumn(const char* szColumn) const;

  // Inline: a table's load sets every cell through here; an index out of range is reported.
  HRESULT SetVariable(void* pObj, int32_t nIndex, const char* szText) {
    if (nIndex < 0 || nIndex >= GetColumnCount()) [[unlikely]] {
      GetAccessVariable(nIndex);
      return E_FAIL;
    }
    return m_VariableList[static_cast<size_t>(nIndex)]->SetFromString(pObj, szText);
  }
  HRESULT GetVariable(const void* pObj, int32_t nIndex, XC_String& strText) const;
  HRESULT SetVariable(void* pObj, const char* szColumn, const char* szValue);
  HRESULT GetVariable(const void* pObj, const char* szColumn, XC_String& strVar) const;

private:
  template <class Kind>
  HRESULT AddKind(int32_t nOffset, const char* szVariableName) {
    return AddVariable(szVariableName, new Kind(nOffset));
  }
  const XC_AccessVariable* GetAccessVariable(int32_t nIndex) const;

  std::vector<XC_AccessVariable*> m_VariableList;
  std::map<EasyString, int32_t> m_ColumnMap;
  // Each column's name, the key held by the map (null for a column whose name was given again).
  std::vector<const char*> m_ColumnNameList;
};
