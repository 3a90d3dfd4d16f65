#include "tests/Code/Campaign/SmallMap.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "Code/Data/XC_DataMap.h"

namespace Campaign {

namespace {

// The small map in its corner: the 300 x 300 world drawn 200 pixels wide, 10 from the top left.
constexpr float kSmallMapLeft = 10.0f, kSmallMapBottom = 210.0f, kSmallMapScale = 200.0f / 300.0f;
// A marker is read a little up and right of its middle, clear of the ship's marker beside the harbour.
constexpr float kMarkerAside = 2.0f;

}  // namespace

bool NearMapColour(DWORD dwPixel, DWORD dwExpected) {
  for (int nShift = 0; nShift < 24; nShift += 8) {
    const int nDifference = static_cast<int>((dwPixel >> nShift) & 0xFF) - static_cast<int>((dwExpected >> nShift) & 0xFF);
    if (std::abs(nDifference) > 24) return false;
  }
  return true;
}

DWORD MarkerPixel(Game* pGame, const XC_DataPlace* pPlace) {
  const UINT nX = static_cast<UINT>(kSmallMapLeft + pPlace->fPositionX * kSmallMapScale + kMarkerAside);
  const UINT nY = static_cast<UINT>(kSmallMapBottom - pPlace->fPositionZ * kSmallMapScale - kMarkerAside);
  return pGame->Pixel(nX, nY);
}

Leg MarkerDrawn(Walk* pWalk, const char* szName, LONG nPlaceID, DWORD dwColour) {
  Game* pGame = pWalk->GetGame();
  Leg Steps;
  pWalk->Then(&Steps, szName, pWalk->InProcedure(GP_Map), [pGame] { pGame->bDraw = true; });
  pWalk->Then(&Steps, szName, pWalk->FramesLater(1), [pGame, szName, nPlaceID, dwColour] {
    const DWORD dwPixel = MarkerPixel(pGame, g_pDataMap->GetPlaceUseID(nPlaceID));
    EXPECT_TRUE(NearMapColour(dwPixel, dwColour)) << szName << std::hex << " " << dwPixel;
    pGame->bDraw = false;
  });
  return Steps;
}

}  // namespace Campaign
