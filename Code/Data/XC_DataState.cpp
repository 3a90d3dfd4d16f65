/*
 * Binds state records to one static column map shared by all states; the first state constructed
 * registers the columns, whose order must match the file's header.
 */
#include "Code/Data/XC_DataState.h"

#include "Code/Data/XC_DataCommon.h"

XC_DataState::XC_DataState() {
  static XC_AccessData s_AccessData;
  m_pAccessDataObj = &s_AccessData;
  // Later states find the map filled and skip registration.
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
