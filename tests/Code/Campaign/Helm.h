// The keys a player holds to steer the ship on the world map.
#pragma once

#include "Platform/Win32/Windows.h"

class XC_MapProcedure;

namespace Campaign {

// The place the ship is within reach of, by its record's id; -1 for none.
LONG NearPlaceID(const XC_MapProcedure* pMap);

// D and A turn the ship, W sails ahead once it heads nearly the right way.  Each key is sent as
// the desktop reports it, once per change.
class Helm {
public:
  // One frame at the helm toward the place of the id, the short way across the wrapped world;
  // true once the ship lies still within the place's reach, the keys let go.
  bool SteerTo(LONG nPlaceID);
  // Every key let go, as a hand leaves the helm.
  void LetGo() { Hold(false, false, false); }

private:
  void Hold(bool bRight, bool bLeft, bool bAhead);
  static void Key(DWORD dwKey, bool bDown, bool* pHeld);

  bool m_bRight = false, m_bLeft = false, m_bAhead = false;
};

}  // namespace Campaign
