/*
 * Loads .ant animations out of a pack file on demand for the generic resource manager. The base's
 * GetResource calls CreateObjct on a miss. CreateObjct reads the file, wraps it in a text reader
 * and hands it to XC_AnimationObject::Load with the texture and music managers given to Init. Init
 * must run before any lookup, since CreateObjct refuses without a pack file. Lookups fall back to
 * a default name and then to "error.ant".
 */
#include "GameProgram/Resource/XC_AnimationManager.h"

#include <memory>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_IOTextFile.h"
#include "GameProgram/Resource/PackFile/XI_PackFile.h"

XC_AnimationManager* g_pAnimationManager = nullptr;

XC_AnimationManager::XC_AnimationManager()
    : XC_ResourceManager("XC_AnimationManager"), m_pPackFile(nullptr), m_p2DTextureManager(nullptr), m_pMusicManager(nullptr) {}

XC_AnimationManager::~XC_AnimationManager() { Fini(); }

HRESULT XC_AnimationManager::Init(XI_PackFile* pPackFile, XC_2DTextureManager* p2DTextureManager,
                                  XI_MusicManager* pMusicManager) {
  // Deletes every animation of an earlier set-up before the new pointers are stored.
  XC_FAILED_REPORT(Fini());
  // All three are checked before returning, so each null one is reported, not just the first.
  const bool bPackFile = XC_ASSERT(pPackFile);
  const bool bTextureManager = XC_ASSERT(p2DTextureManager);
  const bool bMusicManager = XC_ASSERT(pMusicManager);
  if (!bPackFile || !bTextureManager || !bMusicManager) return E_FAIL;
  m_pPackFile = pPackFile;
  m_p2DTextureManager = p2DTextureManager;
  m_pMusicManager = pMusicManager;
  return S_OK;
}

HRESULT XC_AnimationManager::Fini() { return DeleteAllResource(); }

XC_AnimationObject* XC_AnimationManager::GetAnimation(const char* szFileName) {
  // Null both when the resource cannot be made and when the mapped resource is not an animation
  // object.
  return dynamic_cast<XC_AnimationObject*>(GetResource(szFileName));
}

XC_AnimationObject* XC_AnimationManager::GetAnimationObject(const char* szFileName) {
  XC_AnimationObject* pAnimationObj = GetAnimation(szFileName);
  // The caller then holds a reference on "error.ant"; when that file cannot be loaded either, the
  // result is null.
  return pAnimationObj ? pAnimationObj : GetAnimation("error.ant");
}

XC_AnimationObject* XC_AnimationManager::GetAnimationObjectWithDefault(const char* szFileName,
                                                                       const char* szDefaultFileName) {
  XC_AnimationObject* pAnimationObj = GetAnimation(szFileName);
  if (!pAnimationObj && szDefaultFileName) pAnimationObj = GetAnimation(szDefaultFileName);
  return pAnimationObj ? pAnimationObj : GetAnimation("error.ant");
}

HRESULT XC_AnimationManager::CreateObjct(const char* szResourceName, XC_Resource** ppResourceObj) {
  const bool bName = XC_ASSERT(szResourceName);
  const bool bPackFile = XC_ASSERT(m_pPackFile);
  if (!bName || !bPackFile) return E_FAIL;
  std::unique_ptr<XS_PackFileData> pFileData(m_pPackFile->ReadFile(szResourceName));
  if (!pFileData) {
    XC_REPORT(Com_FormatString("XC_AnimationManager::CreateObjct\r\r\n讀取檔案失敗 \"%s\"", szResourceName));
    return E_FAIL;
  }
  XC_IOTextFile IOTextFileobj;
  const HRESULT hrText =
      IOTextFileobj.LoadFromMemory(reinterpret_cast<const char*>(pFileData->pData), pFileData->dwSize);
  // A failed text load is only reported; parsing goes on and Load decides whether the animation is
  // usable.
  if (FAILED(hrText)) {
    XC_REPORT(Com_FormatString("( %s ) failed , hr = %x ", "IOTextFileobj.LoadFromMemory( pFileData->pData , pFileData->dwSize )",
                               static_cast<unsigned int>(hrText)));
  }
  pFileData.reset();

  // The unique_ptr deletes a half-loaded object on failure; the base's map gets the object only on
  // success.
  auto pAnimationObj = std::make_unique<XC_AnimationObject>();
  if (FAILED(pAnimationObj->Load(&IOTextFileobj, m_p2DTextureManager, m_pMusicManager))) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  *ppResourceObj = pAnimationObj.release();
  return S_OK;
}

HRESULT XC_AnimationManager::DeleteResource(XC_Resource* pResourceObj) {
  // Called by the base when it drops an animation; destroying the object clears its pages, which
  // release their sounds and delete their pictures.
  delete pResourceObj;
  return S_OK;
}
