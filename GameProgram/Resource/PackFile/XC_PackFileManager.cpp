/*
 * Makes folder packs under a manager path and keeps every pack it hands out in a list. Fini
 * deletes that list together with the path. Init must come before OpenPackFile for the path to be
 * set. Calling Init again finishes first, so any pack handed out earlier is deleted.
 */
#include "GameProgram/Resource/PackFile/XC_PackFileManager.h"

#include <new>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Resource/PackFile/XC_PackFile.h"

// Null until the application sets its manager.
XI_PackFileManager* g_pPackFileManager = nullptr;

XC_PackFileManager::XC_PackFileManager() : m_lpstrManagerPath(nullptr) {}

// The call is qualified because only this class's Fini would run in a destructor anyway; a derived
// manager finishes its own part in its own destructor.
XC_PackFileManager::~XC_PackFileManager() { XC_PackFileManager::Fini(); }

HRESULT XC_PackFileManager::Init(const char* szManagerPath) {
  Fini();
  return SetManagerPath(szManagerPath);
}

HRESULT XC_PackFileManager::SetManagerPath(const char* szManagerPath) {
  // The old path is freed before the copy, so a failed copy leaves no path and GetManagerPath
  // gives an empty one.
  delete[] m_lpstrManagerPath;
  m_lpstrManagerPath = nullptr;
  const char* szPath = szManagerPath ? szManagerPath : "";
  XC_FAILED_RETURN(Com_StrCopy( &m_lpstrManagerPath , szPath ));
  return S_OK;
}

HRESULT XC_PackFileManager::Fini() {
  DeleteOpenedPacks();
  delete[] m_lpstrManagerPath;
  m_lpstrManagerPath = nullptr;
  return S_OK;
}

void XC_PackFileManager::DeleteOpenedPacks() {
  // Each pack is deleted through XI_PackFile's virtual destructor, so a derived pack's destructor
  // runs too.
  for (XI_PackFile* pPackFile : m_OpenedPacks) delete pPackFile;
  m_OpenedPacks.clear();
}

XI_PackFile* XC_PackFileManager::OpenPackFile(const char* szPackName) {
  if (!XC_ASSERT(szPackName)) return nullptr;
  XC_PackFile* pPackFileObj = new (std::nothrow) XC_PackFile;
  if (!XC_ASSERT(pPackFileObj)) return nullptr;
  // For the manager path "Data\" and the pack "Pic" the folder is "Data\Pic\".
  const char* szFolder = Com_FormatString("%s%s\\", GetManagerPath(), szPackName);
  if (!szFolder || FAILED(pPackFileObj->SetFilePath(szFolder))) {
    // A pack whose path could not be set is deleted and never kept.
    XC_REPORT(nullptr);
    delete pPackFileObj;
    return nullptr;
  }
  return KeepPackFile(pPackFileObj);
}

XI_PackFile* XC_PackFileManager::KeepPackFile(XI_PackFile* pPackFile) {
  m_OpenedPacks.push_back(pPackFile);
  return pPackFile;
}
