// A chain of packs that answers from the first one that has the file.  The packs are not owned.
#pragma once

#include "GameProgram/Common/XC_PtrArrayList.h"
#include "GameProgram/Resource/PackFile/XI_PackFile.h"

class XC_MultiPackFile : public XI_PackFile {
public:
  // The first pack's path; null while the chain is empty.
  const char* GetFilePath() override;
  XS_PackFileData* ReadFile(const char* szFileName) override;
  virtual HRESULT AddPackFile(XI_PackFile* pPackFile);
  // Forgets every pack without deleting it.
  virtual HRESULT ClearPackFile();

private:
  XC_PtrArrayList<XI_PackFile> m_PAL_PackFile;
};
