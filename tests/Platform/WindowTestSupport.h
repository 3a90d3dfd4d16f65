// Windows for tests: one of a class of the test's own, and an empty message queue afterwards.
#pragma once

#include "Platform/Windows.h"

namespace WindowTestSupport {

// Registers the class (once) and opens a visible window of it at the top-left of the screen.
inline HWND CreateTestWindow(const char* szClassName, WNDPROC pfnProc, int nWidth, int nHeight) {
  WNDCLASSA Class{0, pfnProc, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, szClassName};
  RegisterClassA(&Class);
  return CreateWindowExA(0, szClassName, szClassName, WS_VISIBLE, 0, 0, nWidth, nHeight, nullptr, nullptr, nullptr,
                         nullptr);
}

// Takes every waiting message, WM_QUIT included.
inline void DrainMessages() {
  MSG Msg;
  while (PeekMessageA(&Msg, nullptr, 0, 0, PM_REMOVE)) {
  }
}

}  // namespace WindowTestSupport
