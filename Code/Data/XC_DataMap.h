// The world map with the ship's position and its places, the record and file "map.csv".
#pragma once

#include <cstdint>

#include "Code/Data/XC_DataPlace.h"
#include "Code/Data/XC_DataScreenRecord.h"
#include "Code/Data/XC_DataTableDerived.h"

class XC_DataMap : public XC_DataScreenRecord {
public:
  XC_DataMap();

  int32_t GetPlaceCount() const { return m_DataTablePlace.GetDataCount(); }
  // Null, with a report, outside the rows.
  XC_DataPlace* GetPlace(int32_t nIndex) const { return m_DataTablePlace.GetDataT(nIndex); }
  // A missing ID is reported and gives the first place.
  XC_DataPlace* GetPlaceUseID(int32_t nID) { return m_DataTablePlace.GetDataUseIDT(nID); }

  float fPlayPosX = 0.0f;
  float fPlayPosZ = 0.0f;
  float fPlayYaw = 0.0f;
  // Places whose markers are red and blue; red wins when both name one place.
  int32_t nRedMissionFlag = 0;
  int32_t nBlueMissionFlag = 0;
  EasyString strVehicleFile;
  EasyString strMapFile;
  EasyString strMusicFile;

private:
  XC_DataTableDerived<XC_DataPlace> m_DataTablePlace;
};

// The world map of the running game; set by the data manager when it starts.
extern XC_DataMap* g_pDataMap;
