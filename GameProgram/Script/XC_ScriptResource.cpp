/*
 * Keeps two tables from names to rendering objects and render nodes, neither of them owned, with a
 * parent table behind them. The Add methods store a pointer under a name. The Find methods look in
 * this table first and then recurse into the parent. ForgetRenderObj removes every entry pointing
 * to a given object, so it can no longer be found here.
 */
#include "GameProgram/Script/XC_ScriptResource.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderingObject.h"

XC_ScriptResource::XC_ScriptResource() : m_pParent(nullptr) {}

XC_ScriptResource::~XC_ScriptResource() = default;

HRESULT XC_ScriptResource::SetParent(XC_ScriptResource* pParent) {
  // The same loop check as for parameters: the walk up from the new parent must never meet this
  // table.
  for (const XC_ScriptResource* pLink = pParent; pLink; pLink = pLink->m_pParent) {
    if (!XC_ASSERT(pLink != this)) return E_FAIL;
  }
  m_pParent = pParent;
  return S_OK;
}

XC_ScriptResource* XC_ScriptResource::GetParent() { return m_pParent; }

HRESULT XC_ScriptResource::AddRenderObjToResource(XC_RenderingObject* pRenderObj, const char* lpctstrObjectName) {
  if (!XC_ASSERT(pRenderObj)) return E_FAIL;
  if (!lpctstrObjectName) lpctstrObjectName = pRenderObj->GetName();
  // An empty name, whether given or taken from the object, becomes null and fails. For example,
  // passing "" for an object named "Box" fails rather than using "Box".
  if (lpctstrObjectName && !*lpctstrObjectName) lpctstrObjectName = nullptr;
  if (!XC_ASSERT(lpctstrObjectName)) return E_FAIL;
  m_mapRenderObj[lpctstrObjectName] = pRenderObj;
  return S_OK;
}

HRESULT XC_ScriptResource::AddRenderNodeToResource(XC_RenderNode* pRenderNode, const char* lpctstrObjectName) {
  const bool bNode = XC_ASSERT(pRenderNode);
  const bool bName = XC_ASSERT(lpctstrObjectName);
  if (!bNode || !bName) return E_FAIL;
  m_mapRenderNode[lpctstrObjectName] = pRenderNode;
  return S_OK;
}

XC_RenderingObject* XC_ScriptResource::FindRenderObj(const char* szName) {
  // A null name is reported here and never passed on to the parent.
  if (!szName) {
    XC_REPORT(nullptr);
    return nullptr;
  }
  const auto it = m_mapRenderObj.find(szName);
  if (it != m_mapRenderObj.end()) return it->second;
  // Recursion passes the lookup to the parent; only the last table in the chain reports the
  // missing name.
  if (m_pParent) return m_pParent->FindRenderObj(szName);
  XC_REPORT(Com_FormatString("找不到資源 名稱 %s ", szName));
  return nullptr;
}

XC_RenderNode* XC_ScriptResource::FindRenderNode(const char* szName) {
  if (!szName) {
    XC_REPORT(nullptr);
    return nullptr;
  }
  const auto itNode = m_mapRenderNode.find(szName);
  if (itNode != m_mapRenderNode.end()) return itNode->second;
  const auto itObj = m_mapRenderObj.find(szName);
  // An object pointer converts to a node pointer. A name held in both tables resolves to the entry
  // in the node table.
  if (itObj != m_mapRenderObj.end()) return itObj->second;
  if (m_pParent) return m_pParent->FindRenderNode(szName);
  XC_REPORT(Com_FormatString("找不到繪圖節點 名稱 %s ", szName));
  return nullptr;
}

BOOL XC_ScriptResource::ForgetRenderObj(const XC_RenderingObject* pRenderObj) {
  // Compares the total size before and after, so removing entries from either table gives TRUE.
  // For example, an object stored as "A" in one table and "B" in the other loses both entries.
  const size_t nBefore = m_mapRenderObj.size() + m_mapRenderNode.size();
  std::erase_if(m_mapRenderObj, [pRenderObj](const auto& Entry) { return Entry.second == pRenderObj; });
  std::erase_if(m_mapRenderNode, [pRenderObj](const auto& Entry) { return Entry.second == pRenderObj; });
  return m_mapRenderObj.size() + m_mapRenderNode.size() != nBefore;
}

HRESULT XC_ScriptResource::Clear() {
  m_mapRenderObj.clear();
  m_mapRenderNode.clear();
  return S_OK;
}
