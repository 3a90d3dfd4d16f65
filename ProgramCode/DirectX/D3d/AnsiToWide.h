// Conversion of the program's ANSI text (code page 950) to 16-bit wide characters.
#pragma once

#include "Platform/Win32/Windows.h"

// E_INVALIDARG for a null pointer or a size below 1; E_FAIL when nothing converted.  The last
// character of the buffer is always 0, so a short buffer still holds a terminated text.
HRESULT AnsiToWideChars(WCHAR* wstrDestination, const CHAR* strSource, int cchDestChar);
HRESULT AnsiToWideString(WCHAR* wstrDestination, const CHAR* strSource, int cchDestChar);
// The size in bytes: half of it in characters.
HRESULT AnsiToWideBytes(WCHAR* wstrDestination, const CHAR* strSource, int cbDestChar);
