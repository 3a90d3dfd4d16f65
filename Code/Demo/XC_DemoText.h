// A line of text drawn with the words of a font, left to right from its position (the lower-left
// corner of the first character), tinted by the object's colour.
#pragma once

#include <vector>

#include "GameProgram/RenderingObject/XC_RenderingObject.h"

class XI_D3DFont;
class XI_Word;

class XC_DemoText : public XC_RenderingObject {
public:
  XC_DemoText();
  ~XC_DemoText() override;

  // Holds the words of the text's characters until the next text; the font must outlive them.
  HRESULT SetText(XI_D3DFont* pFont, const char* szText);
  void SetColor(DWORD dwColor) override;
  void Draw() override;

private:
  void ReleaseWords();

  std::vector<XI_Word*> m_Words;
};
