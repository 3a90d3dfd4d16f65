/*
 * Keeps an XC_Timer's time inside the window [m_fBeginTime, m_fEndTime]. The setters clamp at
 * once; OnTimer checks the time after the base timer has moved it and wraps or holds it.
 */
#include "GameProgram/Common/XC_AnimationTimer.h"

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

XC_AnimationTimer::XC_AnimationTimer(DWORD dwTimerRank)
    : XC_Timer(dwTimerRank), m_bLoop(TRUE), m_bFinished(FALSE), m_fBeginTime(0.0f), m_fEndTime(1e10f) {}

void XC_AnimationTimer::SetTime(float fTime) {
  // Example: with window [2, 5], SetTime(7) stores 5 and SetTime(-1) stores 2.
  if (fTime < m_fBeginTime) fTime = m_fBeginTime;
  if (fTime > m_fEndTime) fTime = m_fEndTime;
  XC_Timer::SetTime(fTime);
  m_bFinished = FALSE;
}

void XC_AnimationTimer::OnTimer(float) {
  XC_ASSERT(m_fBeginTime >= 0.0f);
  XC_ASSERT(m_fEndTime >= 0.0f);
  const float fTime = GetTime();
  if (fTime > m_fEndTime) {
    XC_Timer::SetTime(m_bLoop ? m_fBeginTime : m_fEndTime);
    // The finished flag is set on looping wraps too, not only on a stop.
    m_bFinished = TRUE;
    OnAnimationEnd();
  } else if (fTime < m_fBeginTime) {
    // Run backwards with a negative speed.
    XC_Timer::SetTime(m_bLoop ? m_fEndTime : m_fBeginTime);
    m_bFinished = TRUE;
    OnAnimationEnd();
  }
  OnAnimationUpdate();
}

void XC_AnimationTimer::SetLoop(BOOL bLoop) {
  m_bLoop = bLoop;
  m_bFinished = FALSE;
}

void XC_AnimationTimer::SetBeginTime(float fBeginTime) {
  // The begin time is never allowed past the end time, and a current time below it is pulled up to
  // it.
  m_fBeginTime = fBeginTime > m_fEndTime ? m_fEndTime : fBeginTime;
  if (GetTime() < m_fBeginTime) XC_Timer::SetTime(m_fBeginTime);
  m_bFinished = FALSE;
}

void XC_AnimationTimer::SetEndTime(float fEndTime) {
  m_fEndTime = fEndTime < m_fBeginTime ? m_fBeginTime : fEndTime;
  if (GetTime() > m_fEndTime) XC_Timer::SetTime(m_fEndTime);
  m_bFinished = FALSE;
}
