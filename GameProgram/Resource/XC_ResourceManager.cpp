/*
 * Shares named resources by reference count. GetResource normalises the name and adds a reference
 * to a mapped resource, or has the subclass create one through CreateObjct and maps it. When
 * XC_Resource::Release takes a count to zero, it hands the resource to ReleaseResource. With a
 * cache size of zero the resource is deleted at once. Otherwise it is parked in m_DeleteList, and
 * the oldest are deleted once more than the cache size wait, or ten at a time while memory is
 * short. A parked resource looked up again is revived, so a later trim only unparks it.
 */
#include "GameProgram/Resource/XC_ResourceManager.h"

#include <cstring>
#include <utility>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "Platform/Win32/Win32Memory.h"

namespace {

// 0x1400000 bytes is 20 MiB.
constexpr SIZE_T XD_LowMemoryBytes = 0x1400000;
// While memory is short each trim gives back this many parked resources.
constexpr size_t XD_ShortMemoryRelease = 10;

}  // namespace

XC_Resource::XC_Resource() : m_pResourceManager(nullptr), m_dwReferenceCount(0), m_bInDeleteList(FALSE) {}

const char* XC_Resource::GetName() { return m_ResourceName.c_str(); }

void XC_Resource::Release() {
  // A release with no reference left is reported and ignored, so the count never wraps below zero.
  if (m_dwReferenceCount == 0) {
    XC_REPORT(Com_FormatString("( %s ) failed \r\n%s", "m_dwReferenceCount > 0",
                               Com_FormatString("XC_Resource::Release() m_ResourceName = %s", m_ResourceName.c_str())));
    return;
  }
  // Only the last release reaches the manager.
  if (--m_dwReferenceCount > 0) return;
  if (!XC_ASSERT(m_pResourceManager)) return;
  m_pResourceManager->ReleaseResource(this);
}

DWORD XC_Resource::AddRef() { return ++m_dwReferenceCount; }

DWORD XC_Resource::GetRef() { return m_dwReferenceCount; }

XC_ResourceManager::XC_ResourceManager(const char* szManagerName) : m_strName(szManagerName), m_dwCache(0) {}

const char* XC_ResourceManager::GetName() { return m_strName.c_str(); }

HRESULT XC_ResourceManager::SetName(const char* szManagerName) {
  if (!XC_ASSERT(szManagerName && strlen(szManagerName) > 0)) return E_FAIL;
  m_strName = szManagerName;
  return S_OK;
}

HRESULT XC_ResourceManager::DeleteAllResource() {
  // Taken out first, so that a resource whose destruction releases another of this manager finds
  // no half-emptied map.
  std::map<XC_String, XC_Resource*> ResourceMap;
  ResourceMap.swap(m_ResourceMap);
  m_DeleteList.clear();
  for (auto& Entry : ResourceMap) {
    XC_Resource* pResourceObj = Entry.second;
    // A resource still referenced is reported but deleted anyway.
    if (pResourceObj->GetRef() != 0) {
      XC_REPORT(Com_FormatString("( %s ) failed \r\n%s", "pResourceObj->GetRef() == 0",
                                 Com_FormatString("%s 資源 %s 未釋放 , ref = %d", m_strName.c_str(),
                                                  Entry.first.c_str(), static_cast<int>(pResourceObj->GetRef()))));
    }
    XC_FAILED_REPORT(DeleteResource( pResourceObj ));
  }
  // Clears anything parked by releases made while the loop ran.
  m_DeleteList.clear();
  return S_OK;
}

DWORD XC_ResourceManager::GetResourceCount() { return static_cast<DWORD>(m_ResourceMap.size()); }

XC_Resource* XC_ResourceManager::GetResource(const char* szResourceName) {
  if (!szResourceName) {
    XC_REPORT(Com_FormatString("( %s ) failed \r\n%s", "szResourceName", "szResourceName == NULL"));
    return nullptr;
  }
  XC_String strName(szResourceName);
  NormalizeResourceName(strName);
  // FindResource has already added the caller's reference.
  if (XC_Resource* pFound = FindResource(strName.c_str())) return pFound;

  XC_Resource* pResourceObj = nullptr;
  const HRESULT hr = CreateObjct(strName.c_str(), &pResourceObj);
  if (FAILED(hr) || !pResourceObj) {
    XC_REPORT(Com_FormatString("( %s ) failed , hr = %x \r\n%s ", "hr", static_cast<unsigned int>(hr),
                               Com_FormatString("LoadResource Error , %s", szResourceName)));
    return nullptr;
  }
  // Stored under the normalised name, the same one ExecuteDeleteResource later looks up to remove
  // it.
  m_ResourceMap[strName] = pResourceObj;
  pResourceObj->m_ResourceName = strName;
  pResourceObj->m_pResourceManager = this;
  // A new resource starts with the caller's single reference.
  pResourceObj->AddRef();
  return pResourceObj;
}

