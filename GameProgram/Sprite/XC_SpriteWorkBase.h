// A timed work: it begins, is stepped once per frame with a progress from 0 to 1, and ends.  A sprite
// runs it after its start delay; when the sprite ends it, the work's end message tells its addressees.
#pragma once

#include "GameProgram/Common/XC_Sender.h"
#include "GameProgram/Common/XC_String.h"
#include "Platform/Win32/Windows.h"

class XC_RenderingObject;

// A work starts on a cache line: its step reads the table pointer and the fields below from one
// line and the derived work's first fields from the next, wherever the heap puts it.
class alignas(64) XC_SpriteWorkBase : public XC_Sender {
public:
  XC_SpriteWorkBase();
  ~XC_SpriteWorkBase() override = default;

  // Null is reported and keeps the name.
  virtual void SetName(const char* szName);
  virtual const char* GetName();
  virtual void SetDelayTime(float fDelayTime) { m_fDelayTime = fDelayTime; }
  virtual void SetWorkTime(float fWorkTime) { m_fWorkTime = fWorkTime; }
  virtual void SetElapsedTime(float fElapsedTime) { m_fElapsedTime = fElapsedTime; }
  virtual void SetProgress(float fProgress) { m_fProgress = fProgress; }
  virtual float GetDelayTime() { return m_fDelayTime; }
  virtual float GetWorkTime() { return m_fWorkTime; }
  virtual float GetElapsedTime() { return m_fElapsedTime; }
  virtual float GetProgress() { return m_fProgress; }
  virtual void BeginWork() {}
  virtual void EndWork() {}
  // The object is about to be deleted: a work that names it lets go of it and ends at its next
  // step without touching it.  TRUE when the work named it.
  virtual BOOL ForgetRenderObj(const XC_RenderingObject*) { return FALSE; }
  // Adds the time and sets the progress; 1 (progress exactly 1) once the work time is used up.
  // Defined here so that the works' own steps, which begin with it, can inline it.
  virtual DWORD UpdateWork(float fElapsedTime) {
    m_fElapsedTime += fElapsedTime;
    const float fProgress = m_fElapsedTime / m_fWorkTime;
    const DWORD dwDone = fProgress >= 1.0f || m_fWorkTime < XD_MinWorkTime;
    // One store of the final value, which the steps built on this one read right back.
    m_fProgress = dwDone ? 1.0f : fProgress;
    return dwDone;
  }

  // The work's number for the end message: a 32-bit word cannot carry the work's address.
  DWORD GetWorkId() const { return m_dwWorkId; }
  // Kept by the sprite: listed but not yet begun.
  BOOL IsWaiting() const { return m_bWaiting; }
  void SetWaiting(BOOL bWaiting) { m_bWaiting = bWaiting; }

protected:
  // Below this a work time counts as none: the work ends at its first step.
  static constexpr float XD_MinWorkTime = 1e-7f;

private:
  // The step's fields first; the name, read only by searches, after them.
  float m_fDelayTime;
  float m_fWorkTime;
  float m_fElapsedTime;
  float m_fProgress;
  BOOL m_bWaiting;
  DWORD m_dwWorkId;
  XC_String m_strName;
};
