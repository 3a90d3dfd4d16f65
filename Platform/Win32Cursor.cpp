/*
 * Cursors and icons are handle objects holding their own copies of GDI bitmaps. CreateCursor packs
 * the AND and XOR planes into one double-height monochrome bitmap, while CreateIconIndirect copies
 * the given mask and optional colour bitmaps. SetCursor makes the SDL colour cursor on first use
 * and passes both handle and SDL cursor to CursorState, which DestroyCursor tells to forget the
 * handle before deleting it. Pointer position is kept in InputState; warping and clipping act on
 * the main window.
 */
#include "Platform/Win32Cursor.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Platform/CursorState.h"
#include "Platform/GdiObjects.h"
#include "Platform/InputState.h"
#include "Platform/SdlVideo.h"
#include "Platform/WindowObject.h"

namespace {

// A cursor keeps its own copies of the bitmaps: a black-and-white one has only the mask, twice
// the cursor's height (AND half above the XOR half).
class CursorObject : public HandleObject {
public:
  CursorObject(BOOL bIcon, POINT HotSpot, GdiBitmap* pMask, GdiBitmap* pColour)
      : m_bIcon(bIcon), m_HotSpot(HotSpot), m_pMask(pMask), m_pColour(pColour) {}
  // The SDL cursor dies with the object, which is why DestroyCursor clears it from CursorState
  // first.
  ~CursorObject() override {
    if (m_pSdlCursor) SDL_FreeCursor(m_pSdlCursor);
  }

  BOOL IsIcon() const { return m_bIcon; }
  POINT HotSpot() const { return m_HotSpot; }
  const GdiBitmap& Mask() const { return *m_pMask; }
  const GdiBitmap* Colour() const { return m_pColour.get(); }
  // Made once and cached; if making it fails, the pointer stays null and the next call tries
  // again.
  SDL_Cursor* SdlCursor() {
    if (!m_pSdlCursor) m_pSdlCursor = MakeSdlCursor();
    return m_pSdlCursor;
  }

private:
  SDL_Cursor* MakeSdlCursor() const;

  BOOL m_bIcon;
  POINT m_HotSpot;
  std::unique_ptr<GdiBitmap> m_pMask;
  std::unique_ptr<GdiBitmap> m_pColour;
  SDL_Cursor* m_pSdlCursor = nullptr;
};

SDL_Cursor* CursorObject::MakeSdlCursor() const {
  if (!SdlVideo::Start()) return nullptr;
  const int nWidth = m_pMask->Width();
  // A colour cursor's height comes from its colour bitmap; a black-and-white one is half the
  // mask's height.
  const int nHeight = m_pColour ? m_pColour->Height() : m_pMask->Height() / 2;
  std::vector<Uint32> Pixels(static_cast<size_t>(nWidth) * nHeight);
  for (int y = 0; y < nHeight; ++y) {
    for (int x = 0; x < nWidth; ++x) {
      const DWORD dwColour = m_pColour ? m_pColour->Pixel(x, y) : m_pMask->Pixel(x, y + nHeight);
      // A set mask bit gives a fully transparent pixel; otherwise the colour gets alpha 0xFF in
      // the ARGB8888 top byte. For a black-and-white cursor, a set XOR bit reads as 0xFFFFFF and
      // shows opaque white, a clear one opaque black.
      Pixels[static_cast<size_t>(y) * nWidth + x] = m_pMask->Pixel(x, y) ? 0u : (dwColour | 0xFF000000u);
    }
  }
  // The surface borrows Pixels with a pitch of 4 bytes per pixel and is freed before Pixels goes
  // out of scope.
  SDL_Surface* pSurface = SDL_CreateRGBSurfaceWithFormatFrom(Pixels.data(), nWidth, nHeight, 32, nWidth * 4,
                                                             SDL_PIXELFORMAT_ARGB8888);
  if (!pSurface) return nullptr;
  SDL_Cursor* pCursor = SDL_CreateColorCursor(pSurface, m_HotSpot.x, m_HotSpot.y);
  SDL_FreeSurface(pSurface);
  return pCursor;
}

}  // namespace

HCURSOR SetCursor(HCURSOR hCursor) {
  CursorObject* pCursor = HandleObject::FromHandle<CursorObject>(hCursor);
  // A handle that is not a cursor clears the cursor instead of failing.
  return CursorState::SetCursor(pCursor ? hCursor : nullptr, pCursor ? pCursor->SdlCursor() : nullptr);
}

int ShowCursor(BOOL bShow) { return CursorState::ShowCursor(bShow); }

BOOL ClipCursor(const RECT* lpRect) {
  WindowObject* pWindow = WindowObject::MainWindow();
  // Without a window, releasing the clip succeeds and setting one fails; otherwise the pointer is
  // grabbed to the whole window, not to lpRect.
  if (!pWindow) return lpRect ? FALSE : TRUE;
  SDL_SetWindowGrab(pWindow->SdlWindow(), lpRect ? SDL_TRUE : SDL_FALSE);
  return TRUE;
}

