/*
 * Steers the ship on the world map by key presses, one call per frame until SteerTo returns true.
 * SteerTo finds the short-way heading to the place and the turn still needed from the ship's
 * target rotation. Hold maps that turn to D, A and W, and Key sends only changes of each key's
 * held state.
 */
#include "tests/Code/Campaign/Helm.h"

#include <cmath>

#include "Code/Data/XC_DataMap.h"
#include "Code/Map/XC_MapProcedure.h"
#include "Code/XC_Game.h"
#include "Platform/DirectInput/DirectInput.h"
#include "tests/WindowTestSupport.h"

namespace Campaign {

namespace {

constexpr float kPi = 3.14159265f;
// The world's size along x and z, over which positions wrap.
constexpr float kWorld = 300.0f;
// Less than one frame's turn.
constexpr float kTolerance = 0.03f;

// The shortest way across the wrapped world along one axis.
float Across(float fFrom, float fTo, float fWorld) {
  // Example: from 290 to 10 in 300, fmod gives -280; below -150, so 300 is added: 20 units on, not
  // 280 back.
  float fWay = std::fmod(fTo - fFrom, fWorld);
  if (fWay > fWorld / 2.0f) fWay -= fWorld;
  if (fWay < -fWorld / 2.0f) fWay += fWorld;
  return fWay;
}

}  // namespace

LONG NearPlaceID(const XC_MapProcedure* pMap) {
  const XC_DataPlace* pPlace = pMap->GetNearPlace() < 0 ? nullptr : g_pDataMap->GetPlace(pMap->GetNearPlace());
  return pPlace ? pPlace->nID : -1;
}

bool Helm::SteerTo(LONG nPlaceID) {
  XC_MapProcedure* pMap = g_pGame ? dynamic_cast<XC_MapProcedure*>(g_pGame->GetProcedure()) : nullptr;
  const XC_DataPlace* pPlace = g_pDataMap ? g_pDataMap->GetPlaceUseID(nPlaceID) : nullptr;
  if (!pMap || !pMap->IsTop() || !pPlace) return false;
  // Within reach the keys are let go, but arrival counts only once the ship has stopped.
  if (NearPlaceID(pMap) == nPlaceID) {
    Hold(false, false, false);
    return !pMap->IsVehicleMoving();
  }
  const D3DXVECTOR3& vShip = pMap->GetVehiclePos();
  // Heading is atan2 of the x way over the z way, so zero points along +z.
  const float fHeading = std::atan2(Across(vShip.x, pPlace->fPositionX, kWorld), Across(vShip.z, pPlace->fPositionZ, kWorld));
  const float fTurn = Across(pMap->GetVehicleTargetRot().y, fHeading, 2.0f * kPi);
  // W is held only within a sixth of pi of the heading, so the ship turns before sailing on.
  Hold(fTurn > kTolerance, fTurn < -kTolerance, std::fabs(fTurn) < kPi / 6.0f);
  return false;
}

void Helm::Hold(bool bRight, bool bLeft, bool bAhead) {
  Key(DIK_D, bRight, &m_bRight);
  Key(DIK_A, bLeft, &m_bLeft);
  Key(DIK_W, bAhead, &m_bAhead);
}

void Helm::Key(DWORD dwKey, bool bDown, bool* pHeld) {
  // Repeated holds across frames send nothing.
  if (bDown == *pHeld) return;
  WindowTestSupport::DirectInputKey(dwKey, bDown);
  *pHeld = bDown;
}

}  // namespace Campaign
