/*
 * Reads a file out of a .jbf archive in two calls to the node manager object: the first gives the
 * size, the second fills a buffer of that size. The bytes are handed out as a block the caller
 * owns.
 */
#include "GameProgram/Resource/PackFile/XC_PackFile_JBF.h"

#include <new>

#include "GameProgram/Common/XC_ErrorReport.h"

XC_PackFile_JBF::XC_PackFile_JBF() : m_pBindFileNodeManager(nullptr) {}

HRESULT XC_PackFile_JBF::SetBindFileNodeManager(JD_BindFileNodeManager* pBindFileNodeManager) {
  if (!pBindFileNodeManager) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  m_pBindFileNodeManager = pBindFileNodeManager;
  return S_OK;
}

// Handing out the member's address lets the manager close the object and null the pack's pointer
// in one step.
JD_BindFileNodeManager** XC_PackFile_JBF::GetBindFileNodeManager() { return &m_pBindFileNodeManager; }

XS_PackFileData* XC_PackFile_JBF::ReadFile(const char* szFileName) {
  if (!XC_ASSERT(szFileName) || !XC_ASSERT(m_pBindFileNodeManager)) return nullptr;
  BYTE* pQuery = nullptr;
  DWORD dwSize = 0;
  // This first call is given no buffer and only the size it reports is used; a negative result or
  // a size of 0 means no file.
  if (m_pBindFileNodeManager->GetFileEx(szFileName, &pQuery, &dwSize) < 0 || dwSize == 0) return nullptr;

  // The buffer is exactly the reported size.
  BYTE* pMemory = new (std::nothrow) BYTE[dwSize];
  if (!XC_ASSERT(pMemory)) return nullptr;
  DWORD dwRead = dwSize;
  // A library that claims more than the buffer it was given holds is not believed.
  if (m_pBindFileNodeManager->GetFileEx(szFileName, &pMemory, &dwRead) < 0 || dwRead > dwSize) {
    XC_REPORT("m_pBindFileNodeManager->GetFileEx() error");
    delete[] pMemory;
    return nullptr;
  }
  // An empty read counts as a failure, and the buffer is freed.
  if (!XC_ASSERT((pMemory) && (dwRead>0))) {
    delete[] pMemory;
    return nullptr;
  }
  // The block takes the bytes at the size actually read, which may be smaller than the first
  // reported size.
  XS_PackFileData* pFileData = new (std::nothrow) XS_PackFileData(pMemory, dwRead);
  if (!pFileData) delete[] pMemory;
  return pFileData;
}
