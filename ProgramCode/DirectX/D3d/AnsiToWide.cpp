/*
 * Converts ANSI text to wide characters with the system ANSI code page. The string and byte forms
 * check their arguments and pass on to the character form, so each path ends in one conversion
 * with a forced terminator.
 */
#include "ProgramCode/DirectX/D3d/AnsiToWide.h"

namespace {

bool ValidArguments(const WCHAR* wstrDestination, const CHAR* strSource, int cchDestChar) {
  return wstrDestination && strSource && cchDestChar >= 1;
}

}  // namespace

HRESULT AnsiToWideChars(WCHAR* wstrDestination, const CHAR* strSource, int cchDestChar) {
  if (!ValidArguments(wstrDestination, strSource, cchDestChar)) return E_INVALIDARG;
  const int nResult = MultiByteToWideChar(CP_ACP, 0, strSource, -1, wstrDestination, cchDestChar);
  wstrDestination[cchDestChar - 1] = 0;
  return nResult == 0 ? E_FAIL : S_OK;
}

HRESULT AnsiToWideString(WCHAR* wstrDestination, const CHAR* strSource, int cchDestChar) {
  if (!ValidArguments(wstrDestination, strSource, cchDestChar)) return E_INVALIDARG;
  return AnsiToWideChars(wstrDestination, strSource, cchDestChar);
}

HRESULT AnsiToWideBytes(WCHAR* wstrDestination, const CHAR* strSource, int cbDestChar) {
  // A negative size would halve into a huge count of characters: refuse it.
  if (cbDestChar < 0) return E_INVALIDARG;
  // Example: 7 bytes give 3 characters; 1 byte gives 0, which the argument check then refuses.
  return AnsiToWideString(wstrDestination, strSource, static_cast<int>(static_cast<UINT>(cbDestChar) / 2));
}
