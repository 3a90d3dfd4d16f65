/*
 * Takes SDL events one at a time and posts Windows-style messages for them to MessageQueue,
 * updating InputState's keys, buttons, focus and pointer before each post so that state read while
 * a message is handled matches that message. Translate picks the target window from the event's
 * window ID and dispatches by event type to one Translate method, which builds the message number
 * and parameters and calls Post. Events of other types, events for windows that cannot be found,
 * and unmapped keys and buttons are dropped.
 */
#include "Platform/Win32/SdlEventTranslator.h"

#include <SDL.h>

#include "Platform/Win32/InputState.h"
#include "Platform/Win32/MessageQueue.h"
#include "Platform/Win32/SdlVideo.h"
#include "Platform/Win32/Win32Keyboard.h"
#include "Platform/Win32/WindowObject.h"

namespace {

void Post(WindowObject& Window, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  MessageQueue::Instance().Post(MessageQueue::MakeMessage(Window.Handle(), uMsg, wParam, lParam));
}

LPARAM ClientSizeParam(const WindowObject& Window) {
  const SIZE Size = Window.ClientSize();
  return MAKELPARAM(Size.cx, Size.cy);
}

// Events made by tests carry no window: they go to the main window.
WindowObject* TargetWindow(Uint32 nWindowId) {
  // An ID of 0, or one no window claims, falls back to the main window; the result is null only
  // when there is no main window either.
  WindowObject* pWindow = nWindowId ? WindowObject::FromSdlWindowId(nWindowId) : nullptr;
  return pWindow ? pWindow : WindowObject::MainWindow();
}

// Remembers where the pointer is and gives its client coordinates.
POINT TrackPointer(WindowObject& Window, int x, int y) {
  // The stored pointer is in screen terms: with the window at (100, 50) and the client point (10,
  // 20), it becomes (110, 70).
  const POINT Client = Window.ClientFromSdl(x, y);
  const POINT Origin = Window.Position();
  InputState::SetPointer(POINT{Origin.x + Client.x, Origin.y + Client.y});
  return Client;
}

// Repeat count 1, scan code, extended flag, context code (Alt), previous state, transition.
LPARAM KeyParam(const KeyInfo& Key, bool bUp, bool bWasDown, bool bContext) {
  // A first press of a key with scan code 0x1E gives 0x001E0001; its release also sets bits 30 and
  // 31 and gives 0xC01E0001.
  DWORD dwParam = 1u | (static_cast<DWORD>(Key.byScanCode) << 16);
  if (Key.bExtended) dwParam |= 1u << 24;
  if (bContext) dwParam |= 1u << 29;
  // Bit 30 is set for every release and for a press while the key was already down, as with
  // auto-repeat.
  if (bUp || bWasDown) dwParam |= 1u << 30;
  if (bUp) dwParam |= 1u << 31;
  return static_cast<LPARAM>(dwParam);
}

struct ButtonMessages {
  int nVirtualKey;
  UINT uDown;
  UINT uUp;
};

const ButtonMessages* ButtonOf(Uint8 nButton) {
  static const ButtonMessages s_Left{VK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP};
  static const ButtonMessages s_Right{VK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP};
  static const ButtonMessages s_Middle{VK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP};
  switch (nButton) {
    case SDL_BUTTON_LEFT: return &s_Left;
    case SDL_BUTTON_RIGHT: return &s_Right;
    case SDL_BUTTON_MIDDLE: return &s_Middle;
    // Other buttons have no messages, and their events are dropped.
    default: return nullptr;
  }
}

}  // namespace

bool SdlEventTranslator::TranslateNext() {
  SDL_Event Event;
  if (!SDL_PollEvent(&Event)) return false;
  Translate(Event);
  return true;
}

void SdlEventTranslator::Translate(const SDL_Event& Event) {
  // The wake event only ends a wait and posts nothing; its type is registered at run time, so it
  // is checked before the switch instead of as a case label.
  if (Event.type == SdlVideo::WakeEventType()) return;
  WindowObject* pWindow = nullptr;
  switch (Event.type) {
    case SDL_QUIT:
      // An interrupt or the last window closing: ask the main window to close.
      if ((pWindow = WindowObject::MainWindow())) Post(*pWindow, WM_CLOSE, 0, 0);
      return;
    case SDL_WINDOWEVENT:
      // Window events go only to a window SDL knows, with no fallback to the main window.
      if ((pWindow = WindowObject::FromSdlWindowId(Event.window.windowID))) TranslateWindowEvent(*pWindow, Event);
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if ((pWindow = TargetWindow(Event.key.windowID))) TranslateKey(*pWindow, Event);
      return;
    case SDL_MOUSEMOTION:
      if ((pWindow = TargetWindow(Event.motion.windowID))) TranslateMotion(*pWindow, Event);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if ((pWindow = TargetWindow(Event.button.windowID))) TranslateButton(*pWindow, Event);
      return;
    case SDL_MOUSEWHEEL:
      if ((pWindow = TargetWindow(Event.wheel.windowID))) TranslateWheel(*pWindow, Event);
      return;
    default:
      return;
  }
}

