/*
 * Fetches a named file's bytes from the global game-data file source, frees them with delete[] on
 * return, and parses them with LoadMem, reporting any result other than S_OK.
 */
#include "Code/XC_GameTextTree.h"

#include <memory>

#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_ErrorReport.h"

HRESULT XC_GameTextTree::LoadGameData(LPCTSTR lpctstrFilename) {
  if (!XC_ASSERT(lpctstrFilename)) return E_FAIL;
  if (!XC_ASSERT(g_pGameDataFileWrapper)) return E_FAIL;
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  XC_FAILED_RETURN(g_pGameDataFileWrapper->GetFileMemory( lpctstrFilename , &pBuffer , &dwSize ));
  const std::unique_ptr<BYTE[]> pOwned(pBuffer);
  const HRESULT hr = LoadMem(pBuffer, dwSize);
  if (hr != S_OK) XC_REPORT(nullptr);
  return hr;
}
