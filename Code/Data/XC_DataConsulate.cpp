/*
 * Registers the consulate's one column, strType, in a column map shared by every consulate.
 */
#include "Code/Data/XC_DataConsulate.h"

XC_DataConsulate::XC_DataConsulate() {
  static XC_AccessData s_AccessData;
  BindColumns(s_AccessData, [this](XC_AccessData& Map) { Map.AddEZString(FieldOffset(&strType), "strType"); });
}
