/*
 * Registers the head columns that every thing record begins with into its class's map, adding the
 * price only when bWithCost is set.
 */
#include "Code/Data/XC_DataThing.h"

void XC_DataThing::RegisterHead(bool bWithCost) {
  XC_AccessData& Map = *m_pAccessDataObj;
  Map.AddLONG(FieldOffset(&nID), "nID");
  Map.AddEZString(FieldOffset(&strName), "strName");
  Map.AddEZString(FieldOffset(&strExplain), "strExplain");
  Map.AddEZString(FieldOffset(&strExplainEx), "strExplainEx");
  if (bWithCost) Map.AddELONG(FieldOffset(&nCost), "nCost");
}
