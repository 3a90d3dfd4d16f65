// Windows for tests: one of a class of the test's own, and an empty message queue afterwards.
#pragma once

#include <SDL.h>

#include "Platform/Win32/Windows.h"
#include "Platform/Win32/WindowObject.h"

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

// Input injected as the desktop would send it; the messages come when the queue is read.
inline void Key(SDL_Scancode nScancode, bool bDown, bool bRepeat = false) {
  SDL_Event Event{};
  Event.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
  Event.key.state = bDown ? SDL_PRESSED : SDL_RELEASED;
  Event.key.repeat = bRepeat ? 1 : 0;
  Event.key.keysym.scancode = nScancode;
  SDL_PushEvent(&Event);
}

inline void Motion(int x, int y) {
  SDL_Event Event{};
  Event.type = SDL_MOUSEMOTION;
  Event.motion.x = x;
  Event.motion.y = y;
  SDL_PushEvent(&Event);
}

inline void Button(Uint8 nButton, bool bDown, int x, int y, Uint8 nClicks = 1) {
  SDL_Event Event{};
  Event.type = bDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  Event.button.button = nButton;
  Event.button.state = bDown ? SDL_PRESSED : SDL_RELEASED;
  Event.button.clicks = nClicks;
  Event.button.x = x;
  Event.button.y = y;
  SDL_PushEvent(&Event);
}

inline void Wheel(int nNotches) {
  SDL_Event Event{};
  Event.type = SDL_MOUSEWHEEL;
  Event.wheel.y = nNotches;
  Event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&Event);
}

// The desktop moving the keyboard focus to or away from the window.
inline void Focus(HWND hWnd, bool bGained) {
  SDL_Event Event{};
  Event.type = SDL_WINDOWEVENT;
  Event.window.event = bGained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  Event.window.windowID = SDL_GetWindowID(WindowObject::FromHandle(hWnd)->SdlWindow());
  SDL_PushEvent(&Event);
}

// Takes every waiting message and hands it to its window procedure.
inline void PumpMessages() {
  MSG Msg;
  while (PeekMessageA(&Msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&Msg);
    DispatchMessageA(&Msg);
  }
}

}  // namespace WindowTestSupport
