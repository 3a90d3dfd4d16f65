/*
 * Implements the registry calls on a RegistryStore that each call loads whole from its file under
 * one mutex and, after a change, saves whole again. Key handles are heap objects holding a key
 * path and the access asked for at open; HKEY_CURRENT_USER stands for the root, the empty path,
 * with full access. Value calls check the handle's access, then look up key and value in the
 * freshly loaded store.
 */
#include "Platform/Win32/Win32Registry.h"

#include <cstring>
#include <mutex>
#include <string>

#include "Platform/Win32/HandleObject.h"
#include "Platform/Win32/RegistryStore.h"

namespace {

// Windows' limit on the length of a value name.
constexpr size_t kMaxValueNameLength = 16383;

// Holds the backslash-joined path from the root and the access asked for at open; RegCloseKey
// deletes it.
class RegistryKeyHandle : public HandleObject {
public:
  RegistryKeyHandle(const std::string& strPath, REGSAM samAccess) : m_strPath(strPath), m_samAccess(samAccess) {}
  const std::string& Path() const { return m_strPath; }
  REGSAM Access() const { return m_samAccess; }

private:
  std::string m_strPath;
  REGSAM m_samAccess;
};

struct KeyRef {
  std::string strPath;
  REGSAM samAccess;
};

// The file is read and written whole by every call, so calls of several threads take turns.
std::mutex g_RegistryMutex;

// HKEY_CURRENT_USER needs no handle object: it maps to the empty root path with KEY_ALL_ACCESS;
// anything else must be a live RegistryKeyHandle.
bool ResolveKey(HKEY hKey, KeyRef* pRef) {
  if (hKey == HKEY_CURRENT_USER) {
    *pRef = KeyRef{std::string(), KEY_ALL_ACCESS};
    return true;
  }
  const RegistryKeyHandle* pHandle = HandleObject::FromHandle<RegistryKeyHandle>(hKey);
  if (!pHandle) return false;
  *pRef = KeyRef{pHandle->Path(), pHandle->Access()};
  return true;
}

// The key of a value call, when its handle was opened with the access the call needs.
LONG ResolveKeyFor(HKEY hKey, REGSAM samNeeded, KeyRef* pRef) {
  if (!ResolveKey(hKey, pRef)) return ERROR_INVALID_HANDLE;
  // Any shared bit passes: a handle opened with KEY_READ (0x20019) has KEY_QUERY_VALUE (0x0001)
  // but not KEY_SET_VALUE (0x0002).
  return (pRef->samAccess & samNeeded) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

std::string JoinPath(const std::string& strBase, const char* szSubKey) {
  // A null or empty subkey names the base itself; joining B to the root gives B, to A gives A\B.
  if (!szSubKey || !*szSubKey) return strBase;
  return strBase.empty() ? std::string(szSubKey) : strBase + "\\" + szSubKey;
}

// Finds the key and value of a call whose handle must have samNeeded; gives the Windows error when
// the access, the key or the value is missing.  The caller holds the lock.
LONG FindValue(HKEY hKey, REGSAM samNeeded, const char* szName, RegistryStore* pStore, KeyRef* pKey,
               RegistryStore::Value** ppValue) {
  const LONG lKey = ResolveKeyFor(hKey, samNeeded, pKey);
  if (lKey != ERROR_SUCCESS) return lKey;
  const LONG lLoad = pStore->Load(RegistryStore::FilePath());
  if (lLoad != ERROR_SUCCESS) return lLoad;
  RegistryStore::Key* pStored = pStore->FindKey(pKey->strPath);
  *ppValue = pStored ? RegistryStore::FindValue(*pStored, szName ? szName : "") : nullptr;
  return *ppValue ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

}  // namespace

LONG RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR, DWORD, REGSAM samDesired,
                     LPSECURITY_ATTRIBUTES, PHKEY phkResult, LPDWORD lpdwDisposition) {
  if (phkResult) *phkResult = nullptr;
  if (Reserved != 0 || !phkResult || !lpSubKey) return ERROR_INVALID_PARAMETER;
  KeyRef parent;
  if (!ResolveKey(hKey, &parent)) return ERROR_INVALID_HANDLE;
  if (!RegistryStore::IsValidPath(lpSubKey)) return ERROR_INVALID_PARAMETER;
  // An empty subkey only opens the parent, so it needs no KEY_CREATE_SUB_KEY.
  if (*lpSubKey && !(parent.samAccess & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;

  std::lock_guard<std::mutex> lock(g_RegistryMutex);
  RegistryStore store;
  const std::string strFile = RegistryStore::FilePath();
  const LONG lLoad = store.Load(strFile);
  if (lLoad != ERROR_SUCCESS) return lLoad;
  bool bCreated = false;
  // The handle takes the path as the store holds it, and the file is rewritten only when bCreated
  // shows a key was made.
  const std::string strPath = store.EnsureKey(JoinPath(parent.strPath, lpSubKey), &bCreated).strPath;
  if (bCreated) {
    const LONG lSave = store.Save(strFile);
    if (lSave != ERROR_SUCCESS) return lSave;
  }
  *phkResult = static_cast<HKEY>(HandleObject::ToHandle(new RegistryKeyHandle(strPath, samDesired)));
  if (lpdwDisposition) *lpdwDisposition = bCreated ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  return ERROR_SUCCESS;
}

LONG RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD, REGSAM samDesired, PHKEY phkResult) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  KeyRef parent;
  if (!ResolveKey(hKey, &parent)) return ERROR_INVALID_HANDLE;
  if (lpSubKey && !RegistryStore::IsValidPath(lpSubKey)) return ERROR_INVALID_PARAMETER;

  std::lock_guard<std::mutex> lock(g_RegistryMutex);
  RegistryStore store;
  const LONG lLoad = store.Load(RegistryStore::FilePath());
  if (lLoad != ERROR_SUCCESS) return lLoad;
  const std::string strPath = JoinPath(parent.strPath, lpSubKey);
  const RegistryStore::Key* pKey = store.FindKey(strPath);
  // The root path needs no stored key, so opening HKEY_CURRENT_USER with no subkey succeeds even
  // on an empty file.
  if (!pKey && !strPath.empty()) return ERROR_FILE_NOT_FOUND;
  *phkResult = static_cast<HKEY>(HandleObject::ToHandle(new RegistryKeyHandle(strPath, samDesired)));
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY hKey) {
  if (hKey == HKEY_CURRENT_USER) return ERROR_SUCCESS;
  RegistryKeyHandle* pHandle = HandleObject::FromHandle<RegistryKeyHandle>(hKey);
  if (!pHandle) return ERROR_INVALID_HANDLE;
  delete pHandle;
  return ERROR_SUCCESS;
}

LONG RegFlushKey(HKEY hKey) {
  // Every change is already on disk when its call returns.
  KeyRef key;
  return ResolveKey(hKey, &key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                      LPDWORD lpcbData) {
  if (lpReserved || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> lock(g_RegistryMutex);
  RegistryStore store;
  KeyRef key;
  RegistryStore::Value* pValue = nullptr;
  const LONG lFind = FindValue(hKey, KEY_QUERY_VALUE, lpValueName, &store, &key, &pValue);
  if (lFind != ERROR_SUCCESS) return lFind;
  const DWORD dwSize = static_cast<DWORD>(pValue->data.size());
  if (lpType) *lpType = pValue->dwType;
  // Without a size pointer only the type is returned; with a size but no buffer, only the size.
  if (!lpcbData) return ERROR_SUCCESS;
  const DWORD dwRoom = *lpcbData;
  *lpcbData = dwSize;
  if (!lpData) return ERROR_SUCCESS;
  // *lpcbData already holds the needed size here, so a 4-byte buffer for a 10-byte value returns
  // ERROR_MORE_DATA with *lpcbData = 10 and nothing copied.
  if (dwRoom < dwSize) return ERROR_MORE_DATA;
  std::memcpy(lpData, pValue->data.data(), dwSize);
  return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                    DWORD cbData) {
  if (Reserved != 0 || (!lpData && cbData > 0)) return ERROR_INVALID_PARAMETER;
  const char* szName = lpValueName ? lpValueName : "";
  if (std::strlen(szName) > kMaxValueNameLength) return ERROR_INVALID_PARAMETER;
  KeyRef key;
  const LONG lKey = ResolveKeyFor(hKey, KEY_SET_VALUE, &key);
  if (lKey != ERROR_SUCCESS) return lKey;

  std::lock_guard<std::mutex> lock(g_RegistryMutex);
  RegistryStore store;
  const std::string strFile = RegistryStore::FilePath();
  const LONG lLoad = store.Load(strFile);
  if (lLoad != ERROR_SUCCESS) return lLoad;
  // EnsureKey, unlike FindKey, gives a key even when the handle's path is absent from the file, so
  // the value has somewhere to go.
  RegistryStore::Key& stored = store.EnsureKey(key.strPath, nullptr);
  // Bytes are kept as given, zero bytes included; cbData of 0 stores an empty value.
  const std::string data = lpData ? std::string(reinterpret_cast<const char*>(lpData), cbData) : std::string();
  if (RegistryStore::Value* pOld = RegistryStore::FindValue(stored, szName)) {
    pOld->dwType = dwType;
    pOld->data = data;
  } else {
    stored.values.push_back(RegistryStore::Value{szName, dwType, data});
  }
  return store.Save(strFile);
}

LONG RegDeleteValueA(HKEY hKey, LPCSTR lpValueName) {
  std::lock_guard<std::mutex> lock(g_RegistryMutex);
  RegistryStore store;
  KeyRef key;
  RegistryStore::Value* pValue = nullptr;
  const LONG lFind = FindValue(hKey, KEY_SET_VALUE, lpValueName, &store, &key, &pValue);
  if (lFind != ERROR_SUCCESS) return lFind;
  RegistryStore::Key* pKey = store.FindKey(key.strPath);
  // pValue points into pKey->values, so its offset from data() is the index to erase.
  pKey->values.erase(pKey->values.begin() + (pValue - pKey->values.data()));
  return store.Save(RegistryStore::FilePath());
}
