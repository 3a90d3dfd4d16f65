/*
 * Binds the place fields to named columns by offset in one function-local map that all places
 * share.
 */
#include "Code/Data/XC_DataPlace.h"

XC_DataPlace::XC_DataPlace() {
  static XC_AccessData s_AccessData;
  m_pAccessDataObj = &s_AccessData;
  // Only the first place built fills the map; later ones reuse it.
  if (s_AccessData.GetColumnCount() > 0) return;
  s_AccessData.AddLONG(FieldOffset(&nID), "nID");
  s_AccessData.AddBOOL(FieldOffset(&bOpen), "bOpen");
  s_AccessData.AddEZString(FieldOffset(&strName), "strName");
  s_AccessData.AddLONG(FieldOffset(&nShapeIndex), "nShapeIndex");
  s_AccessData.AddFLOAT(FieldOffset(&fPositionX), "fPositionX");
  s_AccessData.AddFLOAT(FieldOffset(&fPositionZ), "fPositionZ");
  s_AccessData.AddEZString(FieldOffset(&strPlaceScript), "strPlaceScript");
}
