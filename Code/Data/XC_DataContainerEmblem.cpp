/*
 * Gives each emblem container the shared column map of ID, level and experience, which only the
 * first instance fills.
 */
#include "Code/Data/XC_DataContainerEmblem.h"

XC_DataContainerEmblem::XC_DataContainerEmblem(int32_t nThingKind) : XC_DataContainerBase(nThingKind) {
  static XC_AccessData s_AccessData;
  m_pAccessDataObj = &s_AccessData;
  if (s_AccessData.GetColumnCount() > 0) return;
  s_AccessData.AddELONG(FieldOffset(&nID), "nID");
  s_AccessData.AddELONG(FieldOffset(&nLv), "nLv");
  s_AccessData.AddELONG(FieldOffset(&nExp), "nExp");
}
