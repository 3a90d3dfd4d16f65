// The base of every media manager: resources kept by normalised name with reference counts.  The
// last release hands a resource back to its manager, which destroys it at once or parks it in a
// bounded cache of released resources (the delete list), trimmed harder when memory runs short.
#pragma once

#include <list>
#include <map>

#include "GameProgram/Common/XC_String.h"
#include "Platform/Win32/Windows.h"

class XC_ResourceManager;

class XC_Resource {
public:
  XC_Resource();
  virtual ~XC_Resource() = default;
  XC_Resource(const XC_Resource&) = delete;
  XC_Resource& operator=(const XC_Resource&) = delete;

  virtual const char* GetName();
  // The last release hands the resource to its manager.
  virtual void Release();
  virtual DWORD AddRef();
  virtual DWORD GetRef();

protected:
  friend class XC_ResourceManager;

  XC_ResourceManager* m_pResourceManager;
  XC_String m_ResourceName;
  DWORD m_dwReferenceCount;
  BOOL m_bInDeleteList;
};

class XC_ResourceManager {
public:
  explicit XC_ResourceManager(const char* szManagerName = "XC_ResourceManager");
  // Frees the containers only: the subclass's finishing destroys the resources.
  virtual ~XC_ResourceManager() = default;
  XC_ResourceManager(const XC_ResourceManager&) = delete;
  XC_ResourceManager& operator=(const XC_ResourceManager&) = delete;

  virtual const char* GetName();
  virtual HRESULT SetName(const char* szManagerName);
  // Destroys every resource, reporting those still referenced.
  virtual HRESULT DeleteAllResource();
  // Cached resources included.
  virtual DWORD GetResourceCount();
  // Find or load by name; the result carries one more reference, null when it cannot be had.
  virtual XC_Resource* GetResource(const char* szResourceName);
  // The name as given, not normalised.
  virtual XC_Resource* FindResource(const char* szName);
  virtual void NormalizeResourceName(XC_String& strName);
  // A smaller cache trims the delete list at once.
  virtual void SetCache(DWORD dwCache);
  virtual DWORD GetCache();
  virtual DWORD GetDeleteListCount();
  // The deferred deletes: every parked resource nobody took back is destroyed.
  virtual HRESULT FlushDeleteList();
  // Parks a released resource (or none) and trims the list to the cache.
  virtual void AddDeleteList(XC_Resource* pResourceObj);
  // Makes and loads the resource of an already normalised name.
  virtual HRESULT CreateObjct(const char* szResourceName, XC_Resource** ppResourceObj) = 0;
  virtual HRESULT DeleteResource(XC_Resource* pResourceObj) = 0;
  virtual HRESULT ReleaseResource(XC_Resource* pResourceObj);
  // Takes the resource out of the map and destroys it.
  virtual HRESULT ExecuteDeleteResource(XC_Resource* pResourceObj);

private:
  // Below a tenth of physical memory or 20 MB available, memory is short.
  static bool IsMemoryShort();
  // Takes the oldest entry off the delete list; destroys it unless it was asked for again.
  void DropOldestParked();

  XC_String m_strName;
  DWORD m_dwCache;
  std::list<XC_Resource*> m_DeleteList;
  std::map<XC_String, XC_Resource*> m_ResourceMap;
};
