/*
 * A fixed tree of reference-counted containers: NewRoot builds the root and its one child, each
 * parent owns one reference to each child, and lookups turn wide ASCII names into narrow keys for
 * the child and property maps.
 */
#include "Platform/Com/DxDiagContainer.h"

DxDiagContainer* DxDiagContainer::NewRoot() {
  DxDiagContainer* pSystemInfo = new DxDiagContainer;
  pSystemInfo->m_Props["dwDirectXVersionMajor"] = ULONG{9};
  pSystemInfo->m_Props["dwDirectXVersionMinor"] = ULONG{0};
  pSystemInfo->m_Props["szDirectXVersionLetter"] = std::u16string(u"c");
  DxDiagContainer* pRoot = new DxDiagContainer;
  // The root takes over the child's first reference, released in the destructor.
  pRoot->m_Children["DxDiag_SystemInfo"] = pSystemInfo;
  return pRoot;
}

DxDiagContainer::~DxDiagContainer() {
  for (auto& child : m_Children) child.second->Release();
}

HRESULT DxDiagContainer::QueryInterface(REFIID riid, void** ppvObject) {
  return QueryFor(riid, ppvObject, {IID_IDxDiagContainer});
}

bool DxDiagContainer::Narrow(LPCWSTR pwszName, std::string* pstrName) {
  if (!pwszName) return false;
  for (; *pwszName; ++pwszName) {
    if (*pwszName > 0x7F) return false;
    pstrName->push_back(static_cast<char>(*pwszName));
  }
  return true;
}

HRESULT DxDiagContainer::GetChildContainer(LPCWSTR pwszContainer, IDxDiagContainer** ppInstance) {
  if (!ppInstance) return E_INVALIDARG;
  *ppInstance = nullptr;
  std::string strName;
  if (!Narrow(pwszContainer, &strName)) return E_INVALIDARG;
  const auto found = m_Children.find(strName);
  if (found == m_Children.end()) return E_INVALIDARG;
  // The caller gets its own reference and must release it.
  found->second->AddRef();
  *ppInstance = found->second;
  return S_OK;
}

HRESULT DxDiagContainer::GetProp(LPCWSTR pwszPropName, VARIANT* pvarProp) {
  if (!pvarProp) return E_INVALIDARG;
  std::string strName;
  if (!Narrow(pwszPropName, &strName)) return E_INVALIDARG;
  const auto found = m_Props.find(strName);
  // Unknown names return before the clear, leaving the caller's variant untouched; the root has no
  // properties, so every GetProp on it ends here.
  if (found == m_Props.end()) return E_INVALIDARG;
  VariantClear(pvarProp);
  if (const ULONG* pulValue = std::get_if<ULONG>(&found->second)) {
    pvarProp->vt = VT_UI4;
    pvarProp->ulVal = *pulValue;
    return S_OK;
  }
  const std::u16string& strText = std::get<std::u16string>(found->second);
  pvarProp->bstrVal = SysAllocString(reinterpret_cast<LPCWSTR>(strText.c_str()));
  // vt is set only after the allocation succeeds, so on failure the variant stays VT_EMPTY.
  if (!pvarProp->bstrVal) return E_OUTOFMEMORY;
  pvarProp->vt = VT_BSTR;
  return S_OK;
}