void SdlEventTranslator::TranslateWindowEvent(WindowObject& Window, const SDL_Event& Event) {
  switch (Event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      InputState::SetFocusWindow(Window.Handle());
      Post(Window, WM_ACTIVATE, WA_ACTIVE, 0);
      return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Focus is cleared only if this window still holds it, so a focus already recorded for
      // another window is kept.
      if (InputState::GetFocusWindow() == Window.Handle()) InputState::SetFocusWindow(nullptr);
      Post(Window, WM_ACTIVATE, WA_INACTIVE, 0);
      return;
    // A minimized window posts no size in lParam.
    case SDL_WINDOWEVENT_MINIMIZED: Post(Window, WM_SIZE, SIZE_MINIMIZED, 0); return;
    case SDL_WINDOWEVENT_MAXIMIZED: Post(Window, WM_SIZE, SIZE_MAXIMIZED, ClientSizeParam(Window)); return;
    case SDL_WINDOWEVENT_RESTORED: Post(Window, WM_SIZE, SIZE_RESTORED, ClientSizeParam(Window)); return;
    case SDL_WINDOWEVENT_CLOSE: Post(Window, WM_CLOSE, 0, 0); return;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // A full-screen window keeps its client size: the frame is stretched onto the screen.
      if (SDL_GetWindowFlags(Window.SdlWindow()) & SDL_WINDOW_FULLSCREEN) return;
      Window.NoteClientSize(SIZE{Event.window.data1, Event.window.data2});
      Post(Window, WM_SIZE, SIZE_RESTORED, ClientSizeParam(Window));
      return;
    default:
      return;
  }
}

void SdlEventTranslator::TranslateKey(WindowObject& Window, const SDL_Event& Event) {
  const KeyInfo* pKey = KeyTable::FromScancode(Event.key.keysym.scancode);
  if (!pKey) return;
  const bool bUp = Event.type == SDL_KEYUP;
  // Read before SetKey, so it gives the state from before this event.
  const bool bWasDown = InputState::IsKeyDown(pKey->nScancode);
  const bool bAltBefore = InputState::IsVirtualKeyDown(VK_MENU);
  InputState::SetKey(*pKey, !bUp);
  // On a release, Alt counts if it was down before, unless the key released is Alt itself; on a
  // press, the state after SetKey is used, so pressing Alt counts as Alt being down.
  const bool bAlt = bUp ? bAltBefore && pKey->byVirtualKey != VK_MENU : InputState::IsVirtualKeyDown(VK_MENU);
  const bool bControl = InputState::IsVirtualKeyDown(VK_CONTROL);
  // Keys pressed with Alt (not AltGr-like Control+Alt), Alt itself and F10 are system keys.
  const bool bSystem = (bAlt && !bControl) || pKey->byVirtualKey == VK_MENU || pKey->byVirtualKey == VK_F10;
  const UINT uMsg = bUp ? (bSystem ? WM_SYSKEYUP : WM_KEYUP) : (bSystem ? WM_SYSKEYDOWN : WM_KEYDOWN);
  // The context bit is set only for a system key with Alt down, so F10 alone posts WM_SYSKEYDOWN
  // without bit 29.
  Post(Window, uMsg, pKey->byVirtualKey, KeyParam(*pKey, bUp, bWasDown, bSystem && bAlt));
}

void SdlEventTranslator::TranslateMotion(WindowObject& Window, const SDL_Event& Event) {
  const POINT Client = TrackPointer(Window, Event.motion.x, Event.motion.y);
  Post(Window, WM_MOUSEMOVE, InputState::MouseKeyFlags(), MAKELPARAM(Client.x, Client.y));
}

void SdlEventTranslator::TranslateButton(WindowObject& Window, const SDL_Event& Event) {
  const ButtonMessages* pButton = ButtonOf(Event.button.button);
  if (!pButton) return;
  const bool bDown = Event.type == SDL_MOUSEBUTTONDOWN;
  const POINT Client = TrackPointer(Window, Event.button.x, Event.button.y);
  InputState::SetButton(pButton->nVirtualKey, bDown);
  // SetButton runs first, so the flags include a button on its down message and leave it out on
  // its up message.
  Post(Window, bDown ? pButton->uDown : pButton->uUp, InputState::MouseKeyFlags(), MAKELPARAM(Client.x, Client.y));
}

void SdlEventTranslator::TranslateWheel(WindowObject& Window, const SDL_Event& Event) {
  int nNotches = Event.wheel.y;
  // The sign is reversed for flipped reports, so it follows the wheel and not the system setting.
  if (Event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) nNotches = -nNotches;
  // Events with no vertical movement, such as horizontal scrolling alone, post nothing.
  if (nNotches == 0) return;
  // As on Windows, the wheel message carries the pointer in screen coordinates.
  const POINT Pointer = InputState::GetPointer();
  // One notch gives a high word of 120 (WHEEL_DELTA); the pointer is the last tracked position,
  // not the position carried by the event.
  Post(Window, WM_MOUSEWHEEL, MAKEWPARAM(InputState::MouseKeyFlags(), nNotches * WHEEL_DELTA),
       MAKELPARAM(Pointer.x, Pointer.y));
}
