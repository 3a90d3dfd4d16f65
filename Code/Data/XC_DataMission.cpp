/*
 * Builds, on the first XC_DataMission only, the column map all missions share, binding the ID and
 * the seven texts to columns named as the fields; later missions only point at it.
 */
#include "Code/Data/XC_DataMission.h"

XC_DataMission::XC_DataMission() {
  static XC_AccessData s_AccessData;
  m_pAccessDataObj = &s_AccessData;
  if (s_AccessData.GetColumnCount() > 0) return;
  s_AccessData.AddLONG(FieldOffset(&nID), "nID");
  s_AccessData.AddEZString(FieldOffset(&strName), "strName");
  s_AccessData.AddEZString(FieldOffset(&strClient), "strClient");
  s_AccessData.AddEZString(FieldOffset(&strReward), "strReward");
  s_AccessData.AddEZString(FieldOffset(&strExplain), "strExplain");
  s_AccessData.AddEZString(FieldOffset(&strOrder), "strOrder");
  s_AccessData.AddEZString(FieldOffset(&strLevel), "strLevel");
  s_AccessData.AddEZString(FieldOffset(&strPic), "strPic");
}
