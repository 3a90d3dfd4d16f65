/*
 * Gives each thing stack the shared column map of ID and count, which only the first instance
 * fills.
 */
#include "Code/Data/XC_DataContainerThing.h"

XC_DataContainerThing::XC_DataContainerThing(int32_t nThingKind) : XC_DataContainerBase(nThingKind) {
  static XC_AccessData s_AccessData;
  m_pAccessDataObj = &s_AccessData;
  if (s_AccessData.GetColumnCount() > 0) return;
  s_AccessData.AddELONG(FieldOffset(&nID), "nID");
  s_AccessData.AddELONG(FieldOffset(&nCount), "nCount");
}
