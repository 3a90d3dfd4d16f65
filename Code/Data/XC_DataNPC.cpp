/*
 * The first XC_DataNPC fills the column map all NPC rows share, binding ID, square number, name
 * and script file to columns named as the fields.
 */
#include "Code/Data/XC_DataNPC.h"

XC_DataNPC::XC_DataNPC() {
  static XC_AccessData s_AccessData;
  m_pAccessDataObj = &s_AccessData;
  if (s_AccessData.GetColumnCount() > 0) return;
  s_AccessData.AddLONG(FieldOffset(&nID), "nID");
  s_AccessData.AddLONG(FieldOffset(&nSquareID), "nSquareID");
  s_AccessData.AddEZString(FieldOffset(&strName), "strName");
  s_AccessData.AddEZString(FieldOffset(&strScriptFile), "strScriptFile");
}
