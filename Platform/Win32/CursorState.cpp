/*
 * Keeps the cursor state behind one mutex and pushes it to SDL through Apply, which every public
 * method calls while holding the lock. While the device cursor is shown and set, it wins.
 * Otherwise the Windows cursor shows when one is set and the display count is zero or more,
 * falling back to SDL's default cursor when it has no SDL cursor. SetDeviceCursor owns the cursors
 * it is given.
 */
#include "Platform/Win32/CursorState.h"

#include <SDL.h>

#include <mutex>

#include "Platform/Win32/SdlVideo.h"

namespace {

std::mutex g_Mutex;
HCURSOR g_hCursor = nullptr;
SDL_Cursor* g_pSdlCursor = nullptr;  // null with g_bHasCursor: the desktop's arrow
bool g_bHasCursor = true;
// Starts at 0, so the cursor shows until ShowCursor(FALSE) takes it to -1; each call moves it by
// one, with no clamp.
int g_nShowCount = 0;
SDL_Cursor* g_pDeviceCursor = nullptr;
BOOL g_bDeviceCursorShown = FALSE;

}  // namespace

void CursorState::Apply() {
  // When SdlVideo::Start fails, nothing reaches SDL, but the state is kept for the next call.
  if (!SdlVideo::Start()) return;
  if (g_bDeviceCursorShown && g_pDeviceCursor) {
    SDL_SetCursor(g_pDeviceCursor);
    SDL_ShowCursor(SDL_ENABLE);
    return;
  }
  const bool bVisible = g_bHasCursor && g_nShowCount >= 0;
  if (bVisible) SDL_SetCursor(g_pSdlCursor ? g_pSdlCursor : SDL_GetDefaultCursor());
  SDL_ShowCursor(bVisible ? SDL_ENABLE : SDL_DISABLE);
}

HCURSOR CursorState::SetCursor(HCURSOR hCursor, SDL_Cursor* pSdlCursor) {
  std::lock_guard<std::mutex> Lock(g_Mutex);
  const HCURSOR hPrevious = g_hCursor;
  g_hCursor = hCursor;
  g_pSdlCursor = pSdlCursor;
  // A null handle hides the cursor whatever the display count is.
  g_bHasCursor = hCursor != nullptr;
  Apply();
  return hPrevious;
}

int CursorState::ShowCursor(BOOL bShow) {
  std::lock_guard<std::mutex> Lock(g_Mutex);
  g_nShowCount += bShow ? 1 : -1;
  Apply();
  return g_nShowCount;
}

void CursorState::Forget(HCURSOR hCursor) {
  std::lock_guard<std::mutex> Lock(g_Mutex);
  // Only the current cursor is dropped; g_bHasCursor stays true, so Apply shows the default arrow.
  if (g_hCursor != hCursor) return;
  g_hCursor = nullptr;
  g_pSdlCursor = nullptr;
  Apply();
}

void CursorState::SetDeviceCursor(SDL_Cursor* pCursor) {
  std::lock_guard<std::mutex> Lock(g_Mutex);
  SDL_Cursor* pOld = g_pDeviceCursor;
  g_pDeviceCursor = pCursor;
  Apply();
  // Freed after Apply has switched away, so SDL never holds a freed cursor.
  if (pOld) SDL_FreeCursor(pOld);
}

BOOL CursorState::ShowDeviceCursor(BOOL bShow) {
  std::lock_guard<std::mutex> Lock(g_Mutex);
  const BOOL bWasShown = g_bDeviceCursorShown;
  g_bDeviceCursorShown = bShow ? TRUE : FALSE;
  Apply();
  return bWasShown;
}

void CursorState::Reset() {
  std::lock_guard<std::mutex> Lock(g_Mutex);
  g_hCursor = nullptr;
  g_pSdlCursor = nullptr;
  g_bHasCursor = true;
  g_nShowCount = 0;
  g_bDeviceCursorShown = FALSE;
  // Only a running video system has a cursor to show; the device cursor stays its device's.
  if (SDL_WasInit(SDL_INIT_VIDEO)) Apply();
}
