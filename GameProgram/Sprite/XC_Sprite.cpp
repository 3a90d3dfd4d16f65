/*
 * Runs the sprite's works on its timer. AddWork lists a work; each tick, UpdateAllWork steps the
 * works through StepWorks and ends finished ones with EndAndDelete. A clear counter and a step
 * depth let a work's end message clear the list while a step is still using it. The step sees the
 * counter change and stops, and the cleared works are deleted only once no step is under way.
 */
#include "GameProgram/Sprite/XC_Sprite.h"

#include <algorithm>
#include <cstring>

#include "GameProgram/Common/XC_ErrorReport.h"

XC_Sprite::XC_Sprite() : XC_Timer(TR_04), m_dwWorkMode(SWM_Parallel), m_nStepDepth(0), m_dwClearCount(0) {}

XC_Sprite::~XC_Sprite() {
  // With the depth at 0, ClearAllWork deletes at once, and DeleteClearedWorks then frees any works
  // still held from an earlier clear.
  m_nStepDepth = 0;
  ClearAllWork();
  DeleteClearedWorks();
}

void XC_Sprite::OnTimer(float fElapsedTime) { UpdateAllWork(fElapsedTime); }

HRESULT XC_Sprite::SetWorkMode(DWORD dwWorkMode) {
  m_dwWorkMode = dwWorkMode;
  return S_OK;
}

void XC_Sprite::EndAndDelete(XC_SpriteWorkBase* pWork) {
  pWork->EndWork();
  pWork->SendCallBackMsg(0, pWork->GetWorkId());
  delete pWork;
}

HRESULT XC_Sprite::AddWork(XC_SpriteWorkBase* pWork) {
  if (!XC_ASSERT(pWork)) return E_FAIL;
  // In chained mode every new work waits, and StepWorks begins it only once every work before it
  // has ended.
  if (m_dwWorkMode == SWM_Parallel && pWork->GetDelayTime() <= 0.0f) {
    pWork->BeginWork();
    pWork->SetWaiting(FALSE);
    // A step of 0 already ends a work whose work time is below the minimum; that work is ended and
    // deleted without ever being listed.
    if (pWork->UpdateWork(0.0f)) {
      EndAndDelete(pWork);
      return S_OK;
    }
  } else {
    pWork->SetWaiting(TRUE);
  }
  m_SWList_List.push_back(pWork);
  // The timer stops itself on an empty list, so adding a work starts it again.
  if (!IsRunning()) Start();
  return S_OK;
}

HRESULT XC_Sprite::RemoveWork(XC_SpriteWorkBase* pWork) {
  const auto it = std::find(m_SWList_List.begin(), m_SWList_List.end(), pWork);
  if (it == m_SWList_List.end()) return E_FAIL;
  pWork->EndWork();
  m_SWList_List.erase(static_cast<size_t>(it - m_SWList_List.begin()));
  return S_OK;
}

void XC_Sprite::ClearAllWork() {
  std::vector<XC_SpriteWorkBase*> Works = m_SWList_List.TakeAll();
  // The counter lets a step in progress see that its list was taken away.
  ++m_dwClearCount;
  if (m_nStepDepth > 0) {
    // The work whose message got here may still be inside its own step.
    m_SWList_Cleared.insert(m_SWList_Cleared.end(), Works.begin(), Works.end());
    return;
  }
  for (XC_SpriteWorkBase* pWork : Works) delete pWork;
}

void XC_Sprite::DeleteClearedWorks() {
  std::vector<XC_SpriteWorkBase*> Works;
  Works.swap(m_SWList_Cleared);
  for (XC_SpriteWorkBase* pWork : Works) delete pWork;
}

DWORD XC_Sprite::GetWorkCount() { return static_cast<DWORD>(m_SWList_List.size()); }

XC_SpriteWorkBase* XC_Sprite::FindWork(const char* szName) {
  if (!szName) return nullptr;
  for (XC_SpriteWorkBase* pWork : m_SWList_List) {
    if (std::strcmp(pWork->GetName(), szName) == 0) return pWork;
  }
  return nullptr;
}

