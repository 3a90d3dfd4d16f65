// temp: stand-in for the texture manager until it lands.
#pragma once

#include "GameProgram/Resource/XC_Texture.h"

class XC_TextureManager : public XC_ResourceManager {
public:
  XC_TextureManager() : XC_ResourceManager("XC_TextureManager") {}
  virtual XC_Texture* GetTexture(const char* szName) { return static_cast<XC_Texture*>(GetResource(szName)); }
};

extern XC_TextureManager* g_pTextureManager;
