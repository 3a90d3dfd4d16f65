// One window behind an HWND: its SDL window, procedure, styles and client size.  Live windows are
// kept in a registry so that a handle is checked before it is used, from any thread.
#pragma once

#include <string>

#include "Platform/Win32/HandleObject.h"
#include "Platform/Win32/Win32Window.h"

struct SDL_Window;

class WindowObject : public HandleObject {
public:
  // Takes the SDL window; the client size is what the program sees, whatever size the SDL
  // window has on the screen (full screen stretches it).
  WindowObject(SDL_Window* pWindow, WNDPROC pfnProc, HCURSOR hClassCursor, DWORD dwStyle, DWORD dwExStyle,
               SIZE ClientSize);
  ~WindowObject() override;
  WindowObject(const WindowObject&) = delete;
  WindowObject& operator=(const WindowObject&) = delete;

  // Registers the window; from then on FromHandle finds it.
  HWND Register();
  // Null for a handle that is not a live window.
  static WindowObject* FromHandle(HWND hWnd);
  static WindowObject* FromSdlWindowId(unsigned int nWindowId);
  // The oldest live window, which the layer takes as the main window.
  static WindowObject* MainWindow();
  // Forgets the window: its handle stops working and its messages are dropped.
  void Unregister();

  HWND Handle() { return HandleObject::ToHandle(this); }
  SDL_Window* SdlWindow() const { return m_pWindow; }
  LRESULT CallProc(UINT uMsg, WPARAM wParam, LPARAM lParam);
  HCURSOR ClassCursor() const { return m_hClassCursor; }
  DWORD Style() const { return m_dwStyle; }
  DWORD ExStyle() const { return m_dwExStyle; }

  SIZE ClientSize() const { return m_ClientSize; }
  void SetClientSize(SIZE Size);
  // The window manager resized the window: only remember it.
  void NoteClientSize(SIZE Size) { m_ClientSize = Size; }
  // Screen position of the client area's top-left corner.
  POINT Position() const;
  void SetPosition(POINT Position);
  void SetVisible(bool bVisible);
  void SetFullscreen(bool bFullscreen);
  // Between SDL's window coordinates and client coordinates (they differ when stretched).
  POINT ClientFromSdl(int x, int y) const;
  POINT SdlFromClient(POINT Client) const;

private:
  SDL_Window* m_pWindow;
  WNDPROC m_pfnProc;
  HCURSOR m_hClassCursor;
  DWORD m_dwStyle;
  DWORD m_dwExStyle;
  SIZE m_ClientSize;
};
