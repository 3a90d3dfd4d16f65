/*
 * Makes effects for the resource manager base: Init must store the file wrapper first, CreateObjct
 * reads a whole effect file and parses it with LoadMem, and DeleteResource destroys what
 * CreateObjct made.
 */
#include "GameProgram/Effect/XC_EffectManager.h"

#include <new>

#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_ErrorReport.h"

XC_EffectManager* g_pEffectManager = nullptr;

XC_EffectManager::XC_EffectManager() : XC_ResourceManager("XC_EffectManager"), m_pFileWrapper(nullptr) {}

HRESULT XC_EffectManager::Init(IFileWrapper* pFileWrapper) {
  if (!XC_ASSERT(pFileWrapper)) return E_FAIL;
  m_pFileWrapper = pFileWrapper;
  return S_OK;
}

HRESULT XC_EffectManager::Fini() {
  DeleteAllResource();
  return S_OK;
}

XC_Effect* XC_EffectManager::GetEffect(const char* szEffectName) {
  return static_cast<XC_Effect*>(GetResource(szEffectName));
}

HRESULT XC_EffectManager::CreateObjct(const char* szResourceName, XC_Resource** ppResourceObj) {
  if (!XC_ASSERT(szResourceName) || !XC_ASSERT(m_pFileWrapper) || !XC_ASSERT(ppResourceObj)) return E_FAIL;
  XC_Effect* pEffectObj = new (std::nothrow) XC_Effect;
  if (!XC_ASSERT(pEffectObj)) return E_OUTOFMEMORY;
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  // The resource name is used directly as the file name.
  const HRESULT hr = m_pFileWrapper->GetFileMemory(szResourceName, &pBuffer, &dwSize);
  if (FAILED(hr)) {
    XC_REPORT(Com_FormatString("( %s ) failed , hr = %x ", "m_pFileWrapper->GetFileMemory( szResourceName , &pBuffer , &dwSize )",
                               static_cast<unsigned int>(hr)));
    delete pEffectObj;
    return hr;
  }
  const HRESULT hrLoad = pEffectObj->LoadMem(pBuffer, dwSize);
  // The file buffer is freed with delete[] before the load result is checked, so both paths
  // release it.
  delete[] pBuffer;
  if (FAILED(hrLoad)) {
    XC_REPORT(Com_FormatString("( %s ) failed , hr = %x ", "pEffectObj->LoadMem( pBuffer , dwSize )",
                               static_cast<unsigned int>(hrLoad)));
    delete pEffectObj;
    // The load error itself is reported and replaced by E_FAIL; the half-loaded effect is deleted.
    return E_FAIL;
  }
  *ppResourceObj = pEffectObj;
  return S_OK;
}

HRESULT XC_EffectManager::DeleteResource(XC_Resource* pResourceObj) {
  // The static_cast moves the pointer from the XC_Resource base back to the whole XC_Effect, so
  // the right object is destroyed.
  delete static_cast<XC_Effect*>(pResourceObj);
  return S_OK;
}
