// GDI as the fonts use it: memory device contexts, 32-bit DIB sections, fonts and text output.
// Text is Big5 (code page 950).  Faces are found with fontconfig ("Arial" is Liberation Sans,
// "Fixedsys" DejaVu Sans Mono, the Chinese faces WenQuanYi Micro Hei) and drawn with FreeType;
// characters missing from a face come from another installed face, as font linking does.
// Only MM_TEXT mapping exists: one logical unit is one pixel.
#pragma once

#include "Platform/Win32/Win32Geometry.h"
#include "Platform/Win32/Win32Types.h"

typedef DWORD COLORREF;
#define RGB(r, g, b) \
  (static_cast<COLORREF>(static_cast<BYTE>(r) | (static_cast<DWORD>(static_cast<BYTE>(g)) << 8) | \
                         (static_cast<DWORD>(static_cast<BYTE>(b)) << 16)))
#define GetRValue(rgb) (static_cast<BYTE>((rgb) & 0xFF))
#define GetGValue(rgb) (static_cast<BYTE>(((rgb) >> 8) & 0xFF))
#define GetBValue(rgb) (static_cast<BYTE>(((rgb) >> 16) & 0xFF))
#define CLR_INVALID 0xFFFFFFFFu

typedef struct HDC__* HDC;
typedef struct HFONT__* HFONT;
typedef struct HBITMAP__* HBITMAP;
typedef struct HBRUSH__* HBRUSH;
typedef void* HGDIOBJ;
#define HGDI_ERROR (reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(-1)))
#define GDI_ERROR 0xFFFFFFFFu

#define LF_FACESIZE 32
struct LOGFONTA {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  CHAR lfFaceName[LF_FACESIZE];
};
typedef LOGFONTA* LPLOGFONTA;

#define FW_DONTCARE 0
#define FW_NORMAL 400
#define FW_BOLD 700
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define CHINESEBIG5_CHARSET 136
#define OUT_DEFAULT_PRECIS 0
#define OUT_TT_PRECIS 4
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // positive: bottom-up rows; negative: top-down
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

#define BI_RGB 0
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

#define WHITE_BRUSH 0
#define BLACK_BRUSH 4

#define MM_TEXT 1
#define LOGPIXELSX 88
#define LOGPIXELSY 90

#define TRANSPARENT 1
#define OPAQUE 2

#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24

#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_NOCLIP 0x00000100

// Windows' MulDiv: a * b / c rounded half away from zero; -1 when c is 0 or on overflow.
int MulDiv(int nNumber, int nNumerator, int nDenominator);

// A memory context (whatever hdc is), with a 1 x 1 stock bitmap and the stock font selected.
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
// LOGPIXELSX and LOGPIXELSY are 96; other indexes give 0.
int GetDeviceCaps(HDC hdc, int nIndex);

// Only uncompressed 32-bit DIBs (BI_RGB); the pixels start zeroed, each a DWORD 0x00RRGGBB.
// hSection must be null.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits, HANDLE hSection, DWORD offset);

// lfHeight > 0 is the cell height (ascent + descent), < 0 the character (em) height, 0 a default.
// Weight, italic, character set and face choose the face; NONANTIALIASED_QUALITY draws 1-bit
// glyphs, other qualities 8-bit coverage.  Width, escapement, orientation, underline and
// strike-out are not drawn.  Null when no face can be opened.
HFONT CreateFontIndirectA(const LOGFONTA* lplf);
HFONT CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                  DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision,
                  DWORD iQuality, DWORD iPitchAndFamily, LPCSTR pszFaceName);

// Device-dependent bitmaps of 1 bit (rows padded to 16 bits, most significant bit first; a set
// bit is white) or 32 bits (B, G, R, X bytes), read with GetDIBits.  lpBits may be null.
HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits);
// Fills a BITMAP for a bitmap handle; gives the bytes written, 0 on failure.
int GetObjectA(HGDIOBJ h, int c, LPVOID pv);
// Reads a bitmap as an uncompressed 32-bit DIB (bottom-up for a positive biHeight, pixels
// 0x00RRGGBB); with lpvBits null and biBitCount 0 only the header is filled.  Gives the number
// of lines read, 0 on failure.
int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits, BITMAPINFO* lpbmi, UINT usage);
// The screen's context: a memory context that ReleaseDC deletes.
HDC GetDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hDC);
// WHITE_BRUSH and BLACK_BRUSH; brushes only serve window classes.
HGDIOBJ GetStockObject(int i);

// Bitmaps and fonts.  Gives the object of the same kind selected before, or null on failure.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
// An object still selected into a context is freed when the context lets it go.
BOOL DeleteObject(HGDIOBJ ho);

COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF SetBkColor(HDC hdc, COLORREF color);
int SetBkMode(HDC hdc, int mode);
UINT SetTextAlign(HDC hdc, UINT align);
// Only MM_TEXT is accepted.
int SetMapMode(HDC hdc, int iMode);

// c bytes of Big5 text: width = the sum of the advances, height = the font's cell height.
BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl);
// Draws at (x, y) by the text alignment, over a background box in the background colour when the
// mode is OPAQUE.  ETO_OPAQUE fills lprect with the background colour, ETO_CLIPPED clips to it.
// lpDx is not supported (must be null).
BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString, UINT c, const INT* lpDx);
// One line at the rectangle's top-left (DT_LEFT | DT_TOP), clipped to it unless DT_NOCLIP; line
// breaks are not interpreted.  cchText -1 means up to the NUL.  Gives the text height, 0 on failure.
int DrawTextA(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format);
