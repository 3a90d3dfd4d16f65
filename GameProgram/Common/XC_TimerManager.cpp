/*
 * Keeps every rank's timers in a vector sorted by serial and steps the ranks in order each frame.
 * While a rank is walked, its vector is left untouched. A timer that leaves is only recorded by
 * serial, and the walk skips it. A timer that joins waits in a separate list. SettleWalkedRank
 * applies both once the walk ends, and other ranks are edited at once. Every lookup is a binary
 * search by serial, so each list must stay sorted.
 */
#include "GameProgram/Common/XC_TimerManager.h"

#include <algorithm>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

// Constructed right after the error report and before every static object that may be a timer.
[[gnu::init_priority(102)]] XC_TimerManager g_TimerManager;

}  // namespace

XC_TimerManager* g_pTimerManager = &g_TimerManager;

XC_TimerManager::XC_TimerManager() : m_fTimeScale(1.0f), m_dwWalkRank(TR_Count) {}

XC_TimerManager::XC_TimerSet::iterator XC_TimerManager::Place(XC_TimerSet& rsetTimer, uint64_t nSerial) {
  return std::lower_bound(rsetTimer.begin(), rsetTimer.end(), nSerial,
                          [](const XS_Entry& Entry, uint64_t n) { return Entry.nSerial < n; });
}

XC_TimerManager::XC_TimerSet::iterator XC_TimerManager::Find(XC_TimerSet& rsetTimer, const XC_Timer* pTimer) {
  const auto it = Place(rsetTimer, pTimer->m_nSerial);
  // Matches by serial only, so a newer timer built at a freed address is never taken for the old
  // one.
  return it != rsetTimer.end() && it->nSerial == pTimer->m_nSerial ? it : rsetTimer.end();
}

void XC_TimerManager::InsertSorted(XC_TimerSet& rsetTimer, XC_Timer* pTimer) {
  const auto it = Place(rsetTimer, pTimer->m_nSerial);
  // A serial already present is not inserted twice.
  if (it == rsetTimer.end() || it->nSerial != pTimer->m_nSerial) rsetTimer.insert(it, XS_Entry{pTimer->m_nSerial, pTimer});
}

BOOL XC_TimerManager::HasLeftDuringWalk(uint64_t nSerial) const {
  return std::binary_search(m_LeftDuringWalk.begin(), m_LeftDuringWalk.end(), nSerial);
}

HRESULT XC_TimerManager::RegisterTimer(XC_Timer* pTimer) {
  XC_FAILED_RETURN(CheckTimer(pTimer));
  XC_TimerSet& rsetTimer = m_rsetTimer[pTimer->m_dwTimerRank];
  if (pTimer->m_dwTimerRank != m_dwWalkRank) {
    InsertSorted(rsetTimer, pTimer);
    return S_OK;
  }
  // Example: serial 7 was unregistered earlier in this walk and sits in the left list. Registering
  // it again only removes 7 there; its entry was never erased, so it is stepped if the walk has
  // not passed it yet.
  const auto itLeft = std::lower_bound(m_LeftDuringWalk.begin(), m_LeftDuringWalk.end(), pTimer->m_nSerial);
  if (itLeft != m_LeftDuringWalk.end() && *itLeft == pTimer->m_nSerial) {
    // Back in the rank it left a moment ago, still at its place in the walk.
    m_LeftDuringWalk.erase(itLeft);
  } else if (Find(rsetTimer, pTimer) == rsetTimer.end()) {
    // New to the rank: from the next frame.
    InsertSorted(m_JoinedDuringWalk, pTimer);
  }
  return S_OK;
}

