// The one manager of all timers (g_pTimerManager): timers grouped by rank, advanced once per frame
// by the elapsed time times the global time scale.  It owns no timer.
#pragma once

#include <cstdint>
#include <vector>

#include "GameProgram/Common/XC_Timer.h"

class XC_TimerManager {
public:
  XC_TimerManager();
  XC_TimerManager(const XC_TimerManager&) = delete;
  XC_TimerManager& operator=(const XC_TimerManager&) = delete;

  HRESULT RegisterTimer(XC_Timer* pTimer);
  HRESULT UnregisterTimer(XC_Timer* pTimer);

  // The per-frame step: ranks 0 to 10 in order, running timers only.  A timer that leaves the rank
  // being walked is not stepped after it left; one that joins that rank is stepped from the next frame.
  void Update(float fElapsedTime);
  void SetTimeScale(float fScale) { m_fTimeScale = fScale; }
  float GetTimeScale() const { return m_fTimeScale; }

private:
  // A rank's timers: a vector kept in address order, walked without copying it.
  using XC_TimerSet = std::vector<XC_Timer*>;

  HRESULT CheckTimer(const XC_Timer* pTimer) const;
  void UpdateRank(DWORD dwRank, float fScaled, float fElapsedTime);
  // A timer that left the walked rank during its walk, by address and serial.
  struct XS_LeftTimer {
    XC_Timer* pTimer;
    uint64_t nSerial;
  };
  using XC_LeftSet = std::vector<XS_LeftTimer>;

  // Applies what joined or left the walked rank during its walk.
  void SettleWalkedRank();
  // Whether the walked rank's entry at that address left (whichever timer lives there now).
  BOOL HasLeftDuringWalk(XC_Timer* pTimer);
  XC_LeftSet::iterator FindLeft(XC_Timer* pTimer);
  // Where an entry of that address stands or would stand.
  XC_LeftSet::iterator LeftPlace(XC_Timer* pTimer);

  static XC_TimerSet::iterator Find(XC_TimerSet& rsetTimer, XC_Timer* pTimer);
  static void InsertSorted(XC_TimerSet& rsetTimer, XC_Timer* pTimer);

  XC_TimerSet m_rsetTimer[TR_Count];
  float m_fTimeScale;
  // The rank being walked (TR_Count between walks); the vector of that rank stays as it is meanwhile,
  // and what joins or leaves it is kept here, in address order, until the walk ends.
  DWORD m_dwWalkRank;
  XC_TimerSet m_JoinedDuringWalk;
  XC_LeftSet m_LeftDuringWalk;
};

extern XC_TimerManager* g_pTimerManager;
