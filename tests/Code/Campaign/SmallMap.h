// The world map's small map in its corner, read as drawn: the place points and the sea.
#pragma once

#include "Platform/Win32/Windows.h"
#include "tests/Code/Campaign/CampaignWalk.h"

class XC_DataPlace;

namespace Campaign {

constexpr DWORD kPlainMarker = 0xFFFFFFFF;
constexpr DWORD kRedMarker = 0xFFFF0000;

// A colour drawn on the map (a marker, a place's picture, the sea), within a loose margin a channel.
bool NearMapColour(DWORD dwPixel, DWORD dwExpected);
// The small map's pixel at the place's point.
DWORD MarkerPixel(Game* pGame, const XC_DataPlace* pPlace);
// Two steps: the frame drawn, then the place of the id's point read in the colour.
Leg MarkerDrawn(Walk* pWalk, const char* szName, LONG nPlaceID, DWORD dwColour);

}  // namespace Campaign
