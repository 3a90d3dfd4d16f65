/*
 * Each thread keeps its own last-error value, which the layer's other calls set and GetLastError
 * reads back. FormatMessageA turns a fixed set of error codes into Windows-worded texts, and can
 * hand a copy back in memory from LocalAlloc that the caller releases with LocalFree; both sit on
 * the C heap. Debugger output and message boxes convert their Big5 text to UTF-8. Debugger output
 * reaches stderr only when an environment flag is on. A message box always writes to stderr, and
 * also shows through SDL when a display seems present.
 */
#include "Platform/Win32/Win32Error.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Platform/CodePage/Big5Text.h"

namespace {

// thread_local, so a call on one thread cannot overwrite the value another thread is about to
// read; each thread starts at ERROR_SUCCESS.
thread_local DWORD t_dwLastError = ERROR_SUCCESS;

// The system texts of the errors the layer reports, as Windows words them.
const char* SystemErrorText(DWORD dwError) {
  // Each text ends in "\r\n" as Windows' system messages do; a code with no case here gives null,
  // which FormatMessageA turns into a failure.
  switch (dwError) {
    case ERROR_SUCCESS: return "The operation completed successfully.\r\n";
    case ERROR_FILE_NOT_FOUND: return "The system cannot find the file specified.\r\n";
    case ERROR_PATH_NOT_FOUND: return "The system cannot find the path specified.\r\n";
    case ERROR_TOO_MANY_OPEN_FILES: return "The system cannot open the file.\r\n";
    case ERROR_ACCESS_DENIED: return "Access is denied.\r\n";
    case ERROR_INVALID_HANDLE: return "The handle is invalid.\r\n";
    case ERROR_NOT_ENOUGH_MEMORY: return "Not enough storage is available to process this command.\r\n";
    case ERROR_NO_MORE_FILES: return "There are no more files.\r\n";
    case ERROR_WRITE_FAULT: return "The system cannot write to the specified device.\r\n";
    case ERROR_READ_FAULT: return "The system cannot read from the specified device.\r\n";
    case ERROR_SHARING_VIOLATION:
      return "The process cannot access the file because it is being used by another process.\r\n";
    case ERROR_HANDLE_EOF: return "Reached the end of the file.\r\n";
    case ERROR_FILE_EXISTS: return "The file exists.\r\n";
    case ERROR_INVALID_PARAMETER: return "The parameter is incorrect.\r\n";
    case ERROR_DISK_FULL: return "There is not enough space on the disk.\r\n";
    case ERROR_INSUFFICIENT_BUFFER: return "The data area passed to a system call is too small.\r\n";
    case ERROR_MOD_NOT_FOUND: return "The specified module could not be found.\r\n";
    case ERROR_PROC_NOT_FOUND: return "The specified procedure could not be found.\r\n";
    case ERROR_DIR_NOT_EMPTY: return "The directory is not empty.\r\n";
    case ERROR_ALREADY_EXISTS: return "Cannot create a file when that file already exists.\r\n";
    case ERROR_FILENAME_EXCED_RANGE: return "The filename or extension is too long.\r\n";
    case ERROR_MORE_DATA: return "More data is available.\r\n";
    case ERROR_NO_MORE_ITEMS: return "No more data is available.\r\n";
    case ERROR_BADKEY: return "The configuration registry key is invalid.\r\n";
    default: return nullptr;
  }
}

// Any non-empty value other than "0" turns the flag on, so "1", "yes" and even "false" all count;
// unset, "" and "0" leave it off.
bool EnvironmentFlag(const char* szName) {
  const char* szValue = getenv(szName);
  return szValue && *szValue && std::strcmp(szValue, "0") != 0;
}

// A person can answer a box only where there is a real display.
bool HasDisplay() {
  // The offscreen and dummy SDL drivers have no screen to show a box on; otherwise a non-empty X11
  // DISPLAY or WAYLAND_DISPLAY is taken as a display.
  const char* szDriver = getenv("SDL_VIDEODRIVER");
  if (szDriver && (std::strcmp(szDriver, "offscreen") == 0 || std::strcmp(szDriver, "dummy") == 0)) return false;
  const char* szX = getenv("DISPLAY");
  const char* szWayland = getenv("WAYLAND_DISPLAY");
  return (szX && *szX) || (szWayland && *szWayland);
}

}  // namespace

