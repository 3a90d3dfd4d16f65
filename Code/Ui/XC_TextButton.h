// A button with a line of text over the first picture of its button animation.  The picture's
// own place in the animation file says where the label stands, so one label position serves
// every size of button picture.
#pragma once

#include "Code/Ui/XC_Button.h"

class XC_RenderString;

class XC_TextButton : public XC_Button {
public:
  XC_TextButton();

  using XC_Button::Initiate;
  // The label colour and fade follow the button.
  void SetColor(DWORD dwColor) override;

  // nFontSize: 0, 1 or 2.  E_FAIL when the animation has no picture on its first page to place
  // the label by (the label stays, at the origin).
  virtual HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, const char* szButtonAni, DWORD nFontSize);
  // White text.
  virtual HRESULT SetText(const char* szText);

  XC_RenderString* GetText() { return m_pRS_Text; }

private:
  // The label at the first picture's centre, lowered to sit in the middle of the font's line.
  HRESULT PlaceLabel(DWORD nFontSize);

  XC_RenderString* m_pRS_Text;
};
