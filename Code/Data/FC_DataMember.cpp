/*
 * Builds the one column map shared by every FC_DataMember: the first record constructed registers
 * its six fields by name and offset, and later records only point at it.
 */
#include "Code/Data/FC_DataMember.h"

FC_DataMember::FC_DataMember() {
  static XC_AccessData s_AccessData;
  m_pAccessDataObj = &s_AccessData;
  // Without this check each later record would append six more columns to the shared map.
  if (s_AccessData.GetColumnCount() > 0) return;
  s_AccessData.AddLONG(FieldOffset(&nID), "nID");
  s_AccessData.AddBOOL(FieldOffset(&bOpen), "bOpen");
  s_AccessData.AddEZString(FieldOffset(&strName), "strName");
  s_AccessData.AddEZString(FieldOffset(&strPortraitAni), "strPortraitAni");
  s_AccessData.AddEZString(FieldOffset(&strExplain), "strExplain");
  s_AccessData.AddEZString(FieldOffset(&strTalkScript), "strTalkScript");
}
