// Small pieces shared by the music and video players.
#pragma once

#include "GameProgram/Common/Com_Function.h"
#include "Platform/DirectShow.h"
#include "Platform/Windows.h"

// The players copy their folder by reference, as their reports name it.
inline HRESULT Com_StrCopy(char*& rTarget, const char* szSource) { return Com_StrCopy(&rTarget, szSource); }

template <class Interface>
void XC_ReleaseInterface(Interface*& pInterface) {
  if (pInterface) pInterface->Release();
  pInterface = nullptr;
}

// The folder followed by the file name, as UTF-16 for RenderFile (at most 259 characters).
// E_FAIL when the path does not fit.
HRESULT XC_ShowFilePath(const char* szFolder, const char* szFileName, WCHAR (&wFile)[MAX_PATH]);
