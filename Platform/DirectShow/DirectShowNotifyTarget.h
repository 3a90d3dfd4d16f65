// The window and message a graph's playing thread posts to; set on the graph's thread.
#pragma once

#include <mutex>

#include "Platform/DirectShow/DirectShowWindowLink.h"

class DirectShowNotifyTarget {
public:
  void Set(HWND hWnd, UINT uMsg, LONG_PTR lInstanceData) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_hWnd = hWnd;
    m_uMsg = uMsg;
    m_lInstanceData = lInstanceData;
  }

  // Any thread.
  void Post() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    DirectShowWindowLink::Post(m_hWnd, m_uMsg, 0, m_lInstanceData);
  }

private:
  mutable std::mutex m_Mutex;
  HWND m_hWnd = nullptr;
  UINT m_uMsg = 0;
  LONG_PTR m_lInstanceData = 0;
};
