/*
 * Implements the Win32 cursor calls over SDL. Cursors made from bit planes or bitmaps are kept as
 * CursorObject handles holding a top-down pixel image, and an SDL colour cursor is built from that
 * image the first time SetCursor needs it. GetIconInfo turns the image back into bitmaps in the
 * layout that CreateIconIndirect reads. The pointer position is kept in InputState in screen
 * coordinates and converted to the main window's client and SDL coordinates to move the real
 * pointer; the current cursor, its visibility and the forgetting of destroyed cursors go through
 * CursorState.
 */
#include "Platform/Win32/Win32Cursor.h"

#include <SDL.h>

#include <vector>

#include "Platform/Win32/CursorState.h"
#include "Platform/Win32/HandleObject.h"
#include "Platform/Win32/InputState.h"
#include "Platform/Win32/SdlVideo.h"
#include "Platform/Win32/WindowObject.h"

namespace {

// A cursor's pixels, top row first: the AND mask (1: transparent) and the colours, which a
// black-and-white cursor keeps as its XOR plane (0 or 0xFFFFFF).
struct CursorImage {
  int nWidth = 0;
  int nHeight = 0;
  // One entry a pixel, 1 where the pixel is transparent; the creating calls store only 0 or 1.
  std::vector<DWORD> Mask;
  // One entry a pixel, as many as Mask.
  std::vector<DWORD> Colours;
  // True only for icons made with a colour bitmap; GetIconInfo then gives two bitmaps instead of
  // one stacked mask.
  bool bColour = false;
};

// Owns its image and, once made, its SDL cursor, which the destructor frees; copying is deleted so
// the SDL cursor has a single owner.
class CursorObject : public HandleObject {
public:
  CursorObject(BOOL bIcon, POINT HotSpot, CursorImage Image)
      : m_bIcon(bIcon), m_HotSpot(HotSpot), m_Image(std::move(Image)) {}
  ~CursorObject() override {
    if (m_pSdlCursor) SDL_FreeCursor(m_pSdlCursor);
  }
  CursorObject(const CursorObject&) = delete;
  CursorObject& operator=(const CursorObject&) = delete;

  BOOL IsIcon() const { return m_bIcon; }
  POINT HotSpot() const { return m_HotSpot; }
  const CursorImage& Image() const { return m_Image; }
  SDL_Cursor* SdlCursor() {
    // Built on first use and cached; a failure leaves it null, so the next call tries again.
    if (!m_pSdlCursor) m_pSdlCursor = MakeSdlCursor();
    return m_pSdlCursor;
  }

private:
  SDL_Cursor* MakeSdlCursor() const;

