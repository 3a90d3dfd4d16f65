// A pack read from a .jbf archive through the bind-file library's node manager object.
#pragma once

#include "GameProgram/Resource/PackFile/XC_PackFile.h"
#include "Platform/BindFile/BindFileLibrary.h"

class XC_PackFile_JBF : public XC_PackFile {
public:
  XC_PackFile_JBF();

  XS_PackFileData* ReadFile(const char* szFileName) override;
  // Not owned: the pack file manager closes and deletes it.
  virtual HRESULT SetBindFileNodeManager(JD_BindFileNodeManager* pBindFileNodeManager);
  // The member itself, so that the manager reads it and clears it.
  virtual JD_BindFileNodeManager** GetBindFileNodeManager();

private:
  JD_BindFileNodeManager* m_pBindFileNodeManager;
};
