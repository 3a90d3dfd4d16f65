// Where the DirectShow stand-in meets the window layer: how notification messages are posted,
// how the owner window's client area is read, and which video shows over a window so that the
// device can draw its latest frame over the whole client area.
#pragma once

#include <vector>

#include "Platform/Gdi/Gdi.h"
#include "Platform/Win32/Win32Types.h"

// One decoded picture: rows top-down, each pixel 0xAARRGGBB (B, G, R, A in memory).
struct DirectShowVideoFrame {
  LONG lWidth = 0;
  LONG lHeight = 0;
  std::vector<DWORD> pixels;
  // Different for every picture of every video (never 0), so that a drawer uploads only new ones.
  DWORD dwSerial = 0;
  // Where the picture shows in its video, in 100-nanosecond units.
  LONGLONG llTime = 0;
};

// What a playing video offers the drawer.
class DirectShowFrameSource {
public:
  // False while there is no picture yet.  A frame that already holds the latest picture (same
  // serial) is left as it is.
  virtual bool CopyFrame(DirectShowVideoFrame& frame) const = 0;

protected:
  ~DirectShowFrameSource() = default;
};

class DirectShowWindowLink {
public:
  typedef BOOL (*PostFunction)(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
  typedef BOOL (*ClientRectFunction)(HWND hWnd, RECT* pRect);

  // Set once by the window layer (PostMessage and GetClientRect); tests set their own.
  static void SetPostFunction(PostFunction pPost);
  static void SetClientRectFunction(ClientRectFunction pClientRect);

  // May be called from any thread.  FALSE when nothing is set to post with or hWnd is null.
  static BOOL Post(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
  // FALSE (and an empty rectangle) when nothing is set to read it with.
  static BOOL ClientRect(HWND hWnd, RECT* pRect);

  // Videos shown over a window, the latest shown last.  The caller's thread only.
  static void ShowVideo(HWND hOwner, const DirectShowFrameSource* pSource);
  static void HideVideo(const DirectShowFrameSource* pSource);
  // The latest picture of the last video shown over the window (as CopyFrame); false when none
  // shows.
  static bool CopyVideoFrame(HWND hOwner, DirectShowVideoFrame& frame);
};