HRESULT XC_TimerManager::UnregisterTimer(XC_Timer* pTimer) {
  XC_FAILED_RETURN(CheckTimer(pTimer));
  XC_TimerSet& rsetTimer = m_rsetTimer[pTimer->m_dwTimerRank];
  const bool bWalked = pTimer->m_dwTimerRank == m_dwWalkRank;
  if (bWalked) {
    const auto itJoined = Find(m_JoinedDuringWalk, pTimer);
    if (itJoined != m_JoinedDuringWalk.end()) {
      m_JoinedDuringWalk.erase(itJoined);
      return S_OK;
    }
  }
  XC_TimerSet::iterator it = Find(rsetTimer, pTimer);
  // A timer that already left during this walk counts as absent, so a second unregister fails.
  if (bWalked && it != rsetTimer.end() && HasLeftDuringWalk(pTimer->m_nSerial)) it = rsetTimer.end();
  if (!XC_ASSERT(it != rsetTimer.end())) return E_FAIL;
  // The entry stays in the frozen vector; its serial goes into the left list at its sorted place
  // for HasLeftDuringWalk.
  if (bWalked)
    m_LeftDuringWalk.insert(std::lower_bound(m_LeftDuringWalk.begin(), m_LeftDuringWalk.end(), pTimer->m_nSerial),
                            pTimer->m_nSerial);
  else
    rsetTimer.erase(it);
  return S_OK;
}

void XC_TimerManager::Update(float fElapsedTime) {
  // Example: 0.02 s elapsed at scale 0.5 gives 0.01 to timers using the scale and 0.02 to the
  // others. A timer at speed 2 then gets 0.02 or 0.04.
  const float fScaled = fElapsedTime * m_fTimeScale;
  for (DWORD dwRank = 0; dwRank < TR_Count; ++dwRank) UpdateRank(dwRank, fScaled, fElapsedTime);
}

void XC_TimerManager::UpdateRank(DWORD dwRank, float fScaled, float fElapsedTime) {
  // A hook may destroy or create timers of this rank: the vector stays put until the walk is over.
  const XC_TimerSet& rsetTimer = m_rsetTimer[dwRank];
  m_dwWalkRank = dwRank;
  // The size is read on each pass, but timers joining during the walk go to the joined list, so it
  // does not change.
  for (size_t i = 0; i < rsetTimer.size(); ++i) {
    // The timer two places on starts loading while this one runs.
    if (i + 2 < rsetTimer.size()) __builtin_prefetch(rsetTimer[i + 2].pTimer);
    // One that left may be gone already: asked by its serial first.
    if (!m_LeftDuringWalk.empty() && HasLeftDuringWalk(rsetTimer[i].nSerial)) continue;
    XC_Timer* pTimer = rsetTimer[i].pTimer;
    // A paused timer keeps its time and gets no OnTimer call.
    if (!pTimer->m_bRunning) continue;
    const float fDelta = (pTimer->m_bUseTimeScale ? fScaled : fElapsedTime) * pTimer->m_fSpeed;
    pTimer->m_fTime += fDelta;
    pTimer->OnTimer(fDelta);
  }
  SettleWalkedRank();
}

void XC_TimerManager::SettleWalkedRank() {
  XC_TimerSet& rsetTimer = m_rsetTimer[m_dwWalkRank];
  // Cleared before the edits, so later register and unregister calls edit the vectors directly
  // again.
  m_dwWalkRank = TR_Count;
  if (!m_LeftDuringWalk.empty()) {
    rsetTimer.erase(std::remove_if(rsetTimer.begin(), rsetTimer.end(),
                                   [this](const XS_Entry& Entry) { return HasLeftDuringWalk(Entry.nSerial); }),
                    rsetTimer.end());
    m_LeftDuringWalk.clear();
  }
  if (!m_JoinedDuringWalk.empty()) {
    // Both halves are sorted, so appending and then merging keeps the order. Joined serials can be
    // lower than existing ones, such as an older timer moved here by SetTimerRank.
    const auto itMiddle = rsetTimer.insert(rsetTimer.end(), m_JoinedDuringWalk.begin(), m_JoinedDuringWalk.end());
    std::inplace_merge(rsetTimer.begin(), itMiddle, rsetTimer.end(),
                       [](const XS_Entry& a, const XS_Entry& b) { return a.nSerial < b.nSerial; });
    m_JoinedDuringWalk.clear();
  }
}

// Also guards the index: a rank of TR_Count or more would reach past m_rsetTimer.
HRESULT XC_TimerManager::CheckTimer(const XC_Timer* pTimer) const {
  if (!XC_ASSERT(pTimer)) return E_FAIL;
  if (!XC_ASSERT(pTimer->m_pWorkTimerManager == this)) return E_FAIL;
  if (!XC_ASSERT(pTimer->m_dwTimerRank < TR_Count)) return E_FAIL;
  return S_OK;
}
