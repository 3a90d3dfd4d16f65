/*
 * Maps a keyword cell to an int32_t code through an EnumItem table shared by its accessors, which
 * count themselves as its users.
 */
#include "Code/Data/XC_AccessEnum.h"

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

XC_AccessEnum::XC_AccessEnum(int32_t nOffset, EnumItem* pEnumItem)
    : XC_AccessVariable(nOffset), m_pOperateEnumItem(pEnumItem) {
  m_pOperateEnumItem->AddUser();
}

XC_AccessEnum::XC_AccessEnum(const XC_AccessEnum& other)
    : XC_AccessVariable(other), m_pOperateEnumItem(other.m_pOperateEnumItem) {
  // A copy shares the same table, so it counts as one more user.
  m_pOperateEnumItem->AddUser();
}

XC_AccessEnum::~XC_AccessEnum() {
  if (m_pOperateEnumItem->RemoveUser() == 0) delete m_pOperateEnumItem;
}

HRESULT XC_AccessEnum::SetFromString(void* pObj, const char* szText) {
  // A null text is looked up as the empty keyword.
  const char* pData = szText ? szText : "";
  int32_t nID = 0;
  const HRESULT hr = XC_FAILED_REPORT(m_pOperateEnumItem->GetID( pData , nID ));
  if (FAILED(hr)) return hr;
  Field<int32_t>(pObj) = nID;
  return S_OK;
}

HRESULT XC_AccessEnum::GetAsString(const void* pObj, XC_String& strText) const {
  // The name lookup's result is returned as it is, with no report.
  return m_pOperateEnumItem->GetName(Field<int32_t>(pObj), strText);
}

XC_AccessVariable* XC_AccessEnum::Clone() const { return new XC_AccessEnum(*this); }
