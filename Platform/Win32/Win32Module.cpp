/*
 * Emulates Windows library loading with an in-process table of named modules and their exported
 * function pointers, guarded by one mutex. LoadLibraryA matches the file name of a path against
 * the table without regard to case, counts a reference and hands back the record's address as the
 * handle. GetProcAddress and FreeLibrary accept only a handle whose count is above zero. Test
 * hooks add, replace or remove records in the same table.
 */
#include "Platform/Win32/Win32Module.h"

#include <strings.h>

#include <list>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/BindFile/BindFileLibrary.h"
#include "Platform/Win32/Win32Error.h"

namespace {

struct ModuleRecord {
  std::string strFileName;
  std::vector<std::pair<std::string, FARPROC>> Exports;
  // A handle works only while this is above zero; each load adds one and each free takes one.
  DWORD dwReferenceCount = 0;
};

template <class Function>
FARPROC AsProc(Function pFunction) {
  return reinterpret_cast<FARPROC>(pFunction);
}

// The records never move, so that a handle (a record's address) stays valid while it is loaded.
std::list<ModuleRecord>& Modules() {
  // Starts with the bind-file library and its two exports; std::list keeps each record's address
  // fixed while others are added or removed.
  static std::list<ModuleRecord> s_Modules{
      {BindFileLibrary::szFileName,
       {{"JD_Get_BindFileNodeManagerObj", AsProc(&BindFileLibrary::GetBindFileNodeManagerObj)},
        {"JD_Del_BindFileNodeManagerObj", AsProc(&BindFileLibrary::DelBindFileNodeManagerObj)}}}};
  return s_Modules;
}

std::mutex g_ModuleMutex;

// The file name of a path, with ".dll" added when it has no extension.
std::string ModuleFileName(const char* szPath) {
  std::string strName = szPath;
  // Any folder is dropped, by either slash: C:\x\Bind becomes Bind, then Bind.dll.
  const size_t nSeparator = strName.find_last_of("\\/");
  if (nSeparator != std::string::npos) strName.erase(0, nSeparator + 1);
  if (strName.find('.') == std::string::npos) strName += ".dll";
  return strName;
}

ModuleRecord* FindByName(const std::string& strFileName) {
  for (ModuleRecord& Record : Modules()) {
    if (strcasecmp(Record.strFileName.c_str(), strFileName.c_str()) == 0) return &Record;
  }
  return nullptr;
}

ModuleRecord* FindLoaded(HMODULE hModule) {
  for (ModuleRecord& Record : Modules()) {
    // A record whose count fell to zero is treated as not loaded, so its old handles fail.
    if (&Record == hModule && Record.dwReferenceCount > 0) return &Record;
  }
  return nullptr;
}

}  // namespace

HMODULE LoadLibraryA(LPCSTR lpLibFileName) {
  if (!lpLibFileName || !*lpLibFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::lock_guard<std::mutex> Lock(g_ModuleMutex);
  ModuleRecord* pRecord = FindByName(ModuleFileName(lpLibFileName));
  if (!pRecord) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  ++pRecord->dwReferenceCount;
  return pRecord;
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
  std::lock_guard<std::mutex> Lock(g_ModuleMutex);
  const ModuleRecord* pRecord = FindLoaded(hModule);
  if (!pRecord) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  for (const auto& Export : pRecord->Exports) {
    // Export names match with case; a null name matches none.
    if (lpProcName && Export.first == lpProcName) return Export.second;
  }
  SetLastError(ERROR_PROC_NOT_FOUND);
  return nullptr;
}

BOOL FreeLibrary(HMODULE hLibModule) {
  std::lock_guard<std::mutex> Lock(g_ModuleMutex);
  ModuleRecord* pRecord = FindLoaded(hLibModule);
  if (!pRecord) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  --pRecord->dwReferenceCount;
  return TRUE;
}

void Win32ModuleTestHooks::RegisterModule(const char* szFileName, const Win32ModuleExport* pExports, DWORD dwCount) {
  std::lock_guard<std::mutex> Lock(g_ModuleMutex);
  const std::string strFileName = ModuleFileName(szFileName);
  ModuleRecord* pRecord = FindByName(strFileName);
  // A new name gets a new record with a zero count; an existing one keeps its count and address,
  // so its handles keep working.
  if (!pRecord) pRecord = &Modules().emplace_back();
  pRecord->strFileName = strFileName;
  pRecord->Exports.clear();
  for (DWORD i = 0; i < dwCount; ++i) pRecord->Exports.emplace_back(pExports[i].szName, pExports[i].pProc);
}

void Win32ModuleTestHooks::UnregisterModule(const char* szFileName) {
  std::lock_guard<std::mutex> Lock(g_ModuleMutex);
  const std::string strFileName = ModuleFileName(szFileName);
  Modules().remove_if([&](const ModuleRecord& Record) {
    return strcasecmp(Record.strFileName.c_str(), strFileName.c_str()) == 0;
  });
}
