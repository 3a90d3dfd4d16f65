// The clock of everything that changes over time.  A timer joins the global timer manager by rank
// when it is constructed and leaves it when destroyed; once per frame the manager advances every
// running timer by the frame's (scaled) elapsed time and calls its OnTimer hook.
#pragma once

#include <cstdint>

#include "Platform/Win32/Windows.h"

class XC_TimerManager;

// Ranks 0 to 9 name the groups a timer may join; ranks advance in ascending order.
enum {
  TR_00 = 0,
  TR_01,
  TR_02,
  TR_03,
  TR_04,
  TR_05,
  TR_06,
  TR_07,
  TR_08,
  TR_09,
  TR_Last = 10,   // end marker
  TR_Count = 11,  // the groups the manager keeps (0 to 10)
};

class XC_Timer {
public:
  explicit XC_Timer(DWORD dwTimerRank);
  virtual ~XC_Timer();
  XC_Timer(const XC_Timer&) = delete;
  XC_Timer& operator=(const XC_Timer&) = delete;

  virtual void Start() { m_bRunning = TRUE; }
  virtual void Pause() { m_bRunning = FALSE; }
  // Pause, then back to time 0.
  virtual void Stop();
  virtual BOOL IsRunning() { return m_bRunning; }
  virtual void SetSpeed(float fSpeed) { m_fSpeed = fSpeed; }
  virtual float GetSpeed() { return m_fSpeed; }
  virtual void SetTime(float fTime) { m_fTime = fTime; }
  virtual float GetTime() { return m_fTime; }
  // Called after each advance with the step just taken.
  virtual void OnTimer(float) {}
  // Cleared: the timer advances by the raw elapsed time, ignoring the global time scale.
  virtual void SetUseTimeScale(BOOL bUseTimeScale) { m_bUseTimeScale = bUseTimeScale; }
  virtual BOOL GetUseTimeScale() { return m_bUseTimeScale; }
  // The name the script commands use for SetUseTimeScale.
  void SetUseScaledTime(BOOL bScaled) { SetUseTimeScale(bScaled); }
  virtual void SetTimerRank(DWORD dwTimerRank);
  virtual DWORD GetTimerRank() { return m_dwTimerRank; }

private:
  friend class XC_TimerManager;

  BOOL m_bRunning;
  BOOL m_bUseTimeScale;
  float m_fSpeed;
  float m_fTime;
  DWORD m_dwTimerRank;
  XC_TimerManager* m_pWorkTimerManager;
  // Unique to this timer for the life of the program, in the order timers are built: the manager
  // walks a rank in that order, and tells a timer from a later one built at the same address by it.
  uint64_t m_nSerial;
};
