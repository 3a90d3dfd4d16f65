// Loads each effect file once by name through a file wrapper and hands out shared references.
#pragma once

#include "GameProgram/Effect/XC_Effect.h"
#include "GameProgram/Resource/XC_ResourceManager.h"

class IFileWrapper;

class XC_EffectManager : public XC_ResourceManager {
public:
  XC_EffectManager();

  HRESULT CreateObjct(const char* szResourceName, XC_Resource** ppResourceObj) override;
  HRESULT DeleteResource(XC_Resource* pResourceObj) override;
  // The wrapper effect files are read from; not owned.
  virtual HRESULT Init(IFileWrapper* pFileWrapper);
  // Destroys every effect, reporting those still referenced.
  virtual HRESULT Fini();
  // The effect with one more reference, or null when it cannot be loaded.
  virtual XC_Effect* GetEffect(const char* szEffectName);

private:
  IFileWrapper* m_pFileWrapper;
};

extern XC_EffectManager* g_pEffectManager;
