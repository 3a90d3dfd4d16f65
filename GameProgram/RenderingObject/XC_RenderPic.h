// A picture: one texture drawn as a quad of its own size in the object's world matrix, tinted by
// the object's colour, and hit by rays across that quad.  The factory builds it as "pic".
#pragma once

#include "GameProgram/RenderingObject/XC_RenderingObject.h"

class XC_Texture;

class XC_RenderPic : public XC_RenderingObject {
public:
  XC_RenderPic();
  ~XC_RenderPic() override;

  // The shared keys, then "TextureName".
  HRESULT AnalyzeDataFromNode(XC_TextNode* pTNode) override;
  void Draw() override;
  BOOL Pick(const D3DXVECTOR3* pRayOrigin, const D3DXVECTOR3* pRayDirection, float* pfDistance) override;
  // By name from the texture manager.
  virtual HRESULT SetTexture(const char* szTextureName);
  // Takes a reference of its own; null leaves the picture without texture and out of the painter.
  virtual HRESULT SetTextureObj(XC_Texture* pTextureObj);
  // With one reference for the caller; 0x80004005, writing nothing, without texture.
  virtual HRESULT GetTextureObj(XC_Texture** ppTextureObj);

private:
  XC_Texture* m_pTextureObj;
};
