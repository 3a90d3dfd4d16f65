/*
 * Implements window classes and windows on top of SDL2. RegisterClassA stores a class's procedure
 * and cursor under its lower-cased name in a mutex-guarded map. CreateWindowExA looks the class
 * up, starts SDL video, creates an SDL window and wraps it in a WindowObject, whose registration
 * yields the HWND. Every other call first checks the handle through WindowObject::FromHandle and
 * sets ERROR_INVALID_WINDOW_HANDLE when it is not live. Rectangles are the client size placed at
 * the SDL window's position, with no frame added.
 */
#include "Platform/Win32/Win32Window.h"

#include <SDL.h>

#include <map>
#include <mutex>
#include <string>

#include "Platform/CodePage/Big5Text.h"
#include "Platform/DirectShow/DirectShowWindowLink.h"
#include "Platform/Win32/InputState.h"
#include "Platform/Win32/SdlVideo.h"
#include "Platform/Win32/Win32Error.h"
#include "Platform/Win32/Win32Keyboard.h"
#include "Platform/Win32/Win32Message.h"
#include "Platform/Win32/WindowObject.h"

namespace {

// Only the procedure and cursor of a WNDCLASSA are kept; its other fields are ignored.
struct WindowClass {
  WNDPROC pfnProc;
  HCURSOR hCursor;
};

std::mutex g_ClassMutex;
std::map<std::string, WindowClass> g_Classes;
// Handed out in increasing order for each successful registration and never reused after
// UnregisterClassA; guarded by g_ClassMutex.
ATOM g_nNextAtom = 0xC000;

// Lower-cases only ASCII A to Z, so "MyClass" and "MYCLASS" name the same class while other bytes
// are left as they are; a null name becomes the empty key.
std::string ClassKey(LPCSTR lpClassName) {
  std::string strKey = lpClassName ? lpClassName : "";
  for (char& c : strKey) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return strKey;
}

// The class is copied out under the lock, so the caller can use the copy after the lock is
// released.
bool FindClass(LPCSTR lpClassName, WindowClass* pClass) {
  std::lock_guard<std::mutex> Lock(g_ClassMutex);
  const auto it = g_Classes.find(ClassKey(lpClassName));
  if (it == g_Classes.end()) return false;
  *pClass = it->second;
  return true;
}

WindowObject* LiveWindow(HWND hWnd) {
  WindowObject* pWindow = WindowObject::FromHandle(hWnd);
  if (!pWindow) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return pWindow;
}

// Windows gives every overlapped window a caption.
DWORD EffectiveStyle(DWORD dwStyle) {
  // Popup and child styles pass unchanged; WS_OVERLAPPED (0) becomes WS_CAPTION | WS_CLIPSIBLINGS,
  // which SdlFlags then turns into a bordered window.
  if (dwStyle & (WS_POPUP | WS_CHILD)) return dwStyle;
  return dwStyle | WS_CAPTION | WS_CLIPSIBLINGS;
}

Uint32 SdlFlags(DWORD dwStyle) {
  Uint32 nFlags = SDL_WINDOW_OPENGL;
  nFlags |= (dwStyle & WS_VISIBLE) ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  // WS_CAPTION is two bits (WS_BORDER | WS_DLGFRAME) and both must be set; WS_BORDER alone still
  // gives a borderless SDL window.
  if ((dwStyle & WS_CAPTION) != WS_CAPTION) nFlags |= SDL_WINDOW_BORDERLESS;
  if (dwStyle & WS_THICKFRAME) nFlags |= SDL_WINDOW_RESIZABLE;
  return nFlags;
}

// For example, nWidth = CW_USEDEFAULT becomes 640 and nWidth = 800 stays 800.
int OrDefault(int nValue, int nDefault) { return nValue == CW_USEDEFAULT ? nDefault : nValue; }

// Video and music notifications reach the windows through the window layer's own calls, set
// once when the first window is made.
void LinkDirectShowToWindows() {
  static std::once_flag s_Linked;
  // call_once runs the linking a single time, even if two threads create their first windows at
  // once.
  std::call_once(s_Linked, [] {
    DirectShowWindowLink::SetPostFunction(&PostMessageA);
    DirectShowWindowLink::SetClientRectFunction(&GetClientRect);
  });
}

}  // namespace

