// temp: stand-in for the texture resource until it lands.
#pragma once

#include "GameProgram/Resource/XC_ResourceManager.h"
#include "Platform/D3D9.h"

class XC_Texture : public XC_Resource {
public:
  virtual IDirect3DTexture9* GetTexture() { return m_pTexture; }
  IDirect3DTexture9* m_pTexture = nullptr;
};
