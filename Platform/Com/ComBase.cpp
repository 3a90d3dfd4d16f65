/*
 * Per-thread initialisation counts and one process-wide class table behind CoCreateInstance: parts
 * register a factory, and creation checks the thread's count and its arguments before calling the
 * first factory found for the class.
 */
#include "Platform/Com/ComBase.h"

#include <mutex>
#include <utility>
#include <vector>

namespace {

thread_local int t_nInitCount = 0;

struct ClassTable {
  std::mutex mutex;
  std::vector<std::pair<CLSID, ComClassFactory>> classes;
};

// Built on first use, so registration from other static initialisers is safe.
ClassTable& Classes() {
  static ClassTable table;
  return table;
}

ComClassFactory FindClass(REFCLSID rclsid) {
  ClassTable& table = Classes();
  std::lock_guard<std::mutex> lock(table.mutex);
  for (const auto& entry : table.classes) {
    // A duplicate registration never wins: the first entry for a class is returned.
    if (entry.first == rclsid) return entry.second;
  }
  return nullptr;
}

}  // namespace

// Each call counts: after two CoInitialize calls and one CoUninitialize the thread is still
// initialised.
HRESULT CoInitialize(LPVOID) { return t_nInitCount++ == 0 ? S_OK : S_FALSE; }

void CoUninitialize() {
  if (t_nInitCount > 0) --t_nInitCount;
}

HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (t_nInitCount == 0) return CO_E_NOTINITIALIZED;
  if (pUnkOuter) return CLASS_E_NOAGGREGATION;
  // CLSCTX_ALL passes, as it holds both in-process bits.
  if ((dwClsContext & CLSCTX_INPROC) == 0) return REGDB_E_CLASSNOTREG;
  const ComClassFactory pFactory = FindClass(rclsid);
  if (!pFactory) return REGDB_E_CLASSNOTREG;
  return pFactory(riid, ppv);
}

bool ComRegisterClass(REFCLSID rclsid, ComClassFactory pFactory) {
  ClassTable& table = Classes();
  std::lock_guard<std::mutex> lock(table.mutex);
  table.classes.emplace_back(rclsid, pFactory);
  return true;
}
