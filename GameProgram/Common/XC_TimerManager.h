// The one manager of all timers (g_pTimerManager): timers grouped by rank, advanced once per frame
// by the elapsed time times the global time scale.  It owns no timer.
#pragma once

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
  // Applies what joined or left the walked rank during its walk.
  void SettleWalkedRank();
  BOOL HasLeftDuringWalk(XC_Timer* pTimer) const;

  static XC_TimerSet::iterator Find(XC_TimerSet& rsetTimer, XC_Timer* pTimer);
  static void InsertSorted(XC_TimerSet& rsetTimer, XC_Timer* pTimer);
  static void EraseSorted(XC_TimerSet& rsetTimer, XC_Timer* pTimer);

  XC_TimerSet m_rsetTimer[TR_Count];
  float m_fTimeScale;
  // The rank being walked (TR_Count between walks); the vector of that rank stays as it is meanwhile,
  // and what joins or leaves it is kept here, in address order, until the walk ends.
  DWORD m_dwWalkRank;
  XC_TimerSet m_JoinedDuringWalk;
  XC_TimerSet m_LeftDuringWalk;
};

extern XC_TimerManager* g_pTimerManager;
