// A place of the world map: its marker shape and position and the Lua file run on entering it.
#pragma once

#include <cstdint>

#include "Code/Data/XC_DataBase.h"
#include "GameProgram/Common/EasyString.h"

class XC_DataPlace : public XC_DataBase {
public:
  XC_DataPlace();

  int32_t GetID() const override { return nID; }

  int32_t nID = 0;
  // Only open places get a marker.
  BOOL bOpen = 0;
  EasyString strName;
  // Numbers the marker's scene element "SceneElement\WorldMap\PlaceShape%02d.se".
  int32_t nShapeIndex = 0;
  float fPositionX = 0.0f;
  float fPositionZ = 0.0f;
  // Queued when the place is entered while no mission is current.
  EasyString strPlaceScript;
};
