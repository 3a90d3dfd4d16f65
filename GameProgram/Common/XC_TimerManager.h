// The one manager of all timers (g_pTimerManager): timers grouped by rank, advanced once per frame
// by the elapsed time times the global time scale.  It owns no timer.
#pragma once

#include <set>
#include <vector>

#include "GameProgram/Common/XC_Timer.h"

class XC_TimerManager {
public:
  XC_TimerManager();
  XC_TimerManager(const XC_TimerManager&) = delete;
  XC_TimerManager& operator=(const XC_TimerManager&) = delete;

  HRESULT RegisterTimer(XC_Timer* pTimer);
  HRESULT UnregisterTimer(XC_Timer* pTimer);

  // The per-frame step: ranks 0 to 10 in order, running timers only.
  void Update(float fElapsedTime);
  void SetTimeScale(float fScale) { m_fTimeScale = fScale; }
  float GetTimeScale() const { return m_fTimeScale; }

private:
  HRESULT CheckTimer(const XC_Timer* pTimer) const;

  std::set<XC_Timer*> m_rsetTimer[TR_Count];
  float m_fTimeScale;
  std::vector<XC_Timer*> m_UpdateList;  // the rank being walked
};

extern XC_TimerManager* g_pTimerManager;
