/*
 * Helpers shared by both players: Init-time setup that keeps a copy of the folder and initialises
 * COM, and the building of a wide file path from that folder and a name for RenderFile.
 */
#include "GameProgram/DirectShow/XC_ShowCommon.h"

#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

// Reports under the players' own names for their members.
void ReportUnless(bool bHolds, const char* szStatement) {
  // Builds the "( statement ) failed" message that the players report under their own member
  // names.
  if (!bHolds) XC_REPORT(Com_FormatString("( %s ) failed", szStatement));
}

}  // namespace

HRESULT XC_ShowInitFolder(HWND hWnd, const char* szFilePath, char*& rFilePath) {
  if (!hWnd) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  ReportUnless(szFilePath != nullptr, "szFilePath");
  ReportUnless(rFilePath == nullptr, "NULL == m_lpstrFilePath");
  // A second Init replaces the first one's folder.
  delete[] rFilePath;
  rFilePath = nullptr;
  const HRESULT hr = Com_StrCopy(&rFilePath, szFilePath);
  if (FAILED(hr)) {
    XC_REPORT(Com_FormatString("( %s ) failed , hr = %x ", "Com_StrCopy( m_lpstrFilePath , szFilePath )",
                               static_cast<unsigned int>(hr)));
    return hr;
  }
  // Called on every successful Init, for each player.
  CoInitialize(nullptr);
  return S_OK;
}

HRESULT XC_ShowFilePath(const char* szFolder, const char* szFileName, WCHAR (&wFile)[MAX_PATH]) {
  wFile[0] = 0;
  if (!XC_ASSERT(szFolder && szFileName)) return E_FAIL;
  const char* szPath = Com_FormatString("%s%s", szFolder, szFileName);
  if (!XC_ASSERT(szPath)) return E_FAIL;
  // A length of -1 converts the terminator too; 0 means the path did not fit in MAX_PATH or could
  // not be converted.
  if (MultiByteToWideChar(CP_ACP, 0, szPath, -1, wFile, MAX_PATH) == 0) {
    wFile[0] = 0;
    XC_REPORT(szPath);
    return E_FAIL;
  }
  return S_OK;
}