XC_Resource* XC_ResourceManager::FindResource(const char* szName) {
  if (!szName) return nullptr;
  const auto Found = m_ResourceMap.find(szName);
  if (Found == m_ResourceMap.end()) return nullptr;
  Found->second->AddRef();
  return Found->second;
}

void XC_ResourceManager::NormalizeResourceName(XC_String& strName) { strName.NormalizePath(); }

void XC_ResourceManager::SetCache(DWORD dwCache) {
  m_dwCache = dwCache;
  // Passing null parks nothing and only trims the list to the new size at once.
  AddDeleteList(nullptr);
}

DWORD XC_ResourceManager::GetCache() { return m_dwCache; }

DWORD XC_ResourceManager::GetDeleteListCount() { return static_cast<DWORD>(m_DeleteList.size()); }

// Drops every parked resource; revived ones are only unparked, not deleted.
HRESULT XC_ResourceManager::FlushDeleteList() {
  while (!m_DeleteList.empty()) DropOldestParked();
  return S_OK;
}

bool XC_ResourceManager::IsMemoryShort() {
  MEMORYSTATUS Status;
  Status.dwLength = sizeof(Status);
  GlobalMemoryStatus(&Status);
  // Short when free physical memory is under a tenth of the total or under 20 MiB. With 512 MiB
  // total and 40 MiB free it is short, since 40 is below 51.2.
  return Status.dwAvailPhys < Status.dwTotalPhys / 10 || Status.dwAvailPhys < XD_LowMemoryBytes;
}

void XC_ResourceManager::AddDeleteList(XC_Resource* pResourceObj) {
  // The flag keeps a resource from being parked twice.
  if (pResourceObj && !pResourceObj->m_bInDeleteList) {
    m_DeleteList.push_back(pResourceObj);
    pResourceObj->m_bInDeleteList = TRUE;
  }
  size_t nKeep = m_dwCache;
  if (IsMemoryShort()) {
    // Under short memory, ten go regardless of the cache size: with 25 parked this keeps 15, and
    // with six parked all go.
    nKeep = m_DeleteList.size() > XD_ShortMemoryRelease ? m_DeleteList.size() - XD_ShortMemoryRelease : 0;
  }
  while (m_DeleteList.size() > nKeep) DropOldestParked();
}

// Takes the front entry, the one released longest ago, so the least recently released resources go
// first.
void XC_ResourceManager::DropOldestParked() {
  XC_Resource* pTempResourceObj = m_DeleteList.front();
  m_DeleteList.pop_front();
  pTempResourceObj->m_bInDeleteList = FALSE;
  // A resource referenced again after parking stays mapped and is only unparked.
  if (pTempResourceObj->m_dwReferenceCount > 0) return;
  XC_FAILED_REPORT(ExecuteDeleteResource( pTempResourceObj ));
}

HRESULT XC_ResourceManager::ReleaseResource(XC_Resource* pResourceObj) {
  if (!XC_ASSERT(pResourceObj)) return E_FAIL;
  if (!XC_ASSERT(pResourceObj->m_dwReferenceCount == 0)) return E_FAIL;
  // Without a cache, nothing is parked.
  if (m_dwCache == 0) {
    if (FAILED(ExecuteDeleteResource(pResourceObj))) {
      XC_REPORT(nullptr);
      return E_FAIL;
    }
    return S_OK;
  }
  AddDeleteList(pResourceObj);
  return S_OK;
}

HRESULT XC_ResourceManager::ExecuteDeleteResource(XC_Resource* pResourceObj) {
  const auto Found = m_ResourceMap.find(pResourceObj->m_ResourceName);
  // The name must still map to this very object, otherwise nothing is deleted.
  if (Found == m_ResourceMap.end() || Found->second != pResourceObj) {
    XC_REPORT(Com_FormatString("%s::_DeleteObjct()", m_strName.c_str()));
    return E_FAIL;
  }
  m_ResourceMap.erase(Found);
  // Never leave a pointer to a destroyed resource in the delete list.
  if (pResourceObj->m_bInDeleteList) {
    m_DeleteList.remove(pResourceObj);
    pResourceObj->m_bInDeleteList = FALSE;
  }
  XC_FAILED_REPORT(DeleteResource( pResourceObj ));
  return S_OK;
}
