// The numbered file names of "GameFileName.txt": entry n is the n-th name = value line directly
// under the root, whatever its name; bracketed sections take no part in the numbering.
#pragma once

#include "GameProgram/Common/XC_TextTree.h"
#include "Platform/Win32/Windows.h"

class XC_GameFileName {
public:
  XC_GameFileName() = default;
  XC_GameFileName(const XC_GameFileName&) = delete;
  XC_GameFileName& operator=(const XC_GameFileName&) = delete;
  virtual ~XC_GameFileName() = default;

  HRESULT Load(const void* pBuffer, DWORD dwSize);
  // "FileNameError" (reported) for an id without entry; null (reported) for an entry without value.
  const char* GetFileName(LONG nID);
  // Keeps a copy of the text; E_FAIL when there is no entry nID.
  HRESULT SetFileName(LONG nID, const char* szFileName);

private:
  // Null at or beyond the leaf count, negative ids included.
  XC_TextLeaf* GetEntry(LONG nID) const;

  XC_TextTree m_TextTree;
};

extern XC_GameFileName* g_pGameFileName;
