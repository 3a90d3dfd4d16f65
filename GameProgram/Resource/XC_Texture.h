// temp: stand-in until the texture manager lands on its own branch; its real files replace this one.
#pragma once

#include "GameProgram/Resource/XC_ResourceManager.h"
#include "Platform/D3D9.h"

class XC_Texture : public XC_Resource {
public:
  virtual IDirect3DTexture9* GetTexture() { return m_pTexture; }
  IDirect3DTexture9* m_pTexture = nullptr;
};
