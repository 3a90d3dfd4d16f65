#include "Code/Data/XC_DataBase.h"

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/ExcelFile.h"
#include "GameProgram/Common/XC_ErrorReport.h"

// Records pass themselves as XC_DataBase, the address their field positions are counted from.
HRESULT XC_DataBase::SetVariable(const char* szColumn, const char* szValue) {
  if (!XC_ASSERT(m_pAccessDataObj)) return E_FAIL;
  return m_pAccessDataObj->SetVariable(this, szColumn, szValue);
}

HRESULT XC_DataBase::GetVariable(const char* szColumn, XC_String& strVar) const {
  if (!XC_ASSERT(m_pAccessDataObj)) return E_FAIL;
  return m_pAccessDataObj->GetVariable(this, szColumn, strVar);
}

// A cell the row does not have is reported by the row and leaves its field as it was.
HRESULT XC_DataBase::LoadDate(CExcelRow* pRow) {
  if (!XC_ASSERT(m_pAccessDataObj) || !XC_ASSERT(pRow)) return E_FAIL;
  const int32_t nColumnCount = m_pAccessDataObj->GetColumnCount();
  for (int32_t i = 0; i < nColumnCount; ++i) {
    const char* szText = pRow->GetString(i);
    if (szText) m_pAccessDataObj->SetVariable(this, i, szText);
  }
  return S_OK;
}

// A column that cannot be written (a code without keyword) is stored as an empty cell.
HRESULT XC_DataBase::SaveDate(CExcelRow* pRow) const {
  if (!XC_ASSERT(m_pAccessDataObj) || !XC_ASSERT(pRow)) return E_FAIL;
  const int32_t nColumnCount = m_pAccessDataObj->GetColumnCount();
  XC_String strData;
  for (int32_t i = 0; i < nColumnCount; ++i) {
    strData.clear();
    m_pAccessDataObj->GetVariable(this, i, strData);
    XC_FAILED_REPORT(pRow->SetString( i , strData.c_str() ));
  }
  return S_OK;
}

XC_String XC_DataBase::DoCommand(const XC_String& strScript) {
  XC_REPORT(Com_FormatString("XC_DataBase::DoCommand , strScript = \"%s\" ", strScript.c_str()));
  return "nil";
}
