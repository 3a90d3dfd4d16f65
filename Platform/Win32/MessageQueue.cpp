/*
 * Holds posted messages in a deque under one mutex, and keeps the quit request apart as a flag, so
 * it is found only through FindQuit and takes no place in the order. Every post and quit bumps a
 * counter and wakes waiters. A waiter reads PostCount, checks the queue, then passes that count to
 * WaitForPost, so a post landing in between ends the wait at once.
 */
#include "Platform/Win32/MessageQueue.h"

#include <algorithm>

#include "Platform/Win32/InputState.h"
#include "Platform/Win32/Win32Time.h"

MessageQueue& MessageQueue::Instance() {
  static MessageQueue s_Queue;
  return s_Queue;
}

MSG MessageQueue::MakeMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // Time and pointer are read when the message is made, not when it is taken out.
  return MSG{hWnd, uMsg, wParam, lParam, GetTickCount(), InputState::GetPointer()};
}

void MessageQueue::Add(const MSG& Msg, bool bFront) {
  {
    std::lock_guard<std::mutex> Lock(m_Mutex);
    if (bFront) {
      // A front post goes ahead of older messages, so two front posts come out newest first.
      m_Messages.push_front(Msg);
    } else {
      m_Messages.push_back(Msg);
    }
    ++m_nPostCount;
  }
  // The notify comes after the lock is released, so a woken waiter does not block on it at once.
  m_Posted.notify_all();
}

void MessageQueue::PostQuit(int nExitCode) {
  {
    std::lock_guard<std::mutex> Lock(m_Mutex);
    m_bQuit = true;
    m_nExitCode = nExitCode;
    ++m_nPostCount;
  }
  m_Posted.notify_all();
}

bool MessageQueue::Passes(const MSG& Msg, HWND hWnd, UINT uMin, UINT uMax) {
  if (hWnd && Msg.hwnd != hWnd) return false;
  // A range of 0 to 0 means no message filter.
  if (uMin == 0 && uMax == 0) return true;
  return Msg.message >= uMin && Msg.message <= uMax;
}

bool MessageQueue::Find(MSG* pMsg, HWND hWnd, UINT uMin, UINT uMax, bool bRemove) {
  std::lock_guard<std::mutex> Lock(m_Mutex);
  const auto it = std::find_if(m_Messages.begin(), m_Messages.end(),
                               [&](const MSG& Msg) { return Passes(Msg, hWnd, uMin, uMax); });
  if (it == m_Messages.end()) return false;
  *pMsg = *it;
  if (bRemove) m_Messages.erase(it);
  return true;
}

bool MessageQueue::FindQuit(MSG* pMsg, bool bRemove) {
  std::lock_guard<std::mutex> Lock(m_Mutex);
  if (!m_bQuit) return false;
  *pMsg = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(m_nExitCode), 0);
  // Without bRemove, the quit stays pending for the next look.
  if (bRemove) m_bQuit = false;
  return true;
}

void MessageQueue::Clear() {
  std::lock_guard<std::mutex> Lock(m_Mutex);
  m_Messages.clear();
  m_bQuit = false;
  // The post count is kept, so a value a waiter has already read stays meaningful.
  m_nExitCode = 0;
}

void MessageQueue::RemoveWindowMessages(HWND hWnd) {
  std::lock_guard<std::mutex> Lock(m_Mutex);
  std::erase_if(m_Messages, [&](const MSG& Msg) { return Msg.hwnd == hWnd; });
}

uint64_t MessageQueue::PostCount() {
  std::lock_guard<std::mutex> Lock(m_Mutex);
  return m_nPostCount;
}

void MessageQueue::WaitForPost(uint64_t nSeen, unsigned int nTimeoutMilliseconds) {
  std::unique_lock<std::mutex> Lock(m_Mutex);
  // The predicate guards against spurious wakeups; a timeout returns the same way, so callers must
  // check the queue again.
  m_Posted.wait_for(Lock, std::chrono::milliseconds(nTimeoutMilliseconds), [&] { return m_nPostCount != nSeen; });
}
