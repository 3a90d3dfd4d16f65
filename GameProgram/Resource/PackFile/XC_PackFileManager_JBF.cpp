/*
 * Opens packs as .jbf archives through node manager objects, which are made and deleted by two
 * functions exported from the bind-file library; it falls back to the base manager's folder pack.
 * Init stores the module and looks up the exports. OpenPackFile asks for an object, opens the
 * archive with it and wraps it in an XC_PackFile_JBF kept in the base list. Fini must close and
 * delete each archive's object before the base Fini deletes the packs, and it needs the delete
 * export still set to do so.
 */
#include "GameProgram/Resource/PackFile/XC_PackFileManager_JBF.h"

#include <new>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Resource/PackFile/XC_PackFile_JBF.h"
#include "Platform/Win32/Win32Module.h"

namespace {

// Looks up an export by name and casts it to the given function pointer type; a missing export
// gives null.
template <class Function>
Function GetExport(HMODULE hModule, const char* szName) {
  return reinterpret_cast<Function>(GetProcAddress(hModule, szName));
}

}  // namespace

XC_PackFileManager_JBF::XC_PackFileManager_JBF()
    : m_BindFileNodeManagerModule(nullptr),
      m_pJD_Get_BindFileNodeManagerObj(nullptr),
      m_pJD_Del_BindFileNodeManagerObj(nullptr) {}

XC_PackFileManager_JBF::~XC_PackFileManager_JBF() { XC_PackFileManager_JBF::Fini(); }

HRESULT XC_PackFileManager_JBF::Init(const char* szManagerPath, HMODULE BindFileNodeManagerModule) {
  // Finishing first closes the archives of an earlier Init with the exports that made them, before
  // those exports are replaced.
  XC_FAILED_RETURN(Fini());
  XC_FAILED_RETURN(SetManagerPath(szManagerPath));
  m_BindFileNodeManagerModule = BindFileNodeManagerModule;
  // Without the library the exports stay null and every pack opens as a folder.
  if (!XC_ASSERT(BindFileNodeManagerModule)) return S_OK;
  m_pJD_Get_BindFileNodeManagerObj =
      GetExport<JD_Get_BindFileNodeManagerObj_Func>(BindFileNodeManagerModule, "JD_Get_BindFileNodeManagerObj");
  m_pJD_Del_BindFileNodeManagerObj =
      GetExport<JD_Del_BindFileNodeManagerObj_Func>(BindFileNodeManagerModule, "JD_Del_BindFileNodeManagerObj");
  // A missing export is only reported; OpenPackFile then opens every pack as a folder.
  XC_ASSERT(m_pJD_Get_BindFileNodeManagerObj);
  XC_ASSERT(m_pJD_Del_BindFileNodeManagerObj);
  return S_OK;
}

HRESULT XC_PackFileManager_JBF::Fini() {
  for (XI_PackFile* pPackFile : GetOpenedPacks()) {
    XC_PackFile_JBF* pArchive = dynamic_cast<XC_PackFile_JBF*>(pPackFile);
    if (!pArchive) continue;
    // This is a reference to the pack's own member, so closing also clears the pointer the pack
    // holds.
    JD_BindFileNodeManager*& rpBindFileNodeManager = *pArchive->GetBindFileNodeManager();
    if (XC_ASSERT(rpBindFileNodeManager)) CloseBindFileNodeManager(rpBindFileNodeManager);
  }
  // Only now are the packs deleted, after their library objects are gone.
  XC_PackFileManager::Fini();
  // The exports are cleared last because the closing above still needs the delete export.
  m_BindFileNodeManagerModule = nullptr;
  m_pJD_Get_BindFileNodeManagerObj = nullptr;
  m_pJD_Del_BindFileNodeManagerObj = nullptr;
  return S_OK;
}

void XC_PackFileManager_JBF::CloseBindFileNodeManager(JD_BindFileNodeManager*& rpBindFileNodeManager) {
  // A failed close is reported, but the object is still deleted and forgotten.
  if (rpBindFileNodeManager->ProjectClose() != 0) XC_REPORT("rpBindFileNodeManager->ProjectClose()");
  if (XC_ASSERT(m_pJD_Del_BindFileNodeManagerObj)) {
    m_pJD_Del_BindFileNodeManagerObj(&JD_BindFileNodeManagerKeyA, &JD_BindFileNodeManagerKeyB,
                                     rpBindFileNodeManager);
  }
  rpBindFileNodeManager = nullptr;
}

XI_PackFile* XC_PackFileManager_JBF::OpenPackFile(const char* szPackName) {
  if (!XC_ASSERT(szPackName)) return nullptr;
  JD_BindFileNodeManager* pBindFileNodeManager = nullptr;
  // An object is asked for only when both exports exist, because every object made must later be
  // deleted.
  if (XC_ASSERT(m_pJD_Get_BindFileNodeManagerObj) && XC_ASSERT(m_pJD_Del_BindFileNodeManagerObj)) {
    m_pJD_Get_BindFileNodeManagerObj(&JD_BindFileNodeManagerKeyA, &JD_BindFileNodeManagerKeyB,
                                     &pBindFileNodeManager);
  }
  if (pBindFileNodeManager) {
    // An archive that fails to open falls through to the folder pack of the same name.
    if (XI_PackFile* pArchive = OpenArchive(szPackName, pBindFileNodeManager)) return pArchive;
  }
  return XC_PackFileManager::OpenPackFile(szPackName);
}

XI_PackFile* XC_PackFileManager_JBF::OpenArchive(const char* szPackName, JD_BindFileNodeManager* pBindFileNodeManager) {
  // For the manager path "Data\" and the pack "Pic" the archive is "Data\Pic\Pic.jbf".
  const char* szArchivePath = Com_FormatString("%s%s\\%s.jbf", GetManagerPath(), szPackName, szPackName);
  if (!szArchivePath || pBindFileNodeManager->ProjectOpen(szArchivePath) != 0) {
    // An object whose project did not open is deleted without ProjectClose. The delete export is
    // set here, because an object was only obtained when both exports existed.
    m_pJD_Del_BindFileNodeManagerObj(&JD_BindFileNodeManagerKeyA, &JD_BindFileNodeManagerKeyB, pBindFileNodeManager);
    return nullptr;
  }
  XC_PackFile_JBF* pPackFileObj = new (std::nothrow) XC_PackFile_JBF;
  if (!XC_ASSERT(pPackFileObj)) {
    // From here on the project is open, so each failure closes it before the object is dropped.
    CloseBindFileNodeManager(pBindFileNodeManager);
    return nullptr;
  }
  // The pack's path is the archive file itself, not its folder.
  if (FAILED(pPackFileObj->SetFilePath(szArchivePath)) ||
      FAILED(pPackFileObj->SetBindFileNodeManager(pBindFileNodeManager))) {
    XC_REPORT(nullptr);
    CloseBindFileNodeManager(pBindFileNodeManager);
    delete pPackFileObj;
    return nullptr;
  }
  return KeepPackFile(pPackFileObj);
}
