#include "GameProgram/Common/XC_TimerManager.h"

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

// Constructed right after the error report and before every static object that may be a timer.
[[gnu::init_priority(102)]] XC_TimerManager g_TimerManager;

}  // namespace

XC_TimerManager* g_pTimerManager = &g_TimerManager;

XC_TimerManager::XC_TimerManager() : m_fTimeScale(1.0f) {}

HRESULT XC_TimerManager::RegisterTimer(XC_Timer* pTimer) {
  XC_FAILED_RETURN(CheckTimer(pTimer));
  m_rsetTimer[pTimer->m_dwTimerRank].insert(pTimer);
  return S_OK;
}

HRESULT XC_TimerManager::UnregisterTimer(XC_Timer* pTimer) {
  XC_FAILED_RETURN(CheckTimer(pTimer));
  std::set<XC_Timer*>& rsetTimer = m_rsetTimer[pTimer->m_dwTimerRank];
  const std::set<XC_Timer*>::iterator it = rsetTimer.find(pTimer);
  if (!XC_ASSERT(it != rsetTimer.end())) return E_FAIL;
  rsetTimer.erase(it);
  return S_OK;
}

void XC_TimerManager::Update(float fElapsedTime) {
  const float fScaled = fElapsedTime * m_fTimeScale;
  for (std::set<XC_Timer*>& rsetTimer : m_rsetTimer) {
    // A hook that destroys a timer of the same rank must not pull the set out from under the walk:
    // walk a copy and skip timers that left meanwhile.
    m_UpdateList.assign(rsetTimer.begin(), rsetTimer.end());
    for (XC_Timer* pTimer : m_UpdateList) {
      if (!rsetTimer.count(pTimer) || !pTimer->m_bRunning) continue;
      const float fDelta = (pTimer->m_bUseTimeScale ? fScaled : fElapsedTime) * pTimer->m_fSpeed;
      pTimer->m_fTime += fDelta;
      pTimer->OnTimer(fDelta);
    }
  }
}

HRESULT XC_TimerManager::CheckTimer(const XC_Timer* pTimer) const {
  if (!XC_ASSERT(pTimer)) return E_FAIL;
  if (!XC_ASSERT(pTimer->m_pWorkTimerManager == this)) return E_FAIL;
  if (!XC_ASSERT(pTimer->m_dwTimerRank < TR_Count)) return E_FAIL;
  return S_OK;
}
