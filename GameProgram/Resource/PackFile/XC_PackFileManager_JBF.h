// Opens packs as .jbf archives ("<manager path><name>\<name>.jbf") through the bind-file library;
// a pack whose archive cannot be opened, or any pack while the library is missing, is opened as
// the plain folder of the same name.
#pragma once

#include "GameProgram/Resource/PackFile/XC_PackFileManager.h"
#include "Platform/BindFile/BindFileLibrary.h"

class XC_PackFileManager_JBF : public XC_PackFileManager {
public:
  XC_PackFileManager_JBF();
  ~XC_PackFileManager_JBF() override;

  // The module is the loaded bind-file library, kept but not freed; without it every pack is a
  // folder.
  virtual HRESULT Init(const char* szManagerPath, HMODULE BindFileNodeManagerModule);
  // Closes and deletes the library object of every archive, then every pack.
  HRESULT Fini() override;
  XI_PackFile* OpenPackFile(const char* szPackName) override;

private:
  // The archive's pack, or null when the library cannot open it (the object is then deleted).
  XI_PackFile* OpenArchive(const char* szPackName, JD_BindFileNodeManager* pBindFileNodeManager);
  void CloseBindFileNodeManager(JD_BindFileNodeManager*& rpBindFileNodeManager);

  HMODULE m_BindFileNodeManagerModule;
  JD_Get_BindFileNodeManagerObj_Func m_pJD_Get_BindFileNodeManagerObj;
  JD_Del_BindFileNodeManagerObj_Func m_pJD_Del_BindFileNodeManagerObj;
};
