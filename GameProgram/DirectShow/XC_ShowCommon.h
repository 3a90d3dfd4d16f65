// Small pieces shared by the music and video players.
#pragma once

#include "Platform/DirectShow/DirectShow.h"
#include "Platform/Win32/Windows.h"

template <class... Interfaces>
void XC_ReleaseInterfaces(Interfaces*&... pInterfaces) {
  ((pInterfaces ? pInterfaces->Release() : 0, pInterfaces = nullptr), ...);
}

// The players' Init: the window must be given; keeps a copy of the folder in rFilePath and
// initialises COM for the thread.
HRESULT XC_ShowInitFolder(HWND hWnd, const char* szFilePath, char*& rFilePath);

// The folder followed by the file name, as UTF-16 for RenderFile (at most 259 characters).
// E_FAIL when the path does not fit.
HRESULT XC_ShowFilePath(const char* szFolder, const char* szFileName, WCHAR (&wFile)[MAX_PATH]);
