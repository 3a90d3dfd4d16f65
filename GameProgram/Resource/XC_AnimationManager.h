// The .ant animations of a pack file, shared by file name.  A name that cannot be loaded gives
// the animation "error.ant".
#pragma once

#include "GameProgram/Resource/XC_AnimationObject.h"
#include "GameProgram/Resource/XC_ResourceManager.h"

class XC_2DTextureManager;
class XI_MusicManager;
class XI_PackFile;

class XC_AnimationManager : public XC_ResourceManager {
public:
  XC_AnimationManager();
  ~XC_AnimationManager() override;

  // Finishes an earlier set-up first.
  virtual HRESULT Init(XI_PackFile* pPackFile, XC_2DTextureManager* p2DTextureManager, XI_MusicManager* pMusicManager);
  virtual HRESULT Fini();
  // With one reference for the caller; "error.ant" in place of one that cannot be loaded.
  virtual XC_AnimationObject* GetAnimationObject(const char* szFileName);
  // The default name (when given) before "error.ant".
  virtual XC_AnimationObject* GetAnimationObjectWithDefault(const char* szFileName, const char* szDefaultFileName);

  HRESULT CreateObjct(const char* szResourceName, XC_Resource** ppResourceObj) override;
  HRESULT DeleteResource(XC_Resource* pResourceObj) override;

private:
  XC_AnimationObject* GetAnimation(const char* szFileName);

  XI_PackFile* m_pPackFile;
  XC_2DTextureManager* m_p2DTextureManager;
  XI_MusicManager* m_pMusicManager;
};

extern XC_AnimationManager* g_pAnimationManager;
