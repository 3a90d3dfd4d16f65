/*
 * Keeps the live windows in a mutex-guarded vector in creation order: Register appends, Unregister
 * removes and drops queued messages, and FromHandle, FromSdlWindowId and MainWindow search it.
 * Each object owns its SDL window and destroys it in the destructor, so it must be unregistered
 * before it is deleted, or a lookup could reach a destroyed window. The client size is what the
 * program sees; ClientFromSdl and SdlFromClient scale between it and the SDL window's real size,
 * which differ when full screen stretches the window.
 */
#include "Platform/Win32/WindowObject.h"

#include <SDL.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "Platform/Win32/MessageQueue.h"

namespace {

std::mutex g_WindowsMutex;
std::vector<WindowObject*> g_Windows;

// Multiplies in 64 bits so the product cannot overflow; with nFrom not above zero the value is
// returned unchanged. Scaling 400 from 1920 to 640 gives 400 * 640 / 1920 = 133, truncated.
LONG Scale(LONG nValue, LONG nTo, LONG nFrom) { return nFrom > 0 ? static_cast<LONG>(static_cast<int64_t>(nValue) * nTo / nFrom) : nValue; }

}  // namespace

WindowObject::WindowObject(SDL_Window* pWindow, WNDPROC pfnProc, HCURSOR hClassCursor, DWORD dwStyle,
                           DWORD dwExStyle, SIZE ClientSize)
    : m_pWindow(pWindow), m_pfnProc(pfnProc), m_hClassCursor(hClassCursor), m_dwStyle(dwStyle),
      m_dwExStyle(dwExStyle), m_ClientSize(ClientSize) {}

WindowObject::~WindowObject() { SDL_DestroyWindow(m_pWindow); }

HWND WindowObject::Register() {
  std::lock_guard<std::mutex> Lock(g_WindowsMutex);
  g_Windows.push_back(this);
  return Handle();
}

void WindowObject::Unregister() {
  {
    std::lock_guard<std::mutex> Lock(g_WindowsMutex);
    std::erase(g_Windows, this);
  }
  // Queued messages are removed after the registry lock is released, so the two are not held
  // together here.
  MessageQueue::Instance().RemoveWindowMessages(Handle());
}

WindowObject* WindowObject::FromHandle(HWND hWnd) {
  std::lock_guard<std::mutex> Lock(g_WindowsMutex);
  const auto it = std::find_if(g_Windows.begin(), g_Windows.end(),
                               [&](WindowObject* pWindow) { return pWindow->Handle() == hWnd; });
  return it == g_Windows.end() ? nullptr : *it;
}

WindowObject* WindowObject::FromSdlWindowId(unsigned int nWindowId) {
  std::lock_guard<std::mutex> Lock(g_WindowsMutex);
  const auto it = std::find_if(g_Windows.begin(), g_Windows.end(), [&](WindowObject* pWindow) {
    return SDL_GetWindowID(pWindow->m_pWindow) == nWindowId;
  });
  return it == g_Windows.end() ? nullptr : *it;
}

WindowObject* WindowObject::MainWindow() {
  std::lock_guard<std::mutex> Lock(g_WindowsMutex);
  // push_back keeps creation order, so the front is the oldest window; once it is unregistered the
  // next oldest becomes the main window.
  return g_Windows.empty() ? nullptr : g_Windows.front();
}

LRESULT WindowObject::CallProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // A class registered with a null procedure falls back to DefWindowProcA.
  return m_pfnProc ? m_pfnProc(Handle(), uMsg, wParam, lParam) : DefWindowProcA(Handle(), uMsg, wParam, lParam);
}

void WindowObject::SetClientSize(SIZE Size) {
  m_ClientSize = Size;
  // In full screen only the size the program sees changes; the SDL window keeps the display's size
  // and coordinates are scaled between the two.
  if (!(SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_FULLSCREEN)) SDL_SetWindowSize(m_pWindow, Size.cx, Size.cy);
}

POINT WindowObject::Position() const {
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(m_pWindow, &x, &y);
  return POINT{x, y};
}

void WindowObject::SetPosition(POINT Position) { SDL_SetWindowPosition(m_pWindow, Position.x, Position.y); }

void WindowObject::SetVisible(bool bVisible) {
  if (bVisible) {
    SDL_ShowWindow(m_pWindow);
  } else {
    SDL_HideWindow(m_pWindow);
  }
}

void WindowObject::SetFullscreen(bool bFullscreen) {
  // Without a window manager nobody resizes the window for full screen, while SDL reports the
  // screen's size and the frame is stretched to it: the window is given that size itself first.
  SDL_Rect Bounds;
  // If the display bounds cannot be read, full screen is entered without resizing the window
  // first.
  if (bFullscreen && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(m_pWindow), &Bounds) == 0) {
    SDL_SetWindowPosition(m_pWindow, Bounds.x, Bounds.y);
    SDL_SetWindowSize(m_pWindow, Bounds.w, Bounds.h);
  }
  SDL_SetWindowFullscreen(m_pWindow, bFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // Leaving full screen puts the SDL window back to the client size the program last set or noted.
  if (!bFullscreen) SDL_SetWindowSize(m_pWindow, m_ClientSize.cx, m_ClientSize.cy);
}

POINT WindowObject::ClientFromSdl(int x, int y) const {
  int nWidth = 0;
  int nHeight = 0;
  SDL_GetWindowSize(m_pWindow, &nWidth, &nHeight);
  // With a 640x480 client area and a 1920x1080 SDL window, SDL point (960, 540) becomes client
  // point (320, 240).
  return POINT{Scale(x, m_ClientSize.cx, nWidth), Scale(y, m_ClientSize.cy, nHeight)};
}

POINT WindowObject::SdlFromClient(POINT Client) const {
  int nWidth = 0;
  int nHeight = 0;
  SDL_GetWindowSize(m_pWindow, &nWidth, &nHeight);
  return POINT{Scale(Client.x, nWidth, m_ClientSize.cx), Scale(Client.y, nHeight, m_ClientSize.cy)};
}