  BOOL m_bIcon;
  POINT m_HotSpot;
  CursorImage m_Image;
  SDL_Cursor* m_pSdlCursor = nullptr;
};

SDL_Cursor* CursorObject::MakeSdlCursor() const {
  if (!SdlVideo::Start()) return nullptr;
  std::vector<Uint32> Pixels(m_Image.Mask.size());
  // A pixel with mask 1 becomes fully transparent whatever its colour; any other gets its colour
  // with full alpha, so white 0xFFFFFF becomes 0xFFFFFFFF.
  for (size_t i = 0; i < Pixels.size(); ++i) Pixels[i] = m_Image.Mask[i] ? 0u : (m_Image.Colours[i] | 0xFF000000u);
  // The surface borrows Pixels, so it is freed before Pixels goes out of scope.
  SDL_Surface* pSurface = SDL_CreateRGBSurfaceWithFormatFrom(Pixels.data(), m_Image.nWidth, m_Image.nHeight, 32,
                                                             m_Image.nWidth * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!pSurface) return nullptr;
  SDL_Cursor* pCursor = SDL_CreateColorCursor(pSurface, m_HotSpot.x, m_HotSpot.y);
  SDL_FreeSurface(pSurface);
  return pCursor;
}

// Plane rows are padded to 16 bits: width 20 needs 4 bytes a row, and widths 1 to 16 need 2.
int PlaneStride(int nWidth) { return (nWidth + 15) / 16 * 2; }

// Appends nRows rows of a 1-bit plane as pixels (a set bit is 1).
void ReadPlane(const BYTE* pPlane, int nWidth, int nRows, std::vector<DWORD>* pPixels) {
  for (int y = 0; y < nRows; ++y) {
    // Bits run from the high bit of each byte: x = 9 reads byte 1 at shift 6.
    for (int x = 0; x < nWidth; ++x) pPixels->push_back((pPlane[y * PlaneStride(nWidth) + x / 8] >> (7 - x % 8)) & 1);
  }
}

// A bitmap's pixels, top row first, through a memory context.
bool ReadBitmap(HBITMAP hBitmap, int* pWidth, int* pHeight, std::vector<DWORD>* pPixels) {
  BITMAP Info;
  if (GetObjectA(hBitmap, sizeof(Info), &Info) == 0) return false;
  BITMAPINFO Header{};
  // The negative height asks for rows top first, at 32 bits a pixel.
  Header.bmiHeader = {sizeof(BITMAPINFOHEADER), Info.bmWidth, -Info.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  pPixels->assign(static_cast<size_t>(Info.bmWidth) * static_cast<size_t>(Info.bmHeight), 0);
  HDC hDC = CreateCompatibleDC(nullptr);
  const int nLines = GetDIBits(hDC, hBitmap, 0, static_cast<UINT>(Info.bmHeight), pPixels->data(), &Header, DIB_RGB_COLORS);
  DeleteDC(hDC);
  *pWidth = Info.bmWidth;
  *pHeight = Info.bmHeight;
  // True only when every row was copied; the size is given back even on failure.
  return nLines == Info.bmHeight;
}

// A bitmap of 1 bit (pixels other than 0 are set) or of 32 bits.
HBITMAP MakeBitmap(int nWidth, int nHeight, int nBitCount, const std::vector<DWORD>& Pixels) {
  std::vector<BYTE> Bits;
  if (nBitCount == 1) {
    Bits.assign(static_cast<size_t>(PlaneStride(nWidth)) * static_cast<size_t>(nHeight), 0);
    for (int y = 0; y < nHeight; ++y) {
      for (int x = 0; x < nWidth; ++x) {
        // The reverse of ReadPlane: any non-zero pixel sets its bit, top row first.
        if (Pixels[static_cast<size_t>(y) * nWidth + x]) Bits[y * PlaneStride(nWidth) + x / 8] |= 0x80 >> (x % 8);
      }
    }
  } else {
    // A raw byte copy of the 32-bit pixels.
    Bits.assign(reinterpret_cast<const BYTE*>(Pixels.data()), reinterpret_cast<const BYTE*>(Pixels.data() + Pixels.size()));
  }
  return CreateBitmap(nWidth, nHeight, 1, static_cast<UINT>(nBitCount), Bits.data());
}

}  // namespace

HCURSOR SetCursor(HCURSOR hCursor) {
  CursorObject* pCursor = HandleObject::FromHandle<CursorObject>(hCursor);
  // A handle that is not a cursor object passes null for both the handle and the SDL cursor.
  return CursorState::SetCursor(pCursor ? hCursor : nullptr, pCursor ? pCursor->SdlCursor() : nullptr);
}

int ShowCursor(BOOL bShow) { return CursorState::ShowCursor(bShow); }

BOOL ClipCursor(const RECT* lpRect) {
  WindowObject* pWindow = WindowObject::MainWindow();
  // Without a main window, releasing succeeds and confining fails.
  if (!pWindow) return lpRect ? FALSE : TRUE;
  // Only whether lpRect is null matters: a rectangle confines the pointer to the main window, and
  // null releases it.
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
  // The screen point minus the window origin gives the client point, so (110, 70) with the origin
  // at (100, 50) gives (10, 20), which is then converted to SDL's coordinates.
  const POINT Sdl = pWindow->SdlFromClient(POINT{X - Origin.x, Y - Origin.y});
  SDL_WarpMouseInWindow(pWindow->SdlWindow(), Sdl.x, Sdl.y);
  return TRUE;
}

HCURSOR CreateCursor(HINSTANCE, int xHotSpot, int yHotSpot, int nWidth, int nHeight, const void* pvANDPlane,
                     const void* pvXORPlane) {
  if (nWidth <= 0 || nHeight <= 0 || !pvANDPlane || !pvXORPlane) return nullptr;
  CursorImage Image;
  Image.nWidth = nWidth;
  Image.nHeight = nHeight;
  ReadPlane(static_cast<const BYTE*>(pvANDPlane), nWidth, nHeight, &Image.Mask);
  ReadPlane(static_cast<const BYTE*>(pvXORPlane), nWidth, nHeight, &Image.Colours);
  // Each XOR bit becomes white or black.
  for (DWORD& dwColour : Image.Colours) dwColour = dwColour ? 0xFFFFFFu : 0u;
  // The caller owns the handle until DestroyCursor.
  return HandleObject::ToHandle(new CursorObject(FALSE, POINT{xHotSpot, yHotSpot}, std::move(Image)));
}

HCURSOR CreateIconIndirect(PICONINFO piconinfo) {
  if (!piconinfo) return nullptr;
  CursorImage Image;
  int nMaskHeight = 0;
  std::vector<DWORD> MaskPixels;
  if (!ReadBitmap(piconinfo->hbmMask, &Image.nWidth, &nMaskHeight, &MaskPixels)) return nullptr;
  Image.bColour = piconinfo->hbmColor != nullptr;
  if (Image.bColour) {
    int nColourWidth = 0;
    if (!ReadBitmap(piconinfo->hbmColor, &nColourWidth, &Image.nHeight, &Image.Colours)) return nullptr;
    // A colour icon needs a mask that is as wide and at least as tall; the colour bitmap's height
    // is used.
    if (nColourWidth != Image.nWidth || Image.nHeight > nMaskHeight) return nullptr;
  } else {
    // The AND half above the XOR half.
    Image.nHeight = nMaskHeight / 2;
    // A 32 by 64 mask gives a 32 by 32 image whose colours come from rows 32 to 63.
    Image.Colours.assign(MaskPixels.begin() + static_cast<ptrdiff_t>(Image.nWidth) * Image.nHeight,
                         MaskPixels.begin() + static_cast<ptrdiff_t>(Image.nWidth) * Image.nHeight * 2);
  }
  // A mask only one row tall leaves no rows, and the call fails.
  if (Image.nHeight <= 0) return nullptr;
  Image.Mask.assign(MaskPixels.begin(), MaskPixels.begin() + static_cast<ptrdiff_t>(Image.nWidth) * Image.nHeight);
  // Mask pixels from GetDIBits are reduced to 0 or 1.
  for (DWORD& dwMask : Image.Mask) dwMask = dwMask ? 1u : 0u;
  // An icon's hot spot is its centre.
  const POINT HotSpot = piconinfo->fIcon ? POINT{Image.nWidth / 2, Image.nHeight / 2}
                                         : POINT{static_cast<LONG>(piconinfo->xHotspot), static_cast<LONG>(piconinfo->yHotspot)};
  // With fIcon set, a 32 by 32 image gets the hot spot (16, 16), and the hot spot given in
  // piconinfo is ignored.
  return HandleObject::ToHandle(new CursorObject(piconinfo->fIcon, HotSpot, std::move(Image)));
}

BOOL GetIconInfo(HCURSOR hIcon, PICONINFO piconinfo) {
  const CursorObject* pCursor = HandleObject::FromHandle<CursorObject>(hIcon);
  if (!pCursor || !piconinfo) return FALSE;
  const CursorImage& Image = pCursor->Image();
  piconinfo->fIcon = pCursor->IsIcon();
  piconinfo->xHotspot = static_cast<DWORD>(pCursor->HotSpot().x);
  piconinfo->yHotspot = static_cast<DWORD>(pCursor->HotSpot().y);
  if (Image.bColour) {
    // Each call makes new bitmaps from the stored image.
    piconinfo->hbmMask = MakeBitmap(Image.nWidth, Image.nHeight, 1, Image.Mask);
    piconinfo->hbmColor = MakeBitmap(Image.nWidth, Image.nHeight, 32, Image.Colours);
  } else {
    // Stacks AND over XOR into one double-height mask, the layout CreateIconIndirect splits again.
    std::vector<DWORD> Planes = Image.Mask;
    Planes.insert(Planes.end(), Image.Colours.begin(), Image.Colours.end());
    piconinfo->hbmMask = MakeBitmap(Image.nWidth, Image.nHeight * 2, 1, Planes);
    piconinfo->hbmColor = nullptr;
  }
  return TRUE;
}

BOOL DestroyCursor(HCURSOR hCursor) {
  CursorObject* pCursor = HandleObject::FromHandle<CursorObject>(hCursor);
  if (!pCursor) return FALSE;
  // CursorState is told about the handle before the object behind it is freed.
  CursorState::Forget(hCursor);
  delete pCursor;
  return TRUE;
}
