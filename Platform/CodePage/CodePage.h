// Windows' code-page calls for the program's one ANSI code page, 950 (Big5).
#pragma once

#include "Platform/Win32/Win32Types.h"

#define CP_ACP 0
#define CP_UTF8 65001
#define MB_PRECOMPOSED 0x00000001

// Whether a byte starts a double-byte character of code page 950 (0x81 to 0xFE); code page 0 is
// taken as 950, and every other code page has none.
BOOL IsDBCSLeadByteEx(UINT CodePage, BYTE TestChar);
BOOL IsDBCSLeadByte(BYTE TestChar);

// Code pages 0 (taken as 950), 950 and 65001.  cbMultiByte -1 converts up to and including the NUL.
// With cchWideChar 0 the needed length is returned; a short buffer gives 0 and
// ERROR_INSUFFICIENT_BUFFER.
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar);
int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar, BOOL* lpUsedDefaultChar);
