// The program's one message queue: FIFO, safe to post to from any thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

#include "Platform/Win32/Win32Message.h"

class MessageQueue {
public:
  static MessageQueue& Instance();
  // A message stamped with the time and the pointer position, as the queue hands them out.
  static MSG MakeMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

  void Post(const MSG& Msg) { Add(Msg, false); }
  // Ahead of everything waiting: the character of a key comes right after the key.
  void PostFront(const MSG& Msg) { Add(Msg, true); }
  void PostQuit(int nExitCode);
  // The first waiting message that passes the filter (see PeekMessageA); bRemove takes it out.
  bool Find(MSG* pMsg, HWND hWnd, UINT uMin, UINT uMax, bool bRemove);
  // WM_QUIT when PostQuitMessage was called; bRemove clears the request.
  bool FindQuit(MSG* pMsg, bool bRemove);
  // Every waiting message and the quit request dropped: a fresh start for tests.
  void Clear();
  // A destroyed window's messages are dropped, as Windows does.
  void RemoveWindowMessages(HWND hWnd);
  // Grows with every post, so that a waiter can tell whether anything came since it looked.
  uint64_t PostCount();
  // Returns when the post count differs from nSeen or after nTimeoutMilliseconds.
  void WaitForPost(uint64_t nSeen, unsigned int nTimeoutMilliseconds);

private:
  MessageQueue() = default;
  void Add(const MSG& Msg, bool bFront);
  static bool Passes(const MSG& Msg, HWND hWnd, UINT uMin, UINT uMax);

  std::mutex m_Mutex;
  std::condition_variable m_Posted;
  std::deque<MSG> m_Messages;
  uint64_t m_nPostCount = 0;
  bool m_bQuit = false;
  int m_nExitCode = 0;
};
