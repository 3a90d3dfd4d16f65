// A word that shows a picture of the texture manager among the characters.  It lives outside any
// font and counts its references itself.
#pragma once

#include "GameProgram/Resource/Font/XI_Word.h"

class XC_Texture;

class XC_TextureWord : public XI_Word {
public:
  XC_TextureWord();
  ~XC_TextureWord() override;

  // Takes its own reference and the texture's picture size as the word's.
  virtual HRESULT SetTexture(XC_Texture* pTextureObj);
  // The picture it shows; null before SetTexture.
  XC_Texture* GetTextureObj() const { return m_pTextureObj; }
  HRESULT Render(const D3DXMATRIX* pWorldMatrix) override;
  DWORD AddRef() override;
  // Deletes the word at 0.
  void Release() override;
  DWORD GetRef() override;

private:
  XC_Texture* m_pTextureObj;
};
