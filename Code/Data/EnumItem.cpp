/*
 * Maps keywords to codes through the map, and codes back to keywords by scanning it in keyword
 * order. Either lookup that fails is reported and returns E_FAIL, leaving its out argument
 * unchanged.
 */
#include "Code/Data/EnumItem.h"

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

void EnumItem::AddItem(const char* szName, int32_t nID) {
  if (!XC_ASSERT(szName)) return;
  m_ItemMap[EasyString(szName)] = nID;
}

HRESULT EnumItem::GetID(const char* szName, int32_t& nID) const {
  const auto Found = m_ItemMap.find(EasyString(szName));
  if (!szName || Found == m_ItemMap.end()) {
    XC_REPORT(Com_FormatString("EnumItem::GetID() Can't Find \"%s\"", szName ? szName : ""));
    return E_FAIL;
  }
  nID = Found->second;
  return S_OK;
}

HRESULT EnumItem::GetName(int32_t nID, XC_String& strName) const {
  for (const auto& [Name, nCode] : m_ItemMap) {
    if (nCode != nID) continue;
    strName = Name.GetString();
    return S_OK;
  }
  XC_REPORT(nullptr);
  return E_FAIL;
}
