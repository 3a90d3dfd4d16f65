/*
 * Holds the world map's global pointer and its column binding: the first XC_DataMap built fills
 * one column map that every later one shares, binding the ship's position and yaw, the two marker
 * fields and the three file names to columns named as the fields.
 */
#include "Code/Data/XC_DataMap.h"

XC_DataMap* g_pDataMap = nullptr;

namespace {

// Table names and load and save call spellings, given to the screen-record base together with the
// place table.
constexpr XS_ScreenRecordNames g_MapNames = {"m_pTableMap", "m_pTablePlace",
                                             "m_DataTablePlace.LoadTable( m_pTablePlace )",
                                             "m_DataTablePlace.SaveTable( m_pTablePlace )"};

}  // namespace

XC_DataMap::XC_DataMap() : XC_DataScreenRecord(m_DataTablePlace, g_MapNames) {
  static XC_AccessData s_AccessData;
  m_pAccessDataObj = &s_AccessData;
  if (s_AccessData.GetColumnCount() > 0) return;
  s_AccessData.AddFLOAT(FieldOffset(&fPlayPosX), "fPlayPosX");
  s_AccessData.AddFLOAT(FieldOffset(&fPlayPosZ), "fPlayPosZ");
  s_AccessData.AddFLOAT(FieldOffset(&fPlayYaw), "fPlayYaw");
  s_AccessData.AddLONG(FieldOffset(&nRedMissionFlag), "nRedMissionFlag");
  s_AccessData.AddLONG(FieldOffset(&nBlueMissionFlag), "nBlueMissionFlag");
  s_AccessData.AddEZString(FieldOffset(&strVehicleFile), "strVehicleFile");
  s_AccessData.AddEZString(FieldOffset(&strMapFile), "strMapFile");
  s_AccessData.AddEZString(FieldOffset(&strMusicFile), "strMusicFile");
}
