/*
 * Bitmaps are GdiBitmap objects filled by CreateBitmap from 1-bit or 32-bit rows and read back by
 * GetObjectA and GetDIBits. Device contexts carry no drawing state here: GetDC hands out one
 * static screen context and CreateCompatibleDC makes fresh ones, which GetDIBits only checks. The
 * two stock brushes are static objects that DeleteObject accepts but never frees.
 */
#include "Platform/Win32Gdi.h"

#include <cstring>

#include "Platform/GdiObjects.h"

namespace {

// Stock objects are never freed; DeleteObject ignores them.
class GdiStockObject : public HandleObject {};
// Index 0 is the white brush and index 1 the black one.
GdiStockObject g_StockObjects[2];

GdiDC g_ScreenDC;

bool IsStockObject(HGDIOBJ h) { return h == &g_StockObjects[0] || h == &g_StockObjects[1]; }

void ReadMonochromeRows(GdiBitmap& Bitmap, const BYTE* pBits) {
  // Rows are padded to 16-bit words, most significant bit first: a width of 17 gives 4 bytes per
  // row, and x = 0 is bit 0x80 of a row's first byte.
  const int nStride = (Bitmap.Width() + 15) / 16 * 2;
  for (int y = 0; y < Bitmap.Height(); ++y) {
    for (int x = 0; x < Bitmap.Width(); ++x) {
      const bool bSet = pBits[y * nStride + x / 8] & (0x80 >> (x % 8));
      Bitmap.SetPixel(x, y, bSet ? 0xFFFFFFu : 0u);
    }
  }
}

void ReadColourRows(GdiBitmap& Bitmap, const BYTE* pBits) {
  for (int y = 0; y < Bitmap.Height(); ++y) {
    for (int x = 0; x < Bitmap.Width(); ++x) {
      DWORD dwColour;
      // memcpy reads each 4-byte pixel without an aligned load; these rows have no padding, and
      // the top byte is dropped.
      std::memcpy(&dwColour, pBits + (static_cast<size_t>(y) * Bitmap.Width() + x) * 4, 4);
      Bitmap.SetPixel(x, y, dwColour & 0xFFFFFFu);
    }
  }
}

LONG WidthBytes(const GdiBitmap& Bitmap) {
  // A 1-bit bitmap's stride is padded to 16 bits, so a width of 17 gives 4; a 32-bit one has 4
  // bytes per pixel.
  return Bitmap.BitsPixel() == 1 ? (Bitmap.Width() + 15) / 16 * 2 : Bitmap.Width() * 4;
}

}  // namespace

HGDIOBJ GetStockObject(int i) {
  if (i == WHITE_BRUSH) return HandleObject::ToHandle(&g_StockObjects[0]);
  if (i == BLACK_BRUSH) return HandleObject::ToHandle(&g_StockObjects[1]);
  return nullptr;
}

HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits) {
  // Only one plane at 1 or 32 bits per pixel is accepted; any other layout gives a null handle.
  if (nWidth <= 0 || nHeight <= 0 || nPlanes != 1 || (nBitCount != 1 && nBitCount != 32)) return nullptr;
  GdiBitmap* pBitmap = new GdiBitmap(nWidth, nHeight, static_cast<int>(nBitCount));
  // With null lpBits no pixels are written here.
  if (lpBits) {
    const BYTE* pBits = static_cast<const BYTE*>(lpBits);
    if (nBitCount == 1) {
      ReadMonochromeRows(*pBitmap, pBits);
    } else {
      ReadColourRows(*pBitmap, pBits);
    }
  }
  return HandleObject::ToHandle(pBitmap);
}

BOOL DeleteObject(HGDIOBJ ho) {
  // Stock objects report success without being freed.
  if (IsStockObject(ho)) return TRUE;
  GdiBitmap* pBitmap = HandleObject::FromHandle<GdiBitmap>(ho);
  if (!pBitmap) return FALSE;
  delete pBitmap;
  return TRUE;
}

int GetObjectA(HGDIOBJ h, int c, LPVOID pv) {
  const GdiBitmap* pBitmap = HandleObject::FromHandle<GdiBitmap>(h);
  if (!pBitmap) return 0;
  // A null buffer asks for the size a BITMAP needs; a buffer smaller than that gives 0.
  if (!pv) return static_cast<int>(sizeof(BITMAP));
  if (c < static_cast<int>(sizeof(BITMAP))) return 0;
  // bmType is 0 and bmBits null, since the pixels stay inside the object.
  BITMAP Info{0, pBitmap->Width(), pBitmap->Height(), WidthBytes(*pBitmap), 1,
              static_cast<WORD>(pBitmap->BitsPixel()), nullptr};
  std::memcpy(pv, &Info, sizeof(Info));
  return static_cast<int>(sizeof(BITMAP));
}

HDC GetDC(HWND) { return HandleObject::ToHandle(&g_ScreenDC); }

// Only the screen context counts as released; any other handle gives 0.
int ReleaseDC(HWND, HDC hDC) { return hDC == &g_ScreenDC ? 1 : 0; }

HDC CreateCompatibleDC(HDC) { return HandleObject::ToHandle(new GdiDC); }

BOOL DeleteDC(HDC hdc) {
  GdiDC* pDC = HandleObject::FromHandle<GdiDC>(hdc);
  // The shared screen context cannot be deleted.
  if (!pDC || pDC == &g_ScreenDC) return FALSE;
  delete pDC;
  return TRUE;
}

int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits, LPBITMAPINFO lpbmi, UINT) {
  const GdiBitmap* pBitmap = HandleObject::FromHandle<GdiBitmap>(hbm);
  if (!HandleObject::FromHandle<GdiDC>(hdc) || !pBitmap || !lpbmi) return 0;
  BITMAPINFOHEADER& Header = lpbmi->bmiHeader;
  if (!lpvBits) {
    // A header query must come with biBitCount set to 0, otherwise it fails.
    if (Header.biBitCount != 0) return 0;
    Header.biWidth = pBitmap->Width();
    Header.biHeight = pBitmap->Height();
    Header.biPlanes = 1;
    Header.biBitCount = static_cast<WORD>(pBitmap->BitsPixel());
    Header.biCompression = BI_RGB;
    Header.biSizeImage = static_cast<DWORD>(WidthBytes(*pBitmap) * pBitmap->Height());
    return 1;
  }
  // Only 32-bit BI_RGB rows of the bitmap's own width can be read.
  if (Header.biBitCount != 32 || Header.biCompression != BI_RGB || Header.biWidth != pBitmap->Width()) return 0;
  const bool bBottomUp = Header.biHeight > 0;
  const UINT nHeight = static_cast<UINT>(pBitmap->Height());
  if (start >= nHeight) return 0;
  // Lines are clamped to the bitmap: with height 10, start 8 and cLines 5, only 2 lines are read.
  const UINT nLines = cLines < nHeight - start ? cLines : nHeight - start;
  DWORD* pOut = static_cast<DWORD*>(lpvBits);
  for (UINT nLine = 0; nLine < nLines; ++nLine) {
    const UINT nDibRow = start + nLine;
    // For a bottom-up DIB, DIB row 0 is the bitmap's last row: with height 10, row 0 reads y = 9.
    const int y = static_cast<int>(bBottomUp ? nHeight - 1 - nDibRow : nDibRow);
    for (int x = 0; x < pBitmap->Width(); ++x) pOut[static_cast<size_t>(nLine) * pBitmap->Width() + x] = pBitmap->Pixel(x, y);
  }
  return static_cast<int>(nLines);
}
