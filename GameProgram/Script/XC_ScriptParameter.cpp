/*
 * Holds name-to-text pairs in a sorted map and chains to a parent for names it lacks. Load fills
 * the pairs from a text node's leaves, and SetParent links the chain while refusing loops.
 * GetParameter walks the chain until a name is found. The parent is only pointed to, and Clone and
 * CopyFrom copy that pointer, so a copy shares the original's parent.
 */
#include "GameProgram/Script/XC_ScriptParameter.h"

#include <new>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextLeaf.h"
#include "GameProgram/Common/XC_TextNode.h"

XC_ScriptParameter::XC_ScriptParameter() : m_pParent(nullptr) {}

XC_ScriptParameter::~XC_ScriptParameter() = default;

XC_ScriptParameter* XC_ScriptParameter::Clone() {
  XC_ScriptParameter* pNewObj = new (std::nothrow) XC_ScriptParameter;
  // Allocated with nothrow, so running out of memory gives null here instead of an exception.
  if (!XC_ASSERT(pNewObj)) return nullptr;
  if (FAILED(pNewObj->CopyFrom(this))) {
    delete pNewObj;
    return nullptr;
  }
  return pNewObj;
}

HRESULT XC_ScriptParameter::CopyFrom(const XC_ScriptParameter* pOther) {
  if (!XC_ASSERT(pOther)) return E_FAIL;
  // Copying onto itself would change nothing, so it returns at once.
  if (pOther == this) return S_OK;
  m_pParent = pOther->m_pParent;
  m_mapParameter = pOther->m_mapParameter;
  return S_OK;
}

HRESULT XC_ScriptParameter::Load(XC_TextNode* pTNodeParameter) {
  // A null node is reported but still counts as success, with nothing loaded.
  if (!XC_ASSERT(pTNodeParameter)) return S_OK;
  for (int i = 0; i < pTNodeParameter->GetLeafCount(); ++i) {
    const XC_TextLeaf* pTLeafParameter = pTNodeParameter->GetLeaf(i);
    XC_FAILED_REPORT(SetParameter( pTLeafParameter->GetName() , pTLeafParameter->GetValue() ));
  }
  return S_OK;
}

HRESULT XC_ScriptParameter::SetParent(XC_ScriptParameter* pParent) {
  // Walks up from the new parent. For example, if A is B's parent, A->SetParent(B) meets B, then
  // A, and fails. A null parent ends the walk at once and detaches.
  for (const XC_ScriptParameter* pLink = pParent; pLink; pLink = pLink->m_pParent) {
    if (!XC_ASSERT(pLink != this)) return E_FAIL;
  }
  m_pParent = pParent;
  return S_OK;
}

HRESULT XC_ScriptParameter::SetParameter(const char* szParameter, const char* szData) {
  // Both pointers are asserted before either result is checked, so both faults get reported.
  const bool bName = XC_ASSERT(szParameter);
  const bool bData = XC_ASSERT(szData);
  if (!bName || !bData) return E_FAIL;
  m_mapParameter[szParameter] = szData;
  return S_OK;
}

HRESULT XC_ScriptParameter::GetParameter(const char* szParameter, const char** pszData) {
  // The output is cleared first, so every failure path leaves it null.
  if (!XC_ASSERT(pszData)) return E_FAIL;
  *pszData = nullptr;
  if (!XC_ASSERT(szParameter)) return E_FAIL;
  const auto it = m_mapParameter.find(szParameter);
  if (it != m_mapParameter.end()) {
    *pszData = it->second.c_str();
    return S_OK;
  }
  // Recursion depth equals the chain length. SetParent keeps the chain free of loops, so the
  // recursion ends.
  return m_pParent ? m_pParent->GetParameter(szParameter, pszData) : E_FAIL;
}