DWORD GetLastError() { return t_dwLastError; }

void SetLastError(DWORD dwError) { t_dwLastError = dwError; }

// The source, language and arguments are ignored, so no insert is ever expanded; on success the
// result is the text's length without its terminator.
DWORD FormatMessageA(DWORD dwFlags, LPCVOID, DWORD dwMessageId, DWORD, LPSTR lpBuffer, DWORD nSize, void*) {
  if (!(dwFlags & FORMAT_MESSAGE_FROM_SYSTEM) || !lpBuffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const char* szText = SystemErrorText(dwMessageId);
  if (!szText) {
    // A code that has no text fails with ERROR_MOD_NOT_FOUND.
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  const size_t nLength = std::strlen(szText);
  // With ALLOCATE_BUFFER, lpBuffer really points at a char* that receives the copy, and nSize
  // plays no part; the caller releases the copy with LocalFree, which frees what LocalAlloc's
  // malloc gave.
  if (dwFlags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
    char* pCopy = static_cast<char*>(LocalAlloc(LMEM_FIXED, nLength + 1));
    if (!pCopy) return 0;
    std::memcpy(pCopy, szText, nLength + 1);
    *reinterpret_cast<char**>(lpBuffer) = pCopy;
    return static_cast<DWORD>(nLength);
  }
  // nSize must hold the text and its terminator: "Access is denied.\r\n" has 19 characters, so
  // nSize 20 succeeds and returns 19 while nSize 19 fails.
  if (nSize <= nLength) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(lpBuffer, szText, nLength + 1);
  return static_cast<DWORD>(nLength);
}

HLOCAL LocalAlloc(UINT uFlags, SIZE_T uBytes) {
  // A request for zero bytes becomes one byte, so a success gives a real block even where
  // malloc(0) may give null; flags other than LMEM_ZEROINIT are ignored.
  return (uFlags & LMEM_ZEROINIT) ? calloc(1, uBytes ? uBytes : 1) : malloc(uBytes ? uBytes : 1);
}

HLOCAL LocalFree(HLOCAL hMem) {
  // Returns null every time, which Windows callers read as success.
  free(hMem);
  return nullptr;
}

// A debugger counts as present exactly when GAME_DEBUG_OUTPUT passes EnvironmentFlag;
// OutputDebugStringA asks this before printing.
BOOL IsDebuggerPresent() { return EnvironmentFlag("GAME_DEBUG_OUTPUT") ? TRUE : FALSE; }

void OutputDebugStringA(LPCSTR lpOutputString) {
  if (!lpOutputString || !IsDebuggerPresent()) return;
  // The text arrives Big5-encoded and becomes UTF-8 for the terminal; the flush puts it out at
  // once, in order with other stderr writes.
  const std::string strText = Big5Text::ToUtf8(lpOutputString);
  fwrite(strText.data(), 1, strText.size(), stderr);
  fflush(stderr);
}

// The buttons and icon in uType are ignored and IDOK comes back for every style, so a caller that
// tests for IDYES or IDCANCEL never sees them.
int MessageBoxA(HWND, LPCSTR lpText, LPCSTR lpCaption, UINT) {
  const std::string strText = Big5Text::ToUtf8(lpText ? lpText : "");
  const std::string strCaption = Big5Text::ToUtf8(lpCaption ? lpCaption : "");
  // Standard error always has the text: a box on a display nobody watches is easily missed.
  fprintf(stderr, "[%s] %s\n", strCaption.c_str(), strText.c_str());
  fflush(stderr);
  // No parent window is given, and the result of the SDL call is not checked.
  if (HasDisplay()) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, strCaption.c_str(), strText.c_str(), nullptr);
  return IDOK;
}
