#include "Code/Data/XC_DataState.h"

#include "Code/Data/XC_DataCommon.h"

namespace {

XC_AccessData& StateAccessData() {
  static XC_AccessData s_AccessData;
  return s_AccessData;
}

}  // namespace

XC_DataState::XC_DataState() {
  m_pAccessDataObj = &StateAccessData();
  if (m_pAccessDataObj->GetColumnCount() == 0) RegisterColumns();
}

// The enumerated column writes its code through a signed 32-bit view of the state bit.
void XC_DataState::RegisterColumns() {
  XC_AccessData& Map = *m_pAccessDataObj;
  Map.AddLONG(FieldOffset(&nID), "nID");
  Map.AddEnum(FieldOffset(&StateType), "StateType", DataCom_CreateEnumItem(KT_StateType));
  Map.AddLONG(FieldOffset(&nGroupID), "nGroupID");
  Map.AddLONG(FieldOffset(&nPreference), "nPreference");
  Map.AddLONG(FieldOffset(&nIconID), "nIconID");
  Map.AddLONG(FieldOffset(&strName), "strName");
  Map.AddEZString(FieldOffset(&strExplain), "strExplain");
  Map.AddEZString(FieldOffset(&strScript), "strScript");
  Map.AddEZStringList(FieldOffset(&strAbilityList), "strAbilityList");
}