ATOM RegisterClassA(const WNDCLASSA* lpWndClass) {
  if (!lpWndClass || !lpWndClass->lpszClassName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::lock_guard<std::mutex> Lock(g_ClassMutex);
  // emplace does not replace an existing entry, so a second registration of the same name, in any
  // letter case, fails and keeps the first class.
  const auto [it, bInserted] =
      g_Classes.emplace(ClassKey(lpWndClass->lpszClassName), WindowClass{lpWndClass->lpfnWndProc, lpWndClass->hCursor});
  if (!bInserted) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  return g_nNextAtom++;
}

BOOL UnregisterClassA(LPCSTR lpClassName, HINSTANCE) {
  std::lock_guard<std::mutex> Lock(g_ClassMutex);
  // Windows already created keep their own copy of the procedure and cursor, so unregistering does
  // not affect them.
  if (g_Classes.erase(ClassKey(lpClassName)) == 0) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return FALSE;
  }
  return TRUE;
}

HWND CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y,
                     int nWidth, int nHeight, HWND, HMENU, HINSTANCE, LPVOID) {
  WindowClass Class;
  if (!FindClass(lpClassName, &Class)) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  // A failure to start SDL video is reported as ERROR_NOT_ENOUGH_MEMORY, as is a failed
  // SDL_CreateWindow.
  if (!SdlVideo::Start()) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  LinkDirectShowToWindows();
  const DWORD dwEffectiveStyle = EffectiveStyle(dwStyle);
  const SIZE Client{OrDefault(nWidth, 640), OrDefault(nHeight, 480)};
  // SDL takes UTF-8 titles, so the Big5 window name is converted first; a null name gives an empty
  // title.
  const std::string strTitle = Big5Text::ToUtf8(lpWindowName ? lpWindowName : "");
  SDL_Window* pSdlWindow = SDL_CreateWindow(strTitle.c_str(), OrDefault(X, SDL_WINDOWPOS_UNDEFINED),
                                            OrDefault(Y, SDL_WINDOWPOS_UNDEFINED), Client.cx, Client.cy,
                                            SdlFlags(dwEffectiveStyle));
  if (!pSdlWindow) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // The WindowObject takes over the SDL window and destroys it in its destructor.
  WindowObject* pWindow = new WindowObject(pSdlWindow, Class.pfnProc, Class.hCursor, dwEffectiveStyle, dwExStyle, Client);
  const HWND hWnd = pWindow->Register();
  // Without a window manager no focus event ever comes: the window activates itself.
  InputState::SetFocusWindow(hWnd);
  // Posted, not sent, so the procedure sees WM_ACTIVATE from the queue after CreateWindowExA has
  // returned.
  PostMessageA(hWnd, WM_ACTIVATE, WA_ACTIVE, 0);
  return hWnd;
}

BOOL DestroyWindow(HWND hWnd) {
  WindowObject* pWindow = LiveWindow(hWnd);
  if (!pWindow) return FALSE;
  // WM_DESTROY goes to the procedure while the handle is still registered, so it can still use the
  // handle; only then is focus cleared, the registry entry and queued messages dropped, and the
  // SDL window destroyed.
  pWindow->CallProc(WM_DESTROY, 0, 0);
  if (InputState::GetFocusWindow() == hWnd) InputState::SetFocusWindow(nullptr);
  pWindow->Unregister();
  delete pWindow;
  return TRUE;
}

BOOL IsWindow(HWND hWnd) { return WindowObject::FromHandle(hWnd) ? TRUE : FALSE; }

// There is no frame to add, so the rectangle stays as given; the call fails only for a null
// pointer.
BOOL AdjustWindowRect(LPRECT lpRect, DWORD, BOOL) { return lpRect ? TRUE : FALSE; }

