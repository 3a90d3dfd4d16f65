/*
 * Binds the shop fields to named columns. The constructor passes a function-local map to
 * BindColumns, and RegisterShopColumns adds the six shop columns by offset to the map that
 * m_pAccessDataObj points at.
 */
#include "Code/Data/XC_DataShop.h"

XC_DataShop::XC_DataShop() {
  static XC_AccessData s_AccessData;
  BindColumns(s_AccessData, [](XC_AccessData&) {});
}

void XC_DataShop::RegisterShopColumns() {
  XC_AccessData& Map = *m_pAccessDataObj;
  Map.AddLONG(FieldOffset(&nID), "nID");
  Map.AddEZString(FieldOffset(&strSellerName), "strSellerName");
  Map.AddEZString(FieldOffset(&strSellerAni), "strSellerAni");
  Map.AddEZString(FieldOffset(&strBaseMapAni), "strBaseMapAni");
  Map.AddEZString(FieldOffset(&strWelcome), "strWelcome");
  Map.AddEZString(FieldOffset(&strMusic), "strMusic");
}
