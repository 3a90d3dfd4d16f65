// The bitmap font: words taken from the glyph cells of a JC_D3DFont, which reads .fon files.
#pragma once

#include <memory>

#include "GameProgram/Common/XC_String.h"
#include "GameProgram/Resource/Font/XI_D3DFont.h"
#include "ProgramCode/DirectX/D3d/JC_D3DFont.h"

class XC_D3DFont_Fon : public XI_D3DFont {
public:
  XC_D3DFont_Fon();
  ~XC_D3DFont_Fon() override;

  // Glyph textures of 128 x 128 texels in A4R4G4B4 on the device of g_pVar.
  virtual HRESULT Init(DWORD dwHeight, const char* szFaceName, const char* szFontFilePathName);
  virtual HRESULT Fini();

  HRESULT CreateObjct(const char* szResourceName, XC_Resource** ppResourceObj) override;
  HRESULT DeleteResource(XC_Resource* pResourceObj) override;

private:
  DWORD m_dwHeight;
  XC_String m_strFaceName;
  XC_String m_strFontFilePathName;
  std::unique_ptr<JC_D3DFont> m_pJC_D3DFontObj;
  XS_D3DFontInitiationInfo m_D3DFontInitiationInfoObj;
  XS_D3DFontCreateInfo m_D3DFontCreateInfoObj;
};
