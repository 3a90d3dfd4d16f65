/*
 * Keeps key, button, pointer and focus state in atomics, so one thread can write it while others
 * read it without a lock. Keys are stored by SDL scancode. A virtual-key question is answered by
 * walking KeyTable for every entry that carries that code, so VK_SHIFT is down when either shift
 * key is. GetKeyState and GetAsyncKeyState, the Windows calls, are built on these answers.
 */
#include "Platform/Win32/InputState.h"

#include <SDL.h>

#include <atomic>

#include "Platform/Win32/Win32Keyboard.h"
#include "Platform/Win32/Win32Message.h"

namespace {

// Indexed by SDL scancode; static storage starts every flag false.
std::atomic<bool> g_abKeyDown[SDL_NUM_SCANCODES];
std::atomic<bool> g_bCapsLock{false};
std::atomic<bool> g_bLeftButton{false};
std::atomic<bool> g_bRightButton{false};
std::atomic<bool> g_bMiddleButton{false};
std::atomic<LONG> g_nPointerX{0};
std::atomic<LONG> g_nPointerY{0};
std::atomic<HWND> g_hFocusWindow{nullptr};
std::atomic<DWORD> g_dwFocusSerial{0};

bool ValidScancode(int nScancode) { return nScancode >= 0 && nScancode < SDL_NUM_SCANCODES; }

std::atomic<bool>* ButtonFlag(int nButton) {
  switch (nButton) {
    case VK_LBUTTON: return &g_bLeftButton;
    case VK_RBUTTON: return &g_bRightButton;
    case VK_MBUTTON: return &g_bMiddleButton;
    default: return nullptr;
  }
}

}  // namespace

void InputState::SetKey(const KeyInfo& Key, bool bDown) {
  if (!ValidScancode(Key.nScancode)) return;
  // exchange returns the previous state, so auto-repeated presses of Caps Lock (down, down, down)
  // toggle it only on the first one.
  const bool bWasDown = g_abKeyDown[Key.nScancode].exchange(bDown);
  if (bDown && !bWasDown && Key.byVirtualKey == VK_CAPITAL) g_bCapsLock = !g_bCapsLock;
}

bool InputState::IsKeyDown(int nScancode) { return ValidScancode(nScancode) && g_abKeyDown[nScancode]; }

bool InputState::IsVirtualKeyDown(int nVirtualKey) {
  if (std::atomic<bool>* pButton = ButtonFlag(nVirtualKey)) return *pButton;
  bool bDown = false;
  KeyTable::ForEach([&](const KeyInfo& Key) {
    // Both fields are matched: asking for VK_SHIFT finds both shift entries, while asking for
    // VK_LSHIFT finds only the left one.
    if ((Key.byVirtualKey == nVirtualKey || Key.bySidedKey == nVirtualKey) && IsKeyDown(Key.nScancode)) bDown = true;
  });
  return bDown;
}

bool InputState::IsCapsLockOn() { return g_bCapsLock; }

void InputState::GetDirectInputState(BYTE abyState[256]) {
  for (int i = 0; i < 256; ++i) abyState[i] = 0;
  KeyTable::ForEach([&](const KeyInfo& Key) {
    // Keys that share a scan code, such as Return and keypad Enter, differ by the extended bit, so
    // each gets its own byte.
    if (IsKeyDown(Key.nScancode)) abyState[KeyTable::DirectInputCode(Key)] = 0x80;
  });
}

void InputState::SetButton(int nButton, bool bDown) {
  if (std::atomic<bool>* pButton = ButtonFlag(nButton)) *pButton = bDown;
}

WPARAM InputState::MouseKeyFlags() {
  WPARAM wFlags = 0;
  if (g_bLeftButton) wFlags |= MK_LBUTTON;
  if (g_bRightButton) wFlags |= MK_RBUTTON;
  if (g_bMiddleButton) wFlags |= MK_MBUTTON;
  if (IsVirtualKeyDown(VK_SHIFT)) wFlags |= MK_SHIFT;
  if (IsVirtualKeyDown(VK_CONTROL)) wFlags |= MK_CONTROL;
  return wFlags;
}

void InputState::SetPointer(POINT ptScreen) {
  g_nPointerX = ptScreen.x;
  g_nPointerY = ptScreen.y;
}

POINT InputState::GetPointer() { return POINT{g_nPointerX, g_nPointerY}; }

void InputState::SetFocusWindow(HWND hWnd) {
  // The serial counts only real changes; setting the same window again leaves it unchanged.
  if (g_hFocusWindow.exchange(hWnd) != hWnd) ++g_dwFocusSerial;
}

HWND InputState::GetFocusWindow() { return g_hFocusWindow; }

DWORD InputState::GetFocusSerial() { return g_dwFocusSerial; }

void InputState::Reset() {
  for (std::atomic<bool>& bKey : g_abKeyDown) bKey = false;
  g_bCapsLock = false;
  // Pointer position, focus and its serial are left as they are.
  g_bLeftButton = g_bRightButton = g_bMiddleButton = false;
}

SHORT GetKeyState(int nVirtKey) {
  SHORT nState = InputState::IsVirtualKeyDown(nVirtKey) ? static_cast<SHORT>(0x8000) : 0;
  // The high bit marks the key as down, and bit 0 carries the Caps Lock toggle, only for
  // VK_CAPITAL.
  if (nVirtKey == VK_CAPITAL && InputState::IsCapsLockOn()) nState |= 1;
  return nState;
}

SHORT GetAsyncKeyState(int vKey) { return InputState::IsVirtualKeyDown(vKey) ? static_cast<SHORT>(0x8000) : 0; }
