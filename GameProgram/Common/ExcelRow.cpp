#include "GameProgram/Common/ExcelRow.h"

#include <cstdlib>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/ExcelColumnNameIndex.h"
#include "GameProgram/Common/XC_ErrorReport.h"

CExcelRow::CExcelRow(int nCount, const CExcelColumnNameIndex* pColumnNameIndex)
    : m_nCount(nCount > 0 ? nCount : 0),
      m_pStringList(new EasyString[m_nCount]),
      m_pColumnNameIndex(pColumnNameIndex) {}

CExcelRow::~CExcelRow() { delete[] m_pStringList; }

const char* CExcelRow::GetItem(int nIndex) const {
  if (nIndex >= 0 && nIndex < m_nCount) return m_pStringList[nIndex].GetString();
  const std::string strNames = m_pColumnNameIndex ? m_pColumnNameIndex->GetColumnNamesText() : std::string();
  XC_REPORT(Com_FormatString("CExcelRow::GetItem , m_nCount = %d , Index = %d \r\n ColumnName = \"%s\"", m_nCount,
                             nIndex, strNames.c_str()));
  return nullptr;
}

int CExcelRow::GetInt(int nIndex) const {
  const char* szItem = GetItem(nIndex);
  return szItem ? atoi(szItem) : 0;
}

HRESULT CExcelRow::SetItem(int nIndex, const char* szText) {
  if (nIndex < 0 || nIndex >= m_nCount) {
    XC_REPORT(Com_FormatString("CExcelRow::GetItem , m_nCount = %d , Index = %d", m_nCount, nIndex));
    return E_FAIL;
  }
  m_pStringList[nIndex] = szText;
  return S_OK;
}
