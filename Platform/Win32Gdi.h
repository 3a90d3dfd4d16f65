// The GDI subset of bitmaps and device contexts the program uses.  Bitmaps live in memory; the
// screen's device context only serves to make compatible memory contexts.
#pragma once

#include "Platform/Win32Types.h"

typedef HANDLE HGDIOBJ;
typedef HANDLE HBITMAP;
typedef HANDLE HBRUSH;
typedef HANDLE HDC;

#define WHITE_BRUSH 0
#define BLACK_BRUSH 4

#define BI_RGB 0L
#define DIB_RGB_COLORS 0

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};
typedef BITMAPINFO* LPBITMAPINFO;

HGDIOBJ GetStockObject(int i);
// 1-bit (rows padded to 16 bits, most significant bit first) and 32-bit (B, G, R, X bytes) bitmaps.
HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits);
BOOL DeleteObject(HGDIOBJ ho);
// Fills a BITMAP for a bitmap handle.
int GetObjectA(HGDIOBJ h, int c, LPVOID pv);

HDC GetDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hDC);
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
// Reads a bitmap as a 32-bit BI_RGB device-independent bitmap (bottom-up for a positive
// biHeight); a 1-bit bitmap reads as black (0) and white (0xFFFFFF).  With lpvBits null and
// biBitCount 0 only the header is filled.  Gives the number of lines read, 0 on failure.
int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits, LPBITMAPINFO lpbmi, UINT usage);
