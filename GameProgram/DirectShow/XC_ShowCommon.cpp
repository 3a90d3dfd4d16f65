#include "GameProgram/DirectShow/XC_ShowCommon.h"

#include "GameProgram/Common/XC_ErrorReport.h"

HRESULT XC_ShowFilePath(const char* szFolder, const char* szFileName, WCHAR (&wFile)[MAX_PATH]) {
  wFile[0] = 0;
  if (!XC_ASSERT(szFolder && szFileName)) return E_FAIL;
  const char* szPath = Com_FormatString("%s%s", szFolder, szFileName);
  if (!XC_ASSERT(szPath)) return E_FAIL;
  if (MultiByteToWideChar(CP_ACP, 0, szPath, -1, wFile, MAX_PATH) == 0) {
    wFile[0] = 0;
    XC_REPORT(szPath);
    return E_FAIL;
  }
  return S_OK;
}
