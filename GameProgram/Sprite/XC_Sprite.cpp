#include "GameProgram/Sprite/XC_Sprite.h"

#include <algorithm>
#include <cstring>

#include "GameProgram/Common/XC_ErrorReport.h"

XC_Sprite::XC_Sprite() : XC_Timer(TR_04), m_dwWorkMode(SWM_Parallel) {}

XC_Sprite::~XC_Sprite() { ClearAllWork(); }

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
  if (m_dwWorkMode == SWM_Parallel && pWork->GetDelayTime() <= 0.0f) {
    pWork->BeginWork();
    pWork->SetWaiting(FALSE);
    if (pWork->UpdateWork(0.0f)) {
      EndAndDelete(pWork);
      return S_OK;
    }
  } else {
    pWork->SetWaiting(TRUE);
  }
  m_SWList_List.push_back(pWork);
  if (!IsRunning()) Start();
  return S_OK;
}

HRESULT XC_Sprite::RemoveWork(XC_SpriteWorkBase* pWork) {
  const auto it = std::find(m_SWList_List.begin(), m_SWList_List.end(), pWork);
  if (it == m_SWList_List.end()) return E_FAIL;
  pWork->EndWork();
  m_SWList_List.erase(it);
  return S_OK;
}

void XC_Sprite::ClearAllWork() {
  for (XC_SpriteWorkBase* pWork : m_SWList_List) delete pWork;
  m_SWList_List.clear();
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
  return *std::next(m_SWList_List.begin(), dwIdx);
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

BOOL XC_Sprite::StepWork(std::list<XC_SpriteWorkBase*>::iterator it, float fElapsedTime) {
  XC_SpriteWorkBase* pWork = *it;
  const BOOL bGoOn = m_dwWorkMode != SWM_Chained;
  if (pWork->IsWaiting()) {
    const float fWaited = pWork->GetElapsedTime() + fElapsedTime;
    pWork->SetElapsedTime(fWaited);
    if (fWaited < pWork->GetDelayTime()) return bGoOn;
    // The surplus past the delay stays as time already worked.
    pWork->SetElapsedTime(fWaited - pWork->GetDelayTime());
    pWork->BeginWork();
    pWork->SetWaiting(FALSE);
  }
  if (!pWork->UpdateWork(fElapsedTime)) return bGoOn;
  m_SWList_List.erase(it);
  EndAndDelete(pWork);
  return TRUE;
}

void XC_Sprite::UpdateAllWork(float fElapsedTime) {
  if (m_SWList_List.empty()) {
    Stop();
    return;
  }
  // The next position is taken before a work is unlinked, so an end message may append works.
  for (auto it = m_SWList_List.begin(); it != m_SWList_List.end();) {
    const auto itNext = std::next(it);
    if (!StepWork(it, fElapsedTime)) break;
    it = itNext;
  }
}
