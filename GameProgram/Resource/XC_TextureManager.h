// The resource manager of Direct3D textures read from image files of a pack file.  Every picture
// is drawn with one shared unit quad scaled to the picture's size; a name containing ".tl" is a
// texture list, built anew for each request.
#pragma once

#include "GameProgram/Resource/PackFile/XI_PackFile.h"
#include "GameProgram/Resource/XC_ResourceManager.h"
#include "GameProgram/Resource/XC_Texture.h"
#include "Platform/Direct3D9/D3D9.h"

class XC_TextureList;

class XC_TextureManager : public XC_ResourceManager {
public:
  // The quad's vertex: position and one texture-coordinate pair.
  static constexpr DWORD XD_QuadFVF = D3DFVF_XYZ | D3DFVF_TEX1;
  static constexpr UINT XD_QuadStride = 20;

  XC_TextureManager();
  // Finishes what Fini has not.
  ~XC_TextureManager() override;

  // Keeps the pack file (not owned) and builds the shared quad on g_pVar's device.
  virtual HRESULT Init(XI_PackFile* pPackFile);
  // Destroys every texture, reporting those still held.
  virtual HRESULT Fini();
  // One reference for the caller; "error.bmp" when the name cannot be had; null when neither can.
  virtual XC_Texture* GetTexture(const char* szFileName);
  virtual XC_TextureList* GetTextureList(const char* szFileName);
  HRESULT CreateObjct(const char* szResourceName, XC_Resource** ppResourceObj) override;
  HRESULT DeleteResource(XC_Resource* pResourceObj) override;
  // World = scaling to the picture's size times the matrix; render states are the caller's.
  virtual void RenderTexture(XC_Texture* pTexture, const D3DXMATRIX& matWorld);

private:
  // The texture format a picture of this file format is loaded in.
  static D3DFORMAT ChooseFormat(D3DFORMAT FileFormat);
  static void ShowCreateFailure(HRESULT hr);
  HRESULT CreateQuad();

  LPDIRECT3DVERTEXBUFFER9 m_pVB;
  XI_PackFile* m_pPackFile;
};

extern XC_TextureManager* g_pTextureManager;
