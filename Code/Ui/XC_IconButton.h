// A button with a small picture and a line of text on its face.  Both are children of the button
// picture, so they move with its pressed and pointed-at offsets and take its colour.
#pragma once

#include "Code/Ui/XC_Button.h"

class XC_RenderPic;
class XC_RenderString;

class XC_IconButton : public XC_Button {
public:
  XC_IconButton();

  HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, const char* szButtonAni) override;
  // The picture, the icon and the caption alike; the highlight keeps its own colour.
  void SetColor(DWORD dwColor) override;

  // A choice's selected look (page 2), disabled until unselected (page 0, enabled).
  void SetSelected(BOOL bSelected);
  HRESULT SetIcon(const char* szIconBmp);
  // Text with the caption's inline tags.
  HRESULT SetText(const char* szText, DWORD dwColor);
  HRESULT SetTextOption(BOOL bFontFrame);
  // Both move by the amounts from where they stand.
  void SetIconPosition(float fX, float fY, float fZ);
  void SetTextPosition(float fX, float fY, float fZ);
  XC_RenderString* GetTextObj() { return m_pRS_Text; }
  XC_RenderPic* GetIconObj() { return m_pRP_Icon; }

private:
  XC_RenderPic* m_pRP_Icon;
  XC_RenderString* m_pRS_Text;
};
