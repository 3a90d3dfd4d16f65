// The demonstration's one screen: a looping animation and a line of text, drawn by its painter.
#pragma once

#include "Code/Demo/XC_DemoFlipBook.h"
#include "Code/Demo/XC_DemoText.h"
#include "GameProgram/Module/XC_RenderModule.h"

class XC_DemoModule : public XC_RenderModule {
public:
  XC_DemoModule();

  // Both drawables join this module's painter in screen space at screen pixels (x right, y down).
  void PlaceFlipBook(float fScreenX, float fScreenY);
  void PlaceText(float fScreenX, float fScreenY);
  void Update(float fElapsedTime) override;

  XC_DemoFlipBook* GetFlipBook() { return &m_FlipBook; }
  XC_DemoText* GetText() { return &m_Text; }

private:
  void Place(XC_RenderingObject* pObject, float fScreenX, float fScreenY);

  XC_DemoFlipBook m_FlipBook;
  XC_DemoText m_Text;
};
