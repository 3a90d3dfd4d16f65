/*
 * Copies a Windows cursor into a 32-bit scratch surface and sets it as the Direct3D device cursor,
 * with the cursor's own hotspot. The mask bitmap, and the colour bitmap if there is one, are read
 * as bottom-up 32-bit rows through a memory DC. Each pixel is then made opaque colour or
 * transparent according to its mask. CursorParts frees whatever was gathered on every return.
 */
#include "ProgramCode/DirectX/D3d/DeviceCursor.h"

#include <vector>

namespace {

const WORD g_awWatermark[5] = {0xCCC0, 0xA2A0, 0xA4A0, 0xA2A0, 0xCCC0};

// Everything the conversion holds, released on every path.
struct CursorParts {
  // GetIconInfo hands back new bitmaps, which the destructor deletes.
  ICONINFO IconInfo{};
  HDC hMemoryDC = nullptr;
  IDirect3DSurface9* pSurface = nullptr;

  CursorParts() = default;
  CursorParts(const CursorParts&) = delete;
  CursorParts& operator=(const CursorParts&) = delete;
  ~CursorParts() {
    if (IconInfo.hbmMask) DeleteObject(IconInfo.hbmMask);
    if (IconInfo.hbmColor) DeleteObject(IconInfo.hbmColor);
    if (hMemoryDC) DeleteDC(hMemoryDC);
    if (pSurface) pSurface->Release();
  }
};

// Reads a bitmap's rows, bottom row first, as 32-bit pixels.
bool ReadBitmap(HDC hDC, HBITMAP hBitmap, DWORD dwWidth, DWORD dwHeight, std::vector<DWORD>* pPixels) {
  BITMAPINFO Info{};
  Info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  Info.bmiHeader.biWidth = static_cast<LONG>(dwWidth);
  Info.bmiHeader.biHeight = static_cast<LONG>(dwHeight);
  Info.bmiHeader.biPlanes = 1;
  Info.bmiHeader.biBitCount = 32;
  Info.bmiHeader.biCompression = BI_RGB;
  // At 32 bits a row is 4 bytes per pixel, already a multiple of 4, so width × height values hold
  // the whole bitmap with no row padding.
  pPixels->assign(static_cast<size_t>(dwWidth) * dwHeight, 0);
  return GetDIBits(hDC, hBitmap, 0, dwHeight, pPixels->data(), &Info, DIB_RGB_COLORS) == static_cast<int>(dwHeight);
}

DWORD Watermark(DWORD x, DWORD y) {
  // Only the 12 × 5 top-left corner can be marked; bit 15 − x of row y's word picks an opaque grey
  // pixel.
  if (x >= 12 || y >= 5) return 0;
  return (g_awWatermark[y] & (1u << (15 - x))) ? 0xFF808080u : 0;
}

}  // namespace

HRESULT SetDeviceCursor(IDirect3DDevice9* pDevice, HCURSOR hCursor, BOOL bAddWatermark) {
  if (!pDevice) return E_FAIL;
  CursorParts Parts;
  if (!GetIconInfo(hCursor, &Parts.IconInfo)) return E_FAIL;
  BITMAP MaskInfo;
  if (GetObjectA(Parts.IconInfo.hbmMask, sizeof(MaskInfo), &MaskInfo) == 0) return E_FAIL;
  const bool bBlackAndWhite = Parts.IconInfo.hbmColor == nullptr;
  const DWORD dwWidth = static_cast<DWORD>(MaskInfo.bmWidth);
  const DWORD dwMaskHeight = static_cast<DWORD>(MaskInfo.bmHeight);
  // A cursor without a colour bitmap keeps both masks in one bitmap of double height: a 32 × 64
  // mask gives a 32 × 32 cursor.
  const DWORD dwHeight = bBlackAndWhite ? dwMaskHeight / 2 : dwMaskHeight;
  if (dwWidth == 0 || dwHeight == 0) return E_FAIL;
  if (FAILED(pDevice->CreateOffscreenPlainSurface(dwWidth, dwHeight, D3DFMT_A8R8G8B8, D3DPOOL_SCRATCH,
                                                  &Parts.pSurface, nullptr))) {
    return E_FAIL;
  }
  HDC hScreenDC = GetDC(nullptr);
  Parts.hMemoryDC = CreateCompatibleDC(hScreenDC);
  ReleaseDC(nullptr, hScreenDC);
  if (!Parts.hMemoryDC) return E_FAIL;
  std::vector<DWORD> MaskPixels;
  std::vector<DWORD> ColourPixels;
  if (!ReadBitmap(Parts.hMemoryDC, Parts.IconInfo.hbmMask, dwWidth, dwMaskHeight, &MaskPixels)) return E_FAIL;
  if (!bBlackAndWhite && !ReadBitmap(Parts.hMemoryDC, Parts.IconInfo.hbmColor, dwWidth, dwHeight, &ColourPixels)) {
    return E_FAIL;
  }
  D3DLOCKED_RECT Locked;
  if (FAILED(Parts.pSurface->LockRect(&Locked, nullptr, 0))) return E_FAIL;
  // Bottom-up rows: a black-and-white cursor's XOR half comes first, its AND half above it.
  const DWORD dwMaskOffset = bBlackAndWhite ? dwHeight : 0;
  const std::vector<DWORD>& Colours = bBlackAndWhite ? MaskPixels : ColourPixels;
  for (DWORD y = 0; y < dwHeight; ++y) {
    // Surface rows run top-down at the lock's pitch, while the bitmap rows run bottom-up, so
    // surface row y reads bitmap row height − 1 − y.
    DWORD* pRow = reinterpret_cast<DWORD*>(static_cast<BYTE*>(Locked.pBits) + static_cast<size_t>(y) * Locked.Pitch);
    const size_t nRow = static_cast<size_t>(dwHeight - 1 - y) * dwWidth;
    for (DWORD x = 0; x < dwWidth; ++x) {
      const DWORD dwColour = Colours[nRow + x];
      const DWORD dwMask = MaskPixels[static_cast<size_t>(dwMaskOffset) * dwWidth + nRow + x];
      // A mask value of 0 marks a drawn pixel, which is made opaque; any other mask value makes
      // the pixel fully transparent.
      DWORD dwPixel = dwMask == 0 ? (dwColour | 0xFF000000u) : 0;
      // The mark is ORed in, so it can turn a transparent pixel grey.
      if (bAddWatermark) dwPixel |= Watermark(x, y);
      pRow[x] = dwPixel;
    }
  }
  Parts.pSurface->UnlockRect();
  if (FAILED(pDevice->SetCursorProperties(Parts.IconInfo.xHotspot, Parts.IconInfo.yHotspot, Parts.pSurface))) {
    return E_FAIL;
  }
  return S_OK;
}
