/*
 * Owns a list of rendering objects and repeats collection-wide settings onto each one.
 * LoadRenderingObjects builds one object per child node through the type factory, hangs it under
 * an earlier object named as its link target, then adds it. AddRenderingObject makes objects
 * without a parent children of the collection and passes on the environment and shown flag. The
 * Del methods and ClearAll delete objects; the Removel methods only drop them from the list. Copy
 * clones each object and relinks the clones so they mirror the source tree.
 */
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"

#include <cstring>
#include <new>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/RenderingObject/XC_RenderObjAnalyzer.h"

XC_RenderObjManager::XC_RenderObjManager() : m_pEnvironmentOfRender(nullptr), m_bShow(TRUE) {
  // A collection grows and shrinks with the node it hangs under.
  SetInheritScale(TRUE);
}

XC_RenderObjManager::~XC_RenderObjManager() { ClearAll(); }

void XC_RenderObjManager::SetEnvironmentOfRender(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  if (!XC_ASSERT(pEnvironmentOfRender)) return;
  m_pEnvironmentOfRender = pEnvironmentOfRender;
  // Objects already held get the new environment here; objects added later get it in
  // AddRenderingObject.
  for (DWORD i = 0; i < m_PAL_RenderingObject.Count(); ++i) {
    m_PAL_RenderingObject.GetPtr(i)->SetEnvironmentOfRender(pEnvironmentOfRender);
  }
}

XC_EnvironmentOfRender* XC_RenderObjManager::GetEnvironmentOfRender() { return m_pEnvironmentOfRender; }

XC_RenderObjManager* XC_RenderObjManager::Clone() {
  // With nothrow, a failed allocation gives null rather than an exception.
  XC_RenderObjManager* pNewObj = new (std::nothrow) XC_RenderObjManager;
  if (!XC_ASSERT(pNewObj)) return nullptr;
  if (FAILED(pNewObj->Copy(this))) {
    delete pNewObj;
    return nullptr;
  }
  return pNewObj;
}

HRESULT XC_RenderObjManager::Copy(XC_RenderObjManager* pSource) {
  if (!XC_ASSERT(pSource)) return E_FAIL;
  // A copy of itself is itself: clearing first would lose everything.
  if (pSource == this) return S_OK;
  // The old objects are deleted before the source's are cloned.
  ClearAll();
  m_pEnvironmentOfRender = pSource->m_pEnvironmentOfRender;
  m_bShow = pSource->m_bShow;
  for (DWORD i = 0; i < pSource->GetRenderingObjectCount(); ++i) {
    // A parent's copy can be found only if it was cloned earlier. This holds for loaded objects
    // because a link target must come before the object that links to it.
    XC_RenderingObject* pNewRenderObj = pSource->GetRenderingObject(i)->Clone();
    if (!XC_ASSERT(pNewRenderObj)) continue;
    LinkCopy(pNewRenderObj, pSource);
    // Added straight to the list, not through AddRenderingObject, so the copies are not handed the
    // environment or the shown flag here.
    m_PAL_RenderingObject.Add(pNewRenderObj);
  }
  CopyRenderNode(pSource);
  return S_OK;
}

void XC_RenderObjManager::LinkCopy(XC_RenderingObject* pCopy, XC_RenderObjManager* pSource) {
  XC_RenderNode* pParent = pCopy->GetParent();
  // Objects that hung directly under the source collection now hang under this one.
  if (pParent == pSource) {
    pCopy->SetParent(this);
  } else if (auto* pParentObj = dynamic_cast<XC_RenderingObject*>(pParent)) {
    // The parent's copy is found by name, so it is the first copy with that name. When none is
    // found, the copy's parent is left as it is.
    if (XC_RenderingObject* pParentCopy = FindRenderingObject(pParentObj->GetName())) pCopy->SetParent(pParentCopy);
  }
}

HRESULT XC_RenderObjManager::ClearAll() {
  for (DWORD i = 0; i < m_PAL_RenderingObject.Count(); ++i) {
    XC_RenderingObject* pRenderingObject = m_PAL_RenderingObject.GetPtr(i);
    if (XC_ASSERT(pRenderingObject)) delete pRenderingObject;
  }
  // The list is emptied after the loop, so it never ends up holding deleted pointers.
  return RemoveAllRenderingObject();
}

