// The system font: each character drawn with GDI into a bitmap and copied into a texture of its
// own (A4R4G4B4, white with the coverage as alpha).
#pragma once

#include "GameProgram/Resource/Font/XI_D3DFont.h"
#include "Platform/Gdi/Gdi.h"

class XC_D3DFont : public XI_D3DFont {
public:
  XC_D3DFont();
  ~XC_D3DFont() override;

  // Big5 character set, TrueType, proof quality; the face name must be shorter than 32 characters.
  virtual HRESULT Init(IDirect3DDevice9* pD3DDevice, const char* szFaceName, DWORD dwHeight);
  virtual HRESULT Init(IDirect3DDevice9* pD3DDevice, const LOGFONTA* pLogFont);
  virtual HRESULT Fini();

  HRESULT CreateObjct(const char* szResourceName, XC_Resource** ppResourceObj) override;
  HRESULT DeleteResource(XC_Resource* pResourceObj) override;

  LONG GetTextureWidth() const { return m_lTextureWidth; }

private:
  HRESULT CreateBitmap();
  HRESULT MeasureWord(const char* szText, int nBytes, SIZE* pSize);
  HRESULT CreateWordTexture(const SIZE& Size, IDirect3DTexture9** ppTexture);

  IDirect3DDevice9* m_pD3DDevice;
  HFONT m_hFont;
  LONG m_lTextureWidth;
  HBITMAP m_hDIBSection;
  DWORD* m_pDIBBits;
  HDC m_hMemDC;
  RECT m_DrawRect;
};
