/*
 * Implements the GDI calls on top of a registry of live objects. Each context, bitmap, font and
 * stock brush is a GdiHandle whose address is its handle, and it is put in a mutex-guarded set
 * when made. Lookup accepts only addresses in that set, then uses dynamic_cast to check the kind,
 * so a font handle given where a bitmap is expected gives null. New contexts start with a shared
 * stock bitmap and the stock font. DeleteObject leaves stock objects in place and marks objects
 * that are still selected instead of freeing them.
 */
#include "Platform/Gdi/Gdi.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>

#include "Platform/Gdi/GdiBitmap.h"
#include "Platform/Gdi/GdiDeviceContext.h"
#include "Platform/Gdi/GdiFont.h"
#include "Platform/Win32/Win32Error.h"

namespace {

// The logical resolution reported for both axes; fonts sized in points scale by it through MulDiv.
constexpr int kPixelsPerInch = 96;

// Every live handle, so that a stale or foreign one is refused rather than followed.
struct HandleTable {
  std::mutex mutex;
  // Addresses of objects that are currently valid handles; an entry is removed before its object
  // is freed.
  std::unordered_set<GdiHandle*> live;
};

// A function-local static is built once on first use, and C++ makes that first use thread-safe.
HandleTable& Handles() {
  static HandleTable table;
  return table;
}

// A null pointer passes straight through, so Register(Create(...)) gives a null handle when
// creation fails and nothing is inserted.
GdiHandle* Register(GdiHandle* pHandle) {
  if (!pHandle) return nullptr;
  std::lock_guard<std::mutex> lock(Handles().mutex);
  Handles().live.insert(pHandle);
  return pHandle;
}

// Gives false when the address was not in the set. If two callers delete the same handle, only the
// one whose erase succeeds goes on to free it.
bool Unregister(GdiHandle* pHandle) {
  std::lock_guard<std::mutex> lock(Handles().mutex);
  return Handles().live.erase(pHandle) != 0;
}

// Membership is checked before dynamic_cast, because casting an address that was never registered
// or has already been freed would read memory that is not a GdiHandle.
template <class T>
T* Lookup(const void* h) {
  GdiHandle* pHandle = static_cast<GdiHandle*>(const_cast<void*>(h));
  {
    std::lock_guard<std::mutex> lock(Handles().mutex);
    if (!h || Handles().live.count(pHandle) == 0) return nullptr;
  }
  return dynamic_cast<T*>(pHandle);
}

template <class H>
H ToHandle(GdiHandle* pHandle) {
  return reinterpret_cast<H>(pHandle);
}

// The 1 x 1 bitmap and the system font a new context starts with; never freed.
GdiBitmap* StockBitmap() {
  // Built once, marked as stock so DeleteObject keeps it, and registered so that SelectObject
  // accepts it when a context hands it back.
  static GdiBitmap* pBitmap = [] {
    BITMAPINFOHEADER header = {sizeof(BITMAPINFOHEADER), 1, 1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    GdiBitmap* pNew = GdiBitmap::Create(header);
    pNew->MakeStock();
    Register(pNew);
    return pNew;
  }();
  return pBitmap;
}

GdiFont* StockFont() {
  // Freed at exit with the fontconfig data it holds, which a leak checker cannot follow.
  static const std::unique_ptr<GdiFont> pFont([] {
    LOGFONTA logFont = {};
    logFont.lfWeight = FW_BOLD;
    GdiFont* pNew = GdiFont::Create(logFont);
    // When no face opens, the null is kept, and later contexts start with no font selected.
    if (pNew) {
      pNew->MakeStock();
      Register(pNew);
    }
    return pNew;
  }());
  return pFont.get();
}

// Brushes only name window backgrounds, which the layer never paints.
class GdiBrush : public GdiObject {};

// One brush object stands for both WHITE_BRUSH and BLACK_BRUSH.
GdiBrush* StockBrush() {
  static GdiBrush* pBrush = [] {
    GdiBrush* pNew = new GdiBrush;
    pNew->MakeStock();
    Register(pNew);
    return pNew;
  }();
  return pBrush;
}

// 1-bit rows are padded to 16 bits: a width of 20 gives (20 + 15) / 16 * 2 = 4 bytes. 32-bit rows
// take 4 bytes per pixel, so a width of 20 gives 80 bytes.
LONG WidthBytes(GdiBitmap& bitmap) {
  return bitmap.BitsPixel() == 1 ? (bitmap.Width() + 15) / 16 * 2 : bitmap.Width() * 4;
}

// Rows are read top to bottom at the WidthBytes stride. At x = 10 a 1-bit row tests byte 1 with
// mask 0x20, and a set bit becomes white 0xFFFFFF. A 32-bit pixel's B, G and R bytes become
// 0x00RRGGBB, and the fourth byte is ignored.
void ReadRows(GdiBitmap& bitmap, const BYTE* pBits) {
  const LONG nStride = WidthBytes(bitmap);
  for (int y = 0; y < bitmap.Height(); ++y) {
    const BYTE* pRow = pBits + static_cast<size_t>(y) * static_cast<size_t>(nStride);
    for (int x = 0; x < bitmap.Width(); ++x) {
      if (bitmap.BitsPixel() == 1) {
        bitmap.At(x, y) = (pRow[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFFu : 0u;
      } else {
        bitmap.At(x, y) = static_cast<uint32_t>(pRow[x * 4]) | (static_cast<uint32_t>(pRow[x * 4 + 1]) << 8) |
                          (static_cast<uint32_t>(pRow[x * 4 + 2]) << 16);
      }
    }
  }
}

// Sets the thread's last error before failing, so a caller can learn the reason through
// GetLastError.
BOOL Failed(DWORD dwError) {
  SetLastError(dwError);
  return FALSE;
}

template <class H>
H NoHandle(DWORD dwError) {
  SetLastError(dwError);
  return nullptr;
}

}  // namespace

// The product is formed in 64 bits, where two 32-bit factors cannot overflow. Adding half the
// divisor's magnitude before dividing rounds half away from zero: 5 * 1 / 2 gives (5 + 1) / 2 = 3
// and -5 * 1 / 2 gives -3, while 10 * 96 / 72 gives (960 + 36) / 72 = 13.
int MulDiv(int nNumber, int nNumerator, int nDenominator) {
  if (nDenominator == 0) return -1;
  const int64_t nProduct = static_cast<int64_t>(nNumber) * nNumerator;
  const int64_t nHalf = std::llabs(nDenominator) / 2;
  const bool bNegative = (nProduct < 0) != (nDenominator < 0);
  const int64_t nQuotient = (std::llabs(nProduct) + nHalf) / std::llabs(nDenominator);
  if (nQuotient > INT32_MAX) return -1;
  return static_cast<int>(bNegative ? -nQuotient : nQuotient);
}

// The hdc argument is ignored; each call makes a new context that must be deleted with DeleteDC.
HDC CreateCompatibleDC(HDC) {
  return ToHandle<HDC>(Register(new GdiDeviceContext(StockBitmap(), StockFont())));
}

BOOL DeleteDC(HDC hdc) {
  GdiDeviceContext* pContext = Lookup<GdiDeviceContext>(hdc);
  // Both checks are needed: Lookup rejects handles of the wrong kind, and Unregister makes sure
  // only one caller frees the context.
  if (!pContext || !Unregister(pContext)) return Failed(ERROR_INVALID_HANDLE);
  delete pContext;
  return TRUE;
}

int GetDeviceCaps(HDC hdc, int nIndex) {
  if (!Lookup<GdiDeviceContext>(hdc)) return 0;
  return nIndex == LOGPIXELSX || nIndex == LOGPIXELSY ? kPixelsPerInch : 0;
}

// *ppvBits is cleared first, so the caller sees null on any failure. On success it points at the
// bitmap's own pixels, which stay valid until the bitmap is freed.
HBITMAP CreateDIBSection(HDC, const BITMAPINFO* pbmi, UINT usage, void** ppvBits, HANDLE hSection, DWORD) {
  if (ppvBits) *ppvBits = nullptr;
  if (!pbmi || usage != DIB_RGB_COLORS || hSection) return NoHandle<HBITMAP>(ERROR_INVALID_PARAMETER);
  GdiBitmap* pBitmap = GdiBitmap::Create(pbmi->bmiHeader);
  if (!pBitmap) return NoHandle<HBITMAP>(ERROR_INVALID_PARAMETER);
  if (ppvBits) *ppvBits = pBitmap->Bits();
  return ToHandle<HBITMAP>(Register(pBitmap));
}

HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits) {
  GdiBitmap* pBitmap =
      nPlanes == 1 ? GdiBitmap::CreateDeviceDependent(nWidth, nHeight, static_cast<int>(nBitCount)) : nullptr;
  if (!pBitmap) return NoHandle<HBITMAP>(ERROR_INVALID_PARAMETER);
  // lpBits is read as top-down rows at the WidthBytes stride, so a 1-bit source must pad each row
  // to 16 bits.
  if (lpBits) ReadRows(*pBitmap, static_cast<const BYTE*>(lpBits));
  return ToHandle<HBITMAP>(Register(pBitmap));
}

int GetObjectA(HGDIOBJ h, int c, LPVOID pv) {
  GdiBitmap* pBitmap = Lookup<GdiBitmap>(h);
  if (!pBitmap) return 0;
  // A null buffer asks for the size needed; a buffer smaller than a BITMAP gets 0. bmBits is given
  // only for 32-bit bitmaps and is null for 1-bit ones.
  if (!pv) return static_cast<int>(sizeof(BITMAP));
  if (c < static_cast<int>(sizeof(BITMAP))) return 0;
  const BITMAP info = {0,
                       pBitmap->Width(),
                       pBitmap->Height(),
                       WidthBytes(*pBitmap),
                       1,
                       static_cast<WORD>(pBitmap->BitsPixel()),
                       pBitmap->BitsPixel() == 32 ? pBitmap->Bits() : nullptr};
  std::memcpy(pv, &info, sizeof(info));
  return static_cast<int>(sizeof(BITMAP));
}

int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits, BITMAPINFO* lpbmi, UINT usage) {
  GdiBitmap* pBitmap = Lookup<GdiBitmap>(hbm);
  if (!Lookup<GdiDeviceContext>(hdc) || !pBitmap || !lpbmi || usage != DIB_RGB_COLORS) return 0;
  BITMAPINFOHEADER& header = lpbmi->bmiHeader;
  // Query mode needs a caller-zeroed biBitCount. It fills a bottom-up header whose biSizeImage is
  // WidthBytes times height: 40 bytes for a 1-bit 20 x 10 bitmap.
  if (!lpvBits) {
    if (header.biBitCount != 0) return 0;
    header = {sizeof(BITMAPINFOHEADER), pBitmap->Width(), pBitmap->Height(), 1,
              static_cast<WORD>(pBitmap->BitsPixel()), BI_RGB, static_cast<DWORD>(WidthBytes(*pBitmap) * pBitmap->Height()),
              0, 0, 0, 0};
    return 1;
  }
  const UINT nHeight = static_cast<UINT>(pBitmap->Height());
  // Reading needs a 32-bit BI_RGB header of the bitmap's exact width and a start row inside the
  // bitmap. A 32-bit row needs no padding, so output rows are packed at width * 4 bytes.
  if (header.biBitCount != 32 || header.biCompression != BI_RGB || header.biWidth != pBitmap->Width() ||
      start >= nHeight) {
    return 0;
  }
  const bool bBottomUp = header.biHeight > 0;
  // The count is clamped to the rows that are left: with a height of 10, start 8 and cLines 5, two
  // lines are read.
  const UINT nLines = cLines < nHeight - start ? cLines : nHeight - start;
  uint32_t* pOut = static_cast<uint32_t*>(lpvBits);
  for (UINT nLine = 0; nLine < nLines; ++nLine) {
    const UINT nDibRow = start + nLine;
    // For a bottom-up DIB, DIB row 0 is the bitmap's last row: with a height of 10, DIB row 8
    // reads bitmap row 1.
    const int y = static_cast<int>(bBottomUp ? nHeight - 1 - nDibRow : nDibRow);
    for (int x = 0; x < pBitmap->Width(); ++x) {
      pOut[static_cast<size_t>(nLine) * static_cast<size_t>(pBitmap->Width()) + static_cast<size_t>(x)] = pBitmap->At(x, y);
    }
  }
  return static_cast<int>(nLines);
}

// The window is ignored and a new context is made each time, so each GetDC needs its own
// ReleaseDC.
HDC GetDC(HWND) { return CreateCompatibleDC(nullptr); }

int ReleaseDC(HWND, HDC hDC) { return DeleteDC(hDC) ? 1 : 0; }

HGDIOBJ GetStockObject(int i) {
  return i == WHITE_BRUSH || i == BLACK_BRUSH ? ToHandle<HGDIOBJ>(StockBrush()) : nullptr;
}

HFONT CreateFontIndirectA(const LOGFONTA* lplf) {
  if (!lplf) return NoHandle<HFONT>(ERROR_INVALID_PARAMETER);
  return ToHandle<HFONT>(Register(GdiFont::Create(*lplf)));
}

HFONT CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                  DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision,
                  DWORD iQuality, DWORD iPitchAndFamily, LPCSTR pszFaceName) {
  LOGFONTA logFont = {cHeight,
                      cWidth,
                      cEscapement,
                      cOrientation,
                      cWeight,
                      static_cast<BYTE>(bItalic),
                      static_cast<BYTE>(bUnderline),
                      static_cast<BYTE>(bStrikeOut),
                      static_cast<BYTE>(iCharSet),
                      static_cast<BYTE>(iOutPrecision),
                      static_cast<BYTE>(iClipPrecision),
                      static_cast<BYTE>(iQuality),
                      static_cast<BYTE>(iPitchAndFamily),
                      {}};
  // At most 31 bytes are copied into the zero-filled name, so the last byte stays NUL and longer
  // names are cut short.
  if (pszFaceName) std::strncpy(logFont.lfFaceName, pszFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectA(&logFont);
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
  GdiDeviceContext* pContext = Lookup<GdiDeviceContext>(hdc);
  if (!pContext) return nullptr;
  // The bitmap kind is tried first, then the font kind; brushes and contexts are not selectable
  // and give null.
  if (GdiBitmap* pBitmap = Lookup<GdiBitmap>(h)) return ToHandle<HGDIOBJ>(pContext->Select(pBitmap));
  if (GdiFont* pFont = Lookup<GdiFont>(h)) return ToHandle<HGDIOBJ>(pContext->Select(pFont));
  return nullptr;
}

BOOL DeleteObject(HGDIOBJ ho) {
  GdiObject* pObject = Lookup<GdiObject>(ho);
  if (!pObject) return Failed(ERROR_INVALID_HANDLE);
  // Stock objects report success but stay registered and alive.
  if (pObject->IsStock()) return TRUE;
  // Unregistering first means the handle is refused from now on, even while a context keeps a
  // selected object alive.
  Unregister(pObject);
  if (pObject->IsSelected()) {
    pObject->MarkDeleted();
  } else {
    delete pObject;
  }
  return TRUE;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  GdiDeviceContext* pContext = Lookup<GdiDeviceContext>(hdc);
  return pContext ? pContext->SetTextColor(color) : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  GdiDeviceContext* pContext = Lookup<GdiDeviceContext>(hdc);
  return pContext ? pContext->SetBkColor(color) : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode) {
  GdiDeviceContext* pContext = Lookup<GdiDeviceContext>(hdc);
  // Any mode other than TRANSPARENT or OPAQUE is refused with 0, and the context is left
  // unchanged.
  if (!pContext || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return pContext->SetBkMode(mode);
}

UINT SetTextAlign(HDC hdc, UINT align) {
  GdiDeviceContext* pContext = Lookup<GdiDeviceContext>(hdc);
  return pContext ? pContext->SetTextAlign(align) : GDI_ERROR;
}

int SetMapMode(HDC hdc, int iMode) {
  if (!Lookup<GdiDeviceContext>(hdc) || iMode != MM_TEXT) return 0;
  // MM_TEXT is given as the previous mode, since no other mode can have been set.
  return MM_TEXT;
}

BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl) {
  GdiDeviceContext* pContext = Lookup<GdiDeviceContext>(hdc);
  if (!pContext || !psizl || c < 0 || (c > 0 && !lpString)) return Failed(ERROR_INVALID_PARAMETER);
  // Exactly c bytes are copied, including any NULs inside them; c = 0 with a null string measures
  // the empty string.
  return pContext->MeasureText(std::string(lpString ? lpString : "", static_cast<size_t>(c)), *psizl);
}

BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString, UINT c, const INT* lpDx) {
  GdiDeviceContext* pContext = Lookup<GdiDeviceContext>(hdc);
  if (!pContext || lpDx || (c > 0 && !lpString) || c > INT32_MAX) return Failed(ERROR_INVALID_PARAMETER);
  // One rectangle serves both flags, so ETO_CLIPPED | ETO_OPAQUE fills the box and clips to it.
  const RECT* pClip = (options & ETO_CLIPPED) ? lprect : nullptr;
  const RECT* pOpaqueBox = (options & ETO_OPAQUE) ? lprect : nullptr;
  return pContext->DrawText(x, y, std::string(lpString ? lpString : "", c), pClip, pOpaqueBox);
}

int DrawTextA(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format) {
  GdiDeviceContext* pContext = Lookup<GdiDeviceContext>(hdc);
  if (!pContext || !lprc || !lpchText || cchText < -1) return Failed(ERROR_INVALID_PARAMETER);
  const std::string strText = cchText == -1 ? std::string(lpchText) : std::string(lpchText, static_cast<size_t>(cchText));
  // Left-top alignment makes (left, top) the text's top-left corner; the caller's alignment is put
  // back afterwards whether drawing succeeded or not.
  const UINT nAlign = pContext->SetTextAlign(TA_LEFT | TA_TOP);
  SIZE size = {0, 0};
  // Drawing runs only if measuring succeeded, and the measured height is the return value. Format
  // bits other than DT_NOCLIP are ignored.
  const bool bDrawn = pContext->MeasureText(strText, size) &&
                      pContext->DrawText(lprc->left, lprc->top, strText, (format & DT_NOCLIP) ? nullptr : lprc, nullptr);
  pContext->SetTextAlign(nAlign);
  return bDrawn ? size.cy : 0;
}