HRESULT XC_RenderObjManager::RemoveAllRenderingObject() {
  while (m_PAL_RenderingObject.Count() > 0) m_PAL_RenderingObject.RemoveAt(m_PAL_RenderingObject.Count() - 1);
  return S_OK;
}

HRESULT XC_RenderObjManager::LoadRenderingObjects(XC_TextNode* pTNode) {
  if (!XC_ASSERT(pTNode)) return E_FAIL;
  for (int i = 0; i < pTNode->GetChildNodeCount(); ++i) {
    XC_TextNode* pTNode_RenderObj = pTNode->GetChildNode(i);
    if (!XC_ASSERT(pTNode_RenderObj)) continue;
    // The factory reports and returns null for an unknown type or a failed load, which stops the
    // whole load.
    XC_RenderingObject* pRenderingObject = g_pRenderObjAnalyzer->AnalyzeRenderObj(pTNode_RenderObj);
    if (!pRenderingObject) {
      XC_REPORT(nullptr);
      return E_FAIL;
    }
    // Linking comes before adding, so AddRenderingObject sees a parent and does not also hang the
    // object under the collection.
    LinkToTarget(pRenderingObject, pTNode_RenderObj);
    AddRenderingObject(pRenderingObject);
  }
  return S_OK;
}

void XC_RenderObjManager::LinkToTarget(XC_RenderingObject* pRenderingObject, XC_TextNode* pTNode) {
  const char* szLinkTarget = pTNode->GetLeafStr("LinkTarget", nullptr);
  // A missing key and a value beginning with '<' both mean no link target.
  if (!szLinkTarget || szLinkTarget[0] == '<') return;
  // Only objects already added are searched, so the target must be an earlier child node.
  XC_RenderingObject* pRenderingObjectLinkTarget = FindRenderingObject(szLinkTarget);
  if (!pRenderingObjectLinkTarget) {
    XC_REPORT(Com_FormatString("( %s ) failed \r\n%s", "pRenderingObjectLinkTarget",
                               Com_FormatString("繪圖物件 %.80s , 找不到連結目標 %.80s", pRenderingObject->GetName(),
                                                szLinkTarget)));
    return;
  }
  // After a failed lookup the object is left unlinked and later becomes a child of the collection.
  pRenderingObjectLinkTarget->AddChild(pRenderingObject);
}

DWORD XC_RenderObjManager::GetRenderingObjectCount() { return m_PAL_RenderingObject.Count(); }

XC_RenderingObject* XC_RenderObjManager::FindRenderingObject(const char* szName) {
  DWORD dwIndex = 0;
  return FindIndex(szName, &dwIndex) ? m_PAL_RenderingObject.GetPtr(dwIndex) : nullptr;
}

bool XC_RenderObjManager::FindIndex(const char* szName, DWORD* pdwIndex) {
  if (!XC_ASSERT(szName)) return false;
  for (DWORD i = 0; i < m_PAL_RenderingObject.Count(); ++i) {
    XC_RenderingObject* pRenderingObject = m_PAL_RenderingObject.GetPtr(i);
    // Null entries are skipped rather than compared.
    if (!XC_ASSERT(m_PAL_RenderingObject.GetPtr(i))) continue;
    // The comparison is exact and case-sensitive.
    if (strcmp(pRenderingObject->GetName(), szName) == 0) {
      *pdwIndex = i;
      return true;
    }
  }
  return false;
}

bool XC_RenderObjManager::FindIndex(XC_RenderingObject* pRenderingObject, DWORD* pdwIndex) {
  for (DWORD i = 0; i < m_PAL_RenderingObject.Count(); ++i) {
    if (m_PAL_RenderingObject.GetPtr(i) == pRenderingObject) {
      *pdwIndex = i;
      return true;
    }
  }
  return false;
}

XC_RenderingObject* XC_RenderObjManager::GetRenderingObject(DWORD dwIndex) {
  // With three objects, an index of 3 is reported and gives null.
  if (dwIndex >= m_PAL_RenderingObject.Count()) {
    XC_REPORT(Com_FormatString("GetRenderingObject( %d ) , 傳入索引值大於內部數量 %d", dwIndex,
                               m_PAL_RenderingObject.Count()));
    return nullptr;
  }
  return m_PAL_RenderingObject.GetPtr(dwIndex);
}