XC_SpriteWorkBase* XC_Sprite::GetWork(DWORD dwIdx) {
  if (!XC_ASSERT(dwIdx < m_SWList_List.size())) return nullptr;
  return m_SWList_List[dwIdx];
}

void XC_Sprite::FinishWork(const char* szWorkName) {
  if (!szWorkName) return;
  for (XC_SpriteWorkBase* pWork : m_SWList_List) {
    if (std::strcmp(pWork->GetName(), szWorkName) != 0) continue;
    pWork->SetDelayTime(0.0f);
    pWork->SetWorkTime(0.0f);
  }
}

void XC_Sprite::FinishAllWork() {
  for (XC_SpriteWorkBase* pWork : m_SWList_List) {
    pWork->SetDelayTime(0.0f);
    pWork->SetWorkTime(0.0f);
  }
}

BOOL XC_Sprite::ForgetRenderObj(const XC_RenderingObject* pRenderObj) {
  BOOL bNamed = FALSE;
  // The |= asks every work, even after one has answered TRUE.
  for (XC_SpriteWorkBase* pWork : m_SWList_List) bNamed |= pWork->ForgetRenderObj(pRenderObj);
  return bNamed;
}

BOOL XC_Sprite::WaitForDelay(XC_SpriteWorkBase* pWork, float fElapsedTime) {
  // Take a delay of 0.5, 0.45 already waited and a frame of 0.1: the total of 0.55 passes the
  // delay, and the elapsed time becomes 0.05.
  const float fWaited = pWork->GetElapsedTime() + fElapsedTime;
  pWork->SetElapsedTime(fWaited);
  if (fWaited < pWork->GetDelayTime()) return FALSE;
  // The surplus past the delay stays as time already worked.
  pWork->SetElapsedTime(fWaited - pWork->GetDelayTime());
  pWork->BeginWork();
  pWork->SetWaiting(FALSE);
  return TRUE;
}

// Inline in its one caller: a call less per sprite and frame.
inline void XC_Sprite::StepWorks(float fElapsedTime) {
  const DWORD dwClearCount = m_dwClearCount;
  const BOOL bChained = m_dwWorkMode == SWM_Chained;
  // The works lie apart from the sprite and from each other: their loads start together.
  for (XC_SpriteWorkBase* pWork : m_SWList_List) __builtin_prefetch(pWork);
  for (size_t i = 0; i < m_SWList_List.size();) {
    XC_SpriteWorkBase* pWork = m_SWList_List[i];
    const BOOL bRunning = !pWork->IsWaiting() || WaitForDelay(pWork, fElapsedTime);
    // If a work's BeginWork clears the list, the work is left in the cleared pile and is not
    // stepped.
    const BOOL bDone = bRunning && m_dwClearCount == dwClearCount && pWork->UpdateWork(fElapsedTime);
    if (m_dwClearCount != dwClearCount) return;
    if (!bDone) {
      // In chained mode the first unfinished work holds back every work after it.
      if (bChained) return;
      ++i;
      continue;
    }
    // Works an end message appends are stepped in this frame only when the ended work was not the last.
    const BOOL bWasLast = i + 1 == m_SWList_List.size();
    // The index does not advance, so the next work moves into slot i; in chained mode it can begin
    // in this same frame.
    m_SWList_List.erase(i);
    EndAndDelete(pWork);
    if (bWasLast || m_dwClearCount != dwClearCount) return;
  }
}

void XC_Sprite::UpdateAllWork(float fElapsedTime) {
  if (m_SWList_List.empty()) {
    Stop();
    return;
  }
  const DWORD dwClearCount = m_dwClearCount;
  ++m_nStepDepth;
  StepWorks(fElapsedTime);
  // Only a clear during the step leaves works to delete: the common step reads no further.
  if (--m_nStepDepth == 0 && m_dwClearCount != dwClearCount && !m_SWList_Cleared.empty()) DeleteClearedWorks();
}
