/*
 * Binds the site record to one column map shared by every site. The first site constructed fills
 * it in the file's column order, and each later one only points at it, because by then the column
 * count is above zero.
 */
#include "Code/Data/XC_DataSite.h"

XC_DataSite::XC_DataSite() {
  static XC_AccessData s_AccessData;
  m_pAccessDataObj = &s_AccessData;
  if (s_AccessData.GetColumnCount() > 0) return;
  s_AccessData.AddLONG(FieldOffset(&nID), "nID");
  s_AccessData.AddBOOL(FieldOffset(&bOpen), "bOpen");
  s_AccessData.AddEZString(FieldOffset(&strName), "strName");
  s_AccessData.AddEZString(FieldOffset(&strIcon), "strIcon");
  s_AccessData.AddEZString(FieldOffset(&strExplain), "strExplain");
  s_AccessData.AddFLOAT(FieldOffset(&fPosX), "fPosX");
  s_AccessData.AddFLOAT(FieldOffset(&fPosY), "fPosY");
  s_AccessData.AddFLOAT(FieldOffset(&fPosZ), "fPosZ");
  s_AccessData.AddFLOAT(FieldOffset(&fPitch), "fPitch");
  s_AccessData.AddFLOAT(FieldOffset(&fYaw), "fYaw");
  s_AccessData.AddEZString(FieldOffset(&strSiteScript), "strSiteScript");
}
