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

  // The per-frame step: ranks 0 to 10 in order, running timers only, each rank in the order its
  // timers were built (the same on every run, unlike their addresses).  A timer that leaves the rank
  // being walked is not stepped after it left; one that joins that rank is stepped from the next frame.
  void Update(float fElapsedTime);
  void SetTimeScale(float fScale) { m_fTimeScale = fScale; }
  float GetTimeScale() const { return m_fTimeScale; }

private:
  // A timer of a rank by its serial, which the walk reads without reaching a timer that may be gone.
  struct XS_Entry {
    uint64_t nSerial;
    XC_Timer* pTimer;
  };
  // A rank's timers, in serial order, walked without copying it.
  using XC_TimerSet = std::vector<XS_Entry>;
  using XC_SerialSet = std::vector<uint64_t>;

  HRESULT CheckTimer(const XC_Timer* pTimer) const;
  void UpdateRank(DWORD dwRank, float fScaled, float fElapsedTime);
  // Applies what joined or left the walked rank during its walk.
  void SettleWalkedRank();
  BOOL HasLeftDuringWalk(uint64_t nSerial) const;

  // Where an entry of that serial stands or would stand.
  static XC_TimerSet::iterator Place(XC_TimerSet& rsetTimer, uint64_t nSerial);
  static XC_TimerSet::iterator Find(XC_TimerSet& rsetTimer, const XC_Timer* pTimer);
  static void InsertSorted(XC_TimerSet& rsetTimer, XC_Timer* pTimer);

  XC_TimerSet m_rsetTimer[TR_Count];
  float m_fTimeScale;
  // The rank being walked (TR_Count between walks); the vector of that rank stays as it is meanwhile,
  // and what joins or leaves it is kept here, in serial order, until the walk ends.
  DWORD m_dwWalkRank;
  XC_TimerSet m_JoinedDuringWalk;
  XC_SerialSet m_LeftDuringWalk;
};

extern XC_TimerManager* g_pTimerManager;
