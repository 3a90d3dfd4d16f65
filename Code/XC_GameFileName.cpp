/*
 * Keeps the numbered file-name list as a text tree loaded from memory and serves entries by index.
 * Every lookup goes through GetEntry, which turns an out-of-range or negative id into null.
 * GetFileName and SetFileName each report that case in their own way.
 */
#include "Code/XC_GameFileName.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextLeaf.h"

namespace {
XC_GameFileName g_GameFileName;
}  // namespace

XC_GameFileName* g_pGameFileName = &g_GameFileName;

HRESULT XC_GameFileName::Load(const void* pBuffer, DWORD dwSize) { return m_TextTree.LoadMem(pBuffer, dwSize); }

XC_TextLeaf* XC_GameFileName::GetEntry(LONG nID) const {
  // An unsigned index: negative ids fall beyond the end.
  const DWORD dwIndex = static_cast<DWORD>(nID);
  if (dwIndex >= static_cast<DWORD>(m_TextTree.GetLeafCount())) return nullptr;
  return m_TextTree.GetLeaf(static_cast<int>(dwIndex));
}

const char* XC_GameFileName::GetFileName(LONG nID) {
  XC_TextLeaf* pTLeaf = GetEntry(nID);
  if (pTLeaf == nullptr) {
    XC_REPORT("XC_GameFileName::GetFileName ERROR");
    return "FileNameError";
  }
  // The value is returned even when the assert fails.
  XC_ASSERT(pTLeaf->GetValue());
  return pTLeaf->GetValue();
}

HRESULT XC_GameFileName::SetFileName(LONG nID, const char* szFileName) {
  XC_TextLeaf* pTLeaf = GetEntry(nID);
  if (pTLeaf == nullptr) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  // Any negative result from SetValue counts as failure.
  return pTLeaf->SetValue(szFileName) < 0 ? E_FAIL : S_OK;
}
