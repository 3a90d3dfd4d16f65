/*
 * Defines the global consulate-visit pointer and gives each instance the one static column map of
 * its two fields.
 */
#include "Code/Data/XC_DataConsulateProcedure.h"

XC_DataConsulateProcedure* g_pDataConsulateProcedure = nullptr;

XC_DataConsulateProcedure::XC_DataConsulateProcedure() {
  static XC_AccessData s_AccessData;
  m_pAccessDataObj = &s_AccessData;
  // The map is static and shared, so only the first instance built adds the columns.
  if (s_AccessData.GetColumnCount() > 0) return;
  s_AccessData.AddLONG(FieldOffset(&nConsulateID), "nConsulateID");
  s_AccessData.AddEZString(FieldOffset(&strExitScript), "strExitScript");
}
