// A button with a line of text drawn over the first picture of its button animation: the site
// buttons of the town, the rows of the favour talk.
#pragma once

#include "Code/Ui/XC_Button.h"

class XC_RenderString;

class XC_TextButton : public XC_Button {
public:
  XC_TextButton();

  // The label follows the button's colour, so it fades and tints with it.
  void SetColor(DWORD dwColor) override;

  // The button, then its label in font nFontSize (0, 1 or 2) centred on the first picture.
  virtual HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, const char* szButtonAni, int nFontSize);
  // The label in white.
  virtual HRESULT SetText(const char* szText);

  XC_RenderString* GetText() { return m_pRS_Text; }

private:
  XC_RenderString* m_pRS_Text;
};