BOOL GetCursorPos(LPPOINT lpPoint) {
  if (!lpPoint) return FALSE;
  *lpPoint = InputState::GetPointer();
  return TRUE;
}

BOOL SetCursorPos(int X, int Y) {
  InputState::SetPointer(POINT{X, Y});
  WindowObject* pWindow = WindowObject::MainWindow();
  if (!pWindow) return TRUE;
  const POINT Origin = pWindow->Position();
  // The screen point is made client-relative, then scaled to SDL coordinates: with the window at
  // (100, 100), a 640x480 client and a 1920x1080 SDL window, (420, 340) goes to client (320, 240)
  // and SDL (960, 540).
  const POINT Sdl = pWindow->SdlFromClient(POINT{X - Origin.x, Y - Origin.y});
  SDL_WarpMouseInWindow(pWindow->SdlWindow(), Sdl.x, Sdl.y);
  return TRUE;
}

HCURSOR CreateCursor(HINSTANCE, int xHotSpot, int yHotSpot, int nWidth, int nHeight, const void* pvANDPlane,
                     const void* pvXORPlane) {
  if (nWidth <= 0 || nHeight <= 0 || !pvANDPlane || !pvXORPlane) return nullptr;
  // Each row is padded to 16 bits: a 20-pixel-wide cursor has (35 / 16) * 2 = 4 bytes per row, so
  // 32 rows take 128 bytes per plane.
  const size_t nPlaneBytes = static_cast<size_t>((nWidth + 15) / 16 * 2) * nHeight;
  std::vector<BYTE> Planes(nPlaneBytes * 2);
  std::copy_n(static_cast<const BYTE*>(pvANDPlane), nPlaneBytes, Planes.begin());
  std::copy_n(static_cast<const BYTE*>(pvXORPlane), nPlaneBytes, Planes.begin() + nPlaneBytes);
  // The AND plane above the XOR plane, in one bitmap twice the height, matches the layout
  // MakeSdlCursor reads for a black-and-white cursor.
  HBITMAP hMask = CreateBitmap(nWidth, nHeight * 2, 1, 1, Planes.data());
  if (!hMask) return nullptr;
  // The bitmap behind hMask now belongs to the cursor's unique_ptr and is freed with it.
  return HandleObject::ToHandle(new CursorObject(FALSE, POINT{xHotSpot, yHotSpot}, HandleObject::FromHandle<GdiBitmap>(hMask), nullptr));
}

HCURSOR CreateIconIndirect(PICONINFO piconinfo) {
  if (!piconinfo) return nullptr;
  const GdiBitmap* pMask = HandleObject::FromHandle<GdiBitmap>(piconinfo->hbmMask);
  const GdiBitmap* pColour = HandleObject::FromHandle<GdiBitmap>(piconinfo->hbmColor);
  // hbmColor may be null for a black-and-white cursor, but a non-null one must be a bitmap.
  if (!pMask || (piconinfo->hbmColor && !pColour)) return nullptr;
  // Cursors have their hot spot given; icons have it in the middle.
  const POINT HotSpot = piconinfo->fIcon ? POINT{pMask->Width() / 2, (pColour ? pMask->Height() : pMask->Height() / 2) / 2}
                                         : POINT{static_cast<LONG>(piconinfo->xHotspot), static_cast<LONG>(piconinfo->yHotspot)};
  // The bitmaps are copied, so the caller may delete its own afterwards.
  return HandleObject::ToHandle(new CursorObject(piconinfo->fIcon, HotSpot, pMask->Copy(), pColour ? pColour->Copy() : nullptr));
}

BOOL GetIconInfo(HCURSOR hIcon, PICONINFO piconinfo) {
  const CursorObject* pCursor = HandleObject::FromHandle<CursorObject>(hIcon);
  if (!pCursor || !piconinfo) return FALSE;
  piconinfo->fIcon = pCursor->IsIcon();
  piconinfo->xHotspot = static_cast<DWORD>(pCursor->HotSpot().x);
  piconinfo->yHotspot = static_cast<DWORD>(pCursor->HotSpot().y);
  // The caller gets new bitmap copies as handles and owns them.
  piconinfo->hbmMask = HandleObject::ToHandle(pCursor->Mask().Copy());
  piconinfo->hbmColor = pCursor->Colour() ? HandleObject::ToHandle(pCursor->Colour()->Copy()) : nullptr;
  return TRUE;
}

BOOL DestroyCursor(HCURSOR hCursor) {
  CursorObject* pCursor = HandleObject::FromHandle<CursorObject>(hCursor);
  if (!pCursor) return FALSE;
  CursorState::Forget(hCursor);
  delete pCursor;
  return TRUE;
}
