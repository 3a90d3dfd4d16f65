/*
 * Ties each timer's lifetime to the timer manager: construction takes the next serial and the
 * manager current at that moment, then joins it under the given rank. Destruction leaves that same
 * stored manager, whatever g_pTimerManager holds by then.
 */
#include "GameProgram/Common/XC_Timer.h"

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TimerManager.h"

namespace {

// Starts at 1 and only rises, so serials follow construction order.
uint64_t NextSerial() {
  static uint64_t s_nLastSerial = 0;
  return ++s_nLastSerial;
}

}  // namespace

XC_Timer::XC_Timer(DWORD dwTimerRank)
    : m_bRunning(FALSE),
      m_bUseTimeScale(TRUE),
      m_fSpeed(1.0f),
      m_fTime(0.0f),
      m_dwTimerRank(dwTimerRank),
      m_pWorkTimerManager(g_pTimerManager),
      m_nSerial(NextSerial()) {
  XC_ASSERT(dwTimerRank != TR_Last);
  if (XC_ASSERT(g_pTimerManager)) g_pTimerManager->RegisterTimer(this);
}

XC_Timer::~XC_Timer() {
  if (XC_ASSERT(m_pWorkTimerManager)) m_pWorkTimerManager->UnregisterTimer(this);
}

void XC_Timer::Stop() {
  Pause();
  m_fTime = 0.0f;
}

void XC_Timer::SetTimerRank(DWORD dwTimerRank) {
  if (!m_pWorkTimerManager) return;
  m_pWorkTimerManager->UnregisterTimer(this);
  m_dwTimerRank = dwTimerRank;
  m_pWorkTimerManager->RegisterTimer(this);
}
