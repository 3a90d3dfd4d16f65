/*
 * Binds every square record to one shared static column map, which the first square constructed
 * fills in the file's column order.
 */
#include "Code/Data/XC_DataSquare.h"

XC_DataSquare::XC_DataSquare() {
  static XC_AccessData s_AccessData;
  m_pAccessDataObj = &s_AccessData;
  if (s_AccessData.GetColumnCount() > 0) return;
  s_AccessData.AddLONG(FieldOffset(&nID), "nID");
  s_AccessData.AddEZString(FieldOffset(&strName), "strName");
  s_AccessData.AddEZString(FieldOffset(&strBaseMapAni), "strBaseMapAni");
  s_AccessData.AddEZString(FieldOffset(&strMusic), "strMusic");
}
