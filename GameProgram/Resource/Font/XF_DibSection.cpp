/*
 * Fills a BITMAPINFO for an uncompressed 32-bit bitmap and asks GDI for a DIB section together
 * with a pointer to its pixels.
 */
#include "GameProgram/Resource/Font/XF_DibSection.h"

HBITMAP XF_CreateDibSection32(HDC hDC, LONG lWidth, LONG lHeight, DWORD** ppBits) {
  BITMAPINFO Info{};
  Info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  Info.bmiHeader.biWidth = lWidth;
  Info.bmiHeader.biHeight = lHeight;
  Info.bmiHeader.biPlanes = 1;
  Info.bmiHeader.biBitCount = 32;
  Info.bmiHeader.biCompression = BI_RGB;
  void* pBits = nullptr;
  HBITMAP hBitmap = hDC ? CreateDIBSection(hDC, &Info, DIB_RGB_COLORS, &pBits, nullptr, 0) : nullptr;
  // A bitmap without a pixel pointer is deleted, so the caller gets both or neither.
  if (hBitmap && !pBits) {
    DeleteObject(hBitmap);
    hBitmap = nullptr;
  }
  *ppBits = static_cast<DWORD*>(pBits);
  return hBitmap;
}