HRESULT XC_RenderObjManager::AddRenderingObject(XC_RenderingObject* pRenderingObject) {
  if (!XC_ASSERT(pRenderingObject)) return E_FAIL;
  XC_FAILED_RETURN(m_PAL_RenderingObject.Add( pRenderingObject ));
  if (!pRenderingObject->GetParent()) AddChild(pRenderingObject);
  // Without an environment the object is still added, but it is not given one.
  if (XC_ASSERT(m_pEnvironmentOfRender)) pRenderingObject->SetEnvironmentOfRender(m_pEnvironmentOfRender);
  pRenderingObject->SetShow(m_bShow);
  return S_OK;
}

HRESULT XC_RenderObjManager::DelRenderingObject(const char* szName) {
  DWORD dwIndex = 0;
  if (!XC_ASSERT(FindIndex(szName, &dwIndex))) return E_FAIL;
  return DelRenderingObject(dwIndex);
}

HRESULT XC_RenderObjManager::DelRenderingObject(XC_RenderingObject* pRenderingObject) {
  DWORD dwIndex = 0;
  if (!XC_ASSERT(FindIndex(pRenderingObject, &dwIndex))) return E_FAIL;
  return DelRenderingObject(dwIndex);
}

HRESULT XC_RenderObjManager::DelRenderingObject(DWORD dwIndex) {
  if (!XC_ASSERT(dwIndex < m_PAL_RenderingObject.Count())) return E_FAIL;
  XC_RenderingObject* pRenderingObject = m_PAL_RenderingObject.GetPtr(dwIndex);
  // The entry leaves the list before the object is deleted.
  m_PAL_RenderingObject.RemoveAt(dwIndex);
  if (XC_ASSERT(pRenderingObject)) delete pRenderingObject;
  return S_OK;
}

HRESULT XC_RenderObjManager::RemovelRenderingObject(const char* szName) {
  DWORD dwIndex = 0;
  if (!XC_ASSERT(FindIndex(szName, &dwIndex))) return E_FAIL;
  return RemovelRenderingObject(dwIndex);
}

HRESULT XC_RenderObjManager::RemovelRenderingObject(DWORD dwIndex) {
  if (!XC_ASSERT(dwIndex < m_PAL_RenderingObject.Count())) return E_FAIL;
  // The object stays alive and stays linked; from here on the caller must delete it.
  return m_PAL_RenderingObject.RemoveAt(dwIndex);
}

HRESULT XC_RenderObjManager::RemovelRenderingObject(XC_RenderingObject* pRenderingObject) {
  DWORD dwIndex = 0;
  if (!XC_ASSERT(FindIndex(pRenderingObject, &dwIndex))) return E_FAIL;
  return RemovelRenderingObject(dwIndex);
}

void XC_RenderObjManager::SetShow(BOOL bShow) {
  m_bShow = bShow;
  for (DWORD i = 0; i < m_PAL_RenderingObject.Count(); ++i) m_PAL_RenderingObject.GetPtr(i)->SetShow(bShow);
}

BOOL XC_RenderObjManager::IsShow() { return m_bShow; }

void XC_RenderObjManager::SetCoordinateSystem(XE_CoordinateSystem eCS) {
  for (DWORD i = 0; i < m_PAL_RenderingObject.Count(); ++i) m_PAL_RenderingObject.GetPtr(i)->SetCoordinateSystem(eCS);
}

void XC_RenderObjManager::SetRenderQueueGroup(DWORD dwRenderQueueGroupID) {
  for (DWORD i = 0; i < m_PAL_RenderingObject.Count(); ++i) {
    m_PAL_RenderingObject.GetPtr(i)->SetRenderQueueGroup(dwRenderQueueGroupID);
  }
}

BOOL XC_RenderObjManager::Pick(const D3DXVECTOR3* pRayOrigin, const D3DXVECTOR3* pRayDirection, float* pfDistance) {
  if (!XC_ASSERT(pfDistance)) return FALSE;
  BOOL bHit = FALSE;
  *pfDistance = 1000.0f;
  for (DWORD i = 0; i < m_PAL_RenderingObject.Count(); ++i) {
    float fDistance = 0.0f;
    // Objects that are not hit leave bHit and the nearest distance untouched.
    if (!m_PAL_RenderingObject.GetPtr(i)->Pick(pRayOrigin, pRayDirection, &fDistance)) continue;
    bHit = TRUE;
    if (fDistance < *pfDistance) *pfDistance = fDistance;
  }
  return bHit;
}