BOOL SetWindowPos(HWND hWnd, HWND, int X, int Y, int cx, int cy, UINT uFlags) {
  WindowObject* pWindow = LiveWindow(hWnd);
  if (!pWindow) return FALSE;
  // A size with cx or cy not above zero is skipped, so SetWindowPos(h, 0, 10, 10, 0, 0, 0) only
  // moves the window.
  if (!(uFlags & SWP_NOSIZE) && cx > 0 && cy > 0) pWindow->SetClientSize(SIZE{cx, cy});
  if (!(uFlags & SWP_NOMOVE)) pWindow->SetPosition(POINT{X, Y});
  if (uFlags & SWP_SHOWWINDOW) pWindow->SetVisible(true);
  // With both show and hide flags, hide runs last and the window ends hidden.
  if (uFlags & SWP_HIDEWINDOW) pWindow->SetVisible(false);
  return TRUE;
}

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect) {
  WindowObject* pWindow = LiveWindow(hWnd);
  if (!pWindow || !lpRect) return FALSE;
  const POINT Origin = pWindow->Position();
  const SIZE Size = pWindow->ClientSize();
  *lpRect = RECT{Origin.x, Origin.y, Origin.x + Size.cx, Origin.y + Size.cy};
  return TRUE;
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect) {
  WindowObject* pWindow = LiveWindow(hWnd);
  if (!pWindow || !lpRect) return FALSE;
  const SIZE Size = pWindow->ClientSize();
  *lpRect = RECT{0, 0, Size.cx, Size.cy};
  return TRUE;
}

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
  WindowObject* pWindow = LiveWindow(hWnd);
  if (!pWindow || !lpPoint) return FALSE;
  const POINT Origin = pWindow->Position();
  // With the window at (100, 50), client point (10, 20) becomes screen point (110, 70);
  // ScreenToClient subtracts the same origin.
  lpPoint->x += Origin.x;
  lpPoint->y += Origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
  WindowObject* pWindow = LiveWindow(hWnd);
  if (!pWindow || !lpPoint) return FALSE;
  const POINT Origin = pWindow->Position();
  lpPoint->x -= Origin.x;
  lpPoint->y -= Origin.y;
  return TRUE;
}

LONG GetWindowLongA(HWND hWnd, int nIndex) {
  WindowObject* pWindow = LiveWindow(hWnd);
  if (!pWindow) return 0;
  // A style with WS_POPUP set comes back negative after the cast to LONG; any index other than the
  // two style indices sets ERROR_INVALID_PARAMETER and gives 0.
  if (nIndex == GWL_STYLE) return static_cast<LONG>(pWindow->Style());
  if (nIndex == GWL_EXSTYLE) return static_cast<LONG>(pWindow->ExStyle());
  SetLastError(ERROR_INVALID_PARAMETER);
  return 0;
}

ULONG_PTR GetClassLongPtrA(HWND hWnd, int nIndex) {
  WindowObject* pWindow = LiveWindow(hWnd);
  if (!pWindow) return 0;
  // Any other index, GCLP_HICON included, gives 0 without setting an error.
  if (nIndex == GCLP_HCURSOR) return reinterpret_cast<ULONG_PTR>(pWindow->ClassCursor());
  return 0;
}

BOOL SetWindowTextA(HWND hWnd, LPCSTR lpString) {
  WindowObject* pWindow = LiveWindow(hWnd);
  if (!pWindow) return FALSE;
  SDL_SetWindowTitle(pWindow->SdlWindow(), Big5Text::ToUtf8(lpString ? lpString : "").c_str());
  return TRUE;
}

LRESULT DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  switch (Msg) {
    case WM_CLOSE:
      DestroyWindow(hWnd);
      return 0;
    case WM_SYSKEYDOWN:
      // Bit 29 of lParam is the Alt-down flag, so Alt+F4 becomes SC_CLOSE, which becomes WM_CLOSE,
      // which destroys the window; each step is sent through the window's procedure, which can
      // stop the chain.
      if (wParam == VK_F4 && (lParam & (1 << 29))) SendMessageA(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of wParam are masked off before comparing with SC_CLOSE.
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageA(hWnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_NCHITTEST:
      // Every point counts as client area, since the layer draws no frame or caption.
      return HTCLIENT;
    default:
      return 0;
  }
}

HMENU GetMenu(HWND) { return nullptr; }

BOOL DestroyMenu(HMENU) { return FALSE; }

HICON LoadIconA(HINSTANCE, LPCSTR) { return nullptr; }
