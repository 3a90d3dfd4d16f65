/*
 * The diagnostics provider class: its registration puts it in the COM class table, Initialize
 * builds the container tree once after checking its parameters, and GetRootContainer hands out new
 * references to that root.
 */
#include "Platform/Com/DxDiagProvider.h"

const CLSID CLSID_DxDiagProvider = {0xA65B8071, 0x3BFE, 0x4213, {0x9A, 0x5B, 0x49, 0x1D, 0xA4, 0x46, 0x1C, 0xA7}};
const IID IID_IDxDiagProvider = {0x9C6B4CB0, 0x23F8, 0x49CC, {0xA3, 0xED, 0x45, 0xA5, 0x50, 0x19, 0xA1, 0xA5}};
const IID IID_IDxDiagContainer = {0x7D0F462F, 0x4064, 0x4862, {0xBC, 0x7F, 0x93, 0x3E, 0x50, 0x58, 0xC1, 0x0F}};

namespace {

// Whoever names CLSID_DxDiagProvider links this file, and with it the registration.
const bool g_bDxDiagProviderRegistered = ComRegisterClass(CLSID_DxDiagProvider, &ComCreateObject<DxDiagProvider>);

}  // namespace

DxDiagProvider::DxDiagProvider() : m_pRoot(nullptr) {}

// Releasing the root releases its children in turn.
DxDiagProvider::~DxDiagProvider() {
  if (m_pRoot) m_pRoot->Release();
}

HRESULT DxDiagProvider::QueryInterface(REFIID riid, void** ppvObject) {
  return QueryFor(riid, ppvObject, {IID_IDxDiagProvider});
}

HRESULT DxDiagProvider::Initialize(DXDIAG_INIT_PARAMS* pParams) {
  if (!pParams || pParams->dwSize != sizeof(DXDIAG_INIT_PARAMS)) return E_INVALIDARG;
  if (pParams->dwDxDiagHeaderVersion != DXDIAG_DX9_SDK_VERSION) return E_INVALIDARG;
  // A second Initialize fails and keeps the first tree.
  if (m_pRoot) return E_INVALIDARG;
  m_pRoot = DxDiagContainer::NewRoot();
  return S_OK;
}

HRESULT DxDiagProvider::GetRootContainer(IDxDiagContainer** ppInstance) {
  if (!ppInstance) return E_INVALIDARG;
  *ppInstance = nullptr;
  if (!m_pRoot) return CO_E_NOTINITIALIZED;
  // Each call adds a reference the caller must release; the provider keeps its own.
  m_pRoot->AddRef();
  *ppInstance = m_pRoot;
  return S_OK;
}
