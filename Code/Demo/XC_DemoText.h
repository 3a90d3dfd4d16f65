// A line of text drawn with the glyphs of a bitmap font, left to right from its position (the
// lower-left corner of the first glyph cell).
#pragma once

#include "GameProgram/Common/XC_String.h"
#include "GameProgram/RenderingObject/XC_RenderingObject.h"

class JC_D3DFont;
struct IDirect3DDevice9;

class XC_DemoText : public XC_RenderingObject {
public:
  XC_DemoText();

  // The font is not owned.
  void SetText(IDirect3DDevice9* pDevice, JC_D3DFont* pFont, const char* szText);
  void Draw() override;
  BOOL IsAlphaBlend() override { return TRUE; }

private:
  IDirect3DDevice9* m_pDevice;
  JC_D3DFont* m_pFont;
  XC_String m_strText;
};
