// A timer with a time window [begin, end]: past either end it loops to the other end or stops at
// that end, and tells its hooks.
#pragma once

#include "GameProgram/Common/XC_Timer.h"

class XC_AnimationTimer : public XC_Timer {
public:
  explicit XC_AnimationTimer(DWORD dwTimerRank);

  // Clamped into the window; clears the finished flag.
  void SetTime(float fTime) override;
  void OnTimer(float fDelta) override;

  virtual void SetLoop(BOOL bLoop);
  virtual BOOL GetLoop() { return m_bLoop; }
  virtual void SetBeginTime(float fBeginTime);
  virtual void SetEndTime(float fEndTime);
  virtual float GetBeginTime() { return m_fBeginTime; }
  virtual float GetEndTime() { return m_fEndTime; }
  // Called every frame after the window check.
  virtual void OnAnimationUpdate() {}
  // Called when the time has passed an end of the window.
  virtual void OnAnimationEnd() {}

  BOOL IsFinished() const { return m_bFinished; }

private:
  BOOL m_bLoop;
  BOOL m_bFinished;
  float m_fBeginTime;
  float m_fEndTime;
};
