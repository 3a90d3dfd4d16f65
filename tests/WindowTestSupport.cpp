/*
 * Provides test windows and injected input: each input helper builds an SDL event and pushes it
 * onto SDL's queue, where the layer turns it into window messages the next time the queue is read.
 * DrainMessages throws away whatever waits, and PumpMessages hands it to the window procedures.
 */
#include "tests/WindowTestSupport.h"

#include <SDL.h>

#include "Platform/Win32/KeyTable.h"
#include "Platform/Win32/WindowObject.h"

namespace WindowTestSupport {

HWND CreateTestWindow(const char* szClassName, WNDPROC pfnProc, int nWidth, int nHeight) {
  WNDCLASSA Class{0, pfnProc, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, szClassName};
  RegisterClassA(&Class);
  return CreateWindowExA(0, szClassName, szClassName, WS_VISIBLE, 0, 0, nWidth, nHeight, nullptr, nullptr, nullptr,
                         nullptr);
}

void DrainMessages() {
  MSG Msg;
  // The empty body discards each message unseen.
  while (PeekMessageA(&Msg, nullptr, 0, 0, PM_REMOVE)) {
  }
}

void PumpMessages() {
  MSG Msg;
  while (PeekMessageA(&Msg, nullptr, 0, 0, PM_REMOVE)) {
    // Translating before dispatch lets key messages add their character messages to the queue.
    TranslateMessage(&Msg);
    DispatchMessageA(&Msg);
  }
}

void Key(int nScancode, bool bDown, bool bRepeat) {
  SDL_Event Event{};
  Event.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
  Event.key.state = bDown ? SDL_PRESSED : SDL_RELEASED;
  Event.key.repeat = bRepeat ? 1 : 0;
  Event.key.keysym.scancode = static_cast<SDL_Scancode>(nScancode);
  SDL_PushEvent(&Event);
}

bool DirectInputKey(DWORD dwKey, bool bDown) {
  int nScancode = -1;
  KeyTable::ForEach([&](const KeyInfo& Info) {
    // The nScancode test keeps the first matching entry of the table.
    if (nScancode < 0 && KeyTable::DirectInputCode(Info) == dwKey) nScancode = Info.nScancode;
  });
  if (nScancode < 0) return false;
  Key(nScancode, bDown);
  return true;
}

void Motion(int x, int y) {
  SDL_Event Event{};
  Event.type = SDL_MOUSEMOTION;
  Event.motion.x = x;
  Event.motion.y = y;
  SDL_PushEvent(&Event);
}

void ClientMotion(HWND hWnd, int x, int y) {
  const WindowObject* pWindow = WindowObject::FromHandle(hWnd);
  // A handle the layer does not know gets its point sent unchanged.
  if (!pWindow) return Motion(x, y);
  // A stretched client area has fewer pixels than the desktop shows it in: the first desktop pixel
  // that falls on the client point, not one that rounds down to the point before it.
  POINT Desktop = pWindow->SdlFromClient(POINT{x, y});
  // The point steps right, then down, at most 4 pixels each way, until the desktop point maps back
  // to the wanted client coordinate or past it.
  for (int i = 0; i < 4 && pWindow->ClientFromSdl(Desktop.x, Desktop.y).x < x; ++i) ++Desktop.x;
  for (int i = 0; i < 4 && pWindow->ClientFromSdl(Desktop.x, Desktop.y).y < y; ++i) ++Desktop.y;
  Motion(Desktop.x, Desktop.y);
}

void Button(int nButton, bool bDown, int x, int y, int nClicks) {
  SDL_Event Event{};
  Event.type = bDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  Event.button.button = static_cast<Uint8>(nButton);
  Event.button.state = bDown ? SDL_PRESSED : SDL_RELEASED;
  // A value of 2 reports a double click.
  Event.button.clicks = static_cast<Uint8>(nClicks);
  Event.button.x = x;
  Event.button.y = y;
  SDL_PushEvent(&Event);
}

void Wheel(int nNotches) {
  SDL_Event Event{};
  Event.type = SDL_MOUSEWHEEL;
  Event.wheel.y = nNotches;
  Event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&Event);
}

void Focus(HWND hWnd, bool bGained) {
  SDL_Event Event{};
  Event.type = SDL_WINDOWEVENT;
  Event.window.event = bGained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  // The window ID ties the event to this window's SDL window.
  Event.window.windowID = SDL_GetWindowID(WindowObject::FromHandle(hWnd)->SdlWindow());
  SDL_PushEvent(&Event);
}

}  // namespace WindowTestSupport
