// A timer that runs timed works frame by frame: side by side (parallel mode) or one after the other
// (chained mode).  The sprite owns its works; ending one sends the work's end message and deletes it.
#pragma once

#include <vector>

#include "GameProgram/Common/XC_Timer.h"
#include "GameProgram/Sprite/XC_SpriteWorkBase.h"
#include "GameProgram/Sprite/XC_SpriteWorkList.h"

enum : DWORD {
  SWM_Parallel = 0,
  SWM_Chained = 1,
};

class XC_Sprite : public XC_Timer {
public:
  XC_Sprite();
  ~XC_Sprite() override;

  void OnTimer(float fElapsedTime) override;
  virtual HRESULT SetWorkMode(DWORD dwWorkMode);
  // Takes ownership; a parallel work without delay begins at once and may end right here.
  virtual HRESULT AddWork(XC_SpriteWorkBase* pWork);
  // Ends the work without a message and hands it back to the caller; E_FAIL when not listed.
  virtual HRESULT RemoveWork(XC_SpriteWorkBase* pWork);
  // Deletes every work without ending it.  Called while the works are being stepped (from a work's
  // message), it takes them off the list at once and deletes them when the step is over.
  virtual void ClearAllWork();
  virtual DWORD GetWorkCount();
  // Exact, case-sensitive name.
  virtual XC_SpriteWorkBase* FindWork(const char* szName);
  virtual XC_SpriteWorkBase* GetWork(DWORD dwIdx);
  // Clears delay and work time of the works so named: the next step begins and ends them.
  virtual void FinishWork(const char* szWorkName);
  virtual void FinishAllWork();
  virtual void UpdateAllWork(float fElapsedTime);
  // Every listed work lets go of the object; TRUE when any named it.
  virtual BOOL ForgetRenderObj(const XC_RenderingObject* pRenderObj);

  DWORD GetWorkMode() const { return m_dwWorkMode; }

private:
  // Ends a finished work: EndWork, the end message, deletion.
  static void EndAndDelete(XC_SpriteWorkBase* pWork);
  // Begins a waiting work whose delay ran out, keeping the surplus; FALSE while it still waits.
  static BOOL WaitForDelay(XC_SpriteWorkBase* pWork, float fElapsedTime);
  // One step of the listed works; it stops when a work's message clears the list.
  void StepWorks(float fElapsedTime);
  void DeleteClearedWorks();

  // What a step reads first, next to the timer's own fields.
  XC_SpriteWorkList m_SWList_List;
  DWORD m_dwWorkMode;
  int m_nStepDepth;
  DWORD m_dwClearCount;
  // Works cleared during a step, deleted once no step is under way.
  std::vector<XC_SpriteWorkBase*> m_SWList_Cleared;
};
