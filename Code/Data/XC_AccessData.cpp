/*
 * Keeps a record class's columns as a vector of accessors by position, a map from name to
 * position, and a vector of each position's name. AddVariable is the only place these grow; every
 * Add helper creates one accessor kind and hands it over, and the destructor deletes all of them.
 * Name-based get and set first go through FindColumn, then through the index-based calls, which
 * report an index outside the columns instead of using it.
 */
#include "Code/Data/XC_AccessData.h"

#include "Code/Data/XC_AccessBOOL.h"
#include "Code/Data/XC_AccessDouble.h"
#include "Code/Data/XC_AccessEDouble.h"
#include "Code/Data/XC_AccessELONG.h"
#include "Code/Data/XC_AccessEZString.h"
#include "Code/Data/XC_AccessEZStringList.h"
#include "Code/Data/XC_AccessEnum.h"
#include "Code/Data/XC_AccessFLOAT.h"
#include "Code/Data/XC_AccessIdArgList.h"
#include "Code/Data/XC_AccessLONG.h"
#include "Code/Data/XC_AccessLongList.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

XC_AccessData::~XC_AccessData() {
  for (XC_AccessVariable* pAccessVariableObj : m_VariableList) delete pAccessVariableObj;
}

HRESULT XC_AccessData::AddVariable(const char* szVariableName, XC_AccessVariable* pAccessVariableObj) {
  if (!XC_ASSERT(szVariableName) || !XC_ASSERT(pAccessVariableObj)) {
    // Ownership passes in either way: a refused accessor is deleted here, and deleting null does
    // nothing.
    delete pAccessVariableObj;
    return E_FAIL;
  }
  // try_emplace inserts the name with the next position only when the name is new; for a known
  // name it leaves the entry, so itName->second still holds the old position.
  const auto [itName, bNew] = m_ColumnMap.try_emplace(EasyString(szVariableName), GetColumnCount());
  // A name given again now names the new column only.
  if (!bNew) m_ColumnNameList[static_cast<size_t>(itName->second)] = nullptr;
  // For a repeated name this moves the map to the column about to be appended. For example, if
  // "nID" is at 0 and is added again when two columns exist, slot 0's name becomes null and the
  // map gives 2.
  itName->second = GetColumnCount();
  // The stored pointer refers to the map's key, and std::map nodes stay in place while other
  // entries are inserted.
  m_ColumnNameList.push_back(itName->first.GetString());
  m_VariableList.push_back(pAccessVariableObj);
  return S_OK;
}

HRESULT XC_AccessData::AddLONG(int32_t nOffset, const char* szVariableName) {
  return AddKind<XC_AccessLONG>(nOffset, szVariableName);
}

HRESULT XC_AccessData::AddBOOL(int32_t nOffset, const char* szVariableName) {
  return AddKind<XC_AccessBOOL>(nOffset, szVariableName);
}

HRESULT XC_AccessData::AddFLOAT(int32_t nOffset, const char* szVariableName) {
  return AddKind<XC_AccessFLOAT>(nOffset, szVariableName);
}

HRESULT XC_AccessData::AddDouble(int32_t nOffset, const char* szVariableName) {
  return AddKind<XC_AccessDouble>(nOffset, szVariableName);
}

HRESULT XC_AccessData::AddEZString(int32_t nOffset, const char* szVariableName) {
  return AddKind<XC_AccessEZString>(nOffset, szVariableName);
}

HRESULT XC_AccessData::AddLongList(int32_t nOffset, const char* szVariableName) {
  return AddKind<XC_AccessLongList>(nOffset, szVariableName);
}

HRESULT XC_AccessData::AddEZStringList(int32_t nOffset, const char* szVariableName) {
  return AddKind<XC_AccessEZStringList>(nOffset, szVariableName);
}

HRESULT XC_AccessData::AddIdArgList(int32_t nOffset, const char* szVariableName) {
  return AddKind<XC_AccessIdArgList>(nOffset, szVariableName);
}

HRESULT XC_AccessData::AddELONG(int32_t nOffset, const char* szVariableName) {
  return AddKind<XC_AccessELONG>(nOffset, szVariableName);
}

HRESULT XC_AccessData::AddEDouble(int32_t nOffset, const char* szVariableName) {
  return AddKind<XC_AccessEDouble>(nOffset, szVariableName);
}

HRESULT XC_AccessData::AddEnum(int32_t nOffset, const char* szVariableName, EnumItem* pEnumItem) {
  // Checked before the accessor exists: a refused accessor would take the last use of the table with it.
  if (!XC_ASSERT(szVariableName) || !XC_ASSERT(pEnumItem)) return E_FAIL;
  return AddVariable(szVariableName, new XC_AccessEnum(nOffset, pEnumItem));
}

const char* XC_AccessData::GetColumnName(int32_t nIndex) const {
  // A column whose name was registered again has a null name slot, so it is reported just like an
  // index out of range.
  if (nIndex >= 0 && nIndex < GetColumnCount() && m_ColumnNameList[static_cast<size_t>(nIndex)])
    return m_ColumnNameList[static_cast<size_t>(nIndex)];
  XC_REPORT(Com_FormatString("XC_AccessData::GetColumnName() Error , nIndex = %d", nIndex));
  return nullptr;
}

int32_t XC_AccessData::FindColumn(const char* szColumn) const {
  // A null name counts as not registered, with no report.
  if (!szColumn) return -1;
  const auto Found = m_ColumnMap.find(EasyString(szColumn));
  return Found == m_ColumnMap.end() ? -1 : Found->second;
}

// Callers keep the index below the column count; one outside it is reported, not followed.
const XC_AccessVariable* XC_AccessData::GetAccessVariable(int32_t nIndex) const {
  if (!XC_ASSERT(nIndex >= 0 && nIndex < GetColumnCount())) return nullptr;
  return m_VariableList[static_cast<size_t>(nIndex)];
}

HRESULT XC_AccessData::GetVariable(const void* pObj, int32_t nIndex, XC_String& strText) const {
  const XC_AccessVariable* pAccessVariableObj = GetAccessVariable(nIndex);
  // A bad index gives a null accessor and therefore E_FAIL, and pObj is never touched.
  return pAccessVariableObj ? pAccessVariableObj->GetAsString(pObj, strText) : E_FAIL;
}

HRESULT XC_AccessData::SetVariable(void* pObj, const char* szColumn, const char* szValue) {
  const int32_t nIndex = FindColumn(szColumn);
  if (nIndex < 0) {
    // The null guard keeps the format from reading a null column name.
    XC_REPORT(Com_FormatString("SetVariable Error , Can't \"%s\" ", szColumn ? szColumn : ""));
    return E_FAIL;
  }
  return SetVariable(pObj, nIndex, szValue);
}

HRESULT XC_AccessData::GetVariable(const void* pObj, const char* szColumn, XC_String& strVar) const {
  const int32_t nIndex = FindColumn(szColumn);
  if (nIndex < 0) {
    XC_REPORT(Com_FormatString("GetVariable Error , Can't \"%s\" ", szColumn ? szColumn : ""));
    return E_FAIL;
  }
  return GetVariable(pObj, nIndex, strVar);
}
