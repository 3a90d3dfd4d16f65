// Module loading: LoadLibraryA, GetProcAddress, FreeLibrary.  No outside module is ever loaded:
// the layer keeps a table of in-process modules that stand in for the libraries the system loads
// at run time (the bind-file library), found by file name whatever folder the path names.
#pragma once

#include "Platform/Win32/Win32Types.h"

// Any function pointer; the caller casts it to the export's own type.  (Windows declares it as
// returning INT_PTR; no return type is the one the compiler takes as matching every function.)
typedef void (*FARPROC)();

// Null with ERROR_MOD_NOT_FOUND for a module the layer does not have.  A name without an extension
// gets ".dll"; names match without regard to case.  Each load counts one reference.
HMODULE LoadLibraryA(LPCSTR lpLibFileName);
// Null with ERROR_INVALID_HANDLE for a handle that is not loaded, ERROR_PROC_NOT_FOUND for a name
// the module does not export.
FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
// Drops one reference; the handle stops working when the last one goes.
BOOL FreeLibrary(HMODULE hLibModule);

struct Win32ModuleExport {
  const char* szName;
  FARPROC pProc;
};

// Tests make modules of their own loadable, to stand in for a library that works.
class Win32ModuleTestHooks {
public:
  // Replaces any module of that file name; the exports are copied.
  static void RegisterModule(const char* szFileName, const Win32ModuleExport* pExports, DWORD dwCount);
  // Removes a module registered by a test; its handles stop working.
  static void UnregisterModule(const char* szFileName);
};
