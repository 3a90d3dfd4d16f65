// A gauge of two packed 2D images: an alpha-blended background (the frame or empty gauge) and a
// foreground that carries its fill order in its alpha channel and is cut by alpha testing at a
// reference derived from the percentage, so the drawn part grows with it.
#pragma once

#include "GameProgram/RenderingObject/XC_RenderingObject.h"

class XC_2DTexture;

class XC_RenderPercentageBar : public XC_RenderingObject {
public:
  XC_RenderPercentageBar();
  ~XC_RenderPercentageBar() override;

  // The shared keys, then "Background" and "Foreground".
  HRESULT AnalyzeDataFromNode(XC_TextNode* pTNode) override;
  void Draw() override;
  // Always among the blended objects.
  BOOL IsAlphaBlend() override { return TRUE; }
  // By name from the 2D texture manager.
  virtual HRESULT SetForegroundTexture(const char* szForegroundTextureName);
  // Takes a reference of its own; the bar can be drawn exactly while it has a foreground.
  virtual HRESULT SetForegroundTextureObj(XC_2DTexture* pTextureObj);
  virtual HRESULT SetBackgroundTexture(const char* szTextureName);
  virtual HRESULT SetBackgroundTextureObj(XC_2DTexture* pTextureObj);
  // 0 empty to 1 full; values beyond show an empty or a full bar.
  virtual void SetPercentage(float f);

  float GetPercentage() const { return m_fPercentage; }
  DWORD GetAlphaRef() const { return m_dwAlphaRef; }

private:
  using ObjectSetter = HRESULT (XC_RenderPercentageBar::*)(XC_2DTexture*);
  // Takes the image by name and hands it to the setter; the statement names it in reports.
  HRESULT SetTextureByName(const char* szName, ObjectSetter pfnSet, const char* szStatement);

  float m_fPercentage;
  DWORD m_dwAlphaRef;
  XC_2DTexture* m_pForegroundTextureObj;
  XC_2DTexture* m_pBackgroundTextureObj;
};
