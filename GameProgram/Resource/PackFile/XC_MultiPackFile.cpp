/*
 * Chains packs and asks them in the order they were added, so an earlier pack hides a later pack's
 * file of the same name.
 */
#include "GameProgram/Resource/PackFile/XC_MultiPackFile.h"

#include "GameProgram/Common/XC_ErrorReport.h"

const char* XC_MultiPackFile::GetFilePath() {
  if (m_PAL_PackFile.Count() == 0) return nullptr;
  // The chain's path is the path of its first pack.
  return m_PAL_PackFile.GetPtr(0)->GetFilePath();
}

XS_PackFileData* XC_MultiPackFile::ReadFile(const char* szFileName) {
  for (DWORD i = 0; i < m_PAL_PackFile.Count(); ++i) {
    XI_PackFile* pPackFile = m_PAL_PackFile.GetPtr(i);
    // A null entry is reported and skipped rather than ending the search.
    if (!XC_ASSERT(pPackFile)) continue;
    if (XS_PackFileData* pData = pPackFile->ReadFile(szFileName)) return pData;
  }
  return nullptr;
}

HRESULT XC_MultiPackFile::AddPackFile(XI_PackFile* pPackFile) {
  if (!pPackFile) {
    XC_REPORT("pPackFile");
    return E_FAIL;
  }
  return m_PAL_PackFile.Add(pPackFile);
}

HRESULT XC_MultiPackFile::ClearPackFile() {
  while (m_PAL_PackFile.Count() > 0) m_PAL_PackFile.RemoveAt(m_PAL_PackFile.Count() - 1);
  return S_OK;
}
