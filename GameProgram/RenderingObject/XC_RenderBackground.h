// A panorama: one texture drawn as a quad of its own size whose horizontal texture offset follows
// the heading of the world camera, so that it scrolls as the camera turns.  The factory builds it
// as "background".
#pragma once

#include "GameProgram/RenderingObject/XC_RenderingObject.h"

class XC_Texture;

class XC_RenderBackground : public XC_RenderingObject {
public:
  XC_RenderBackground();
  ~XC_RenderBackground() override;

  // The shared keys, then "TextureName" and "fRotateSpeed".
  HRESULT AnalyzeDataFromNode(XC_TextNode* pTNode) override;
  void Draw() override;
  // Takes a reference of its own; null leaves the panorama without texture and out of the painter.
  virtual HRESULT SetTextureObj(XC_Texture* pTextureObj);
  // No reference added; 0x80004005, writing nothing, without texture.
  virtual HRESULT GetTextureObj(XC_Texture** ppTextureObj);
  // Texture widths scrolled per half turn of the camera.
  virtual void SetRotateSpeed(float fRotateSpeed);
  virtual float GetRotateSpeed();

private:
  XC_Texture* m_pTextureObj;
  float m_fRotateSpeed;
};
