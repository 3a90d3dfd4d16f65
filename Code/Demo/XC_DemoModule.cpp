#include "Code/Demo/XC_DemoModule.h"

XC_DemoModule::XC_DemoModule() = default;

void XC_DemoModule::Place(XC_RenderingObject* pObject, float fScreenX, float fScreenY) {
  // The screen camera looks at the middle of the 800 x 600 screen with y up.
  pObject->SetPosition(fScreenX - 400.0f, 300.0f - fScreenY, 0.0f);
  pObject->SetEnvironmentOfRender(GetEnvironmentOfRender());
  pObject->SetCoordinateSystem(CS_Screen);
  pObject->SetRenderable(TRUE);
  pObject->SetShow(TRUE);
}

void XC_DemoModule::PlaceFlipBook(float fScreenX, float fScreenY) { Place(&m_FlipBook, fScreenX, fScreenY); }

void XC_DemoModule::PlaceText(float fScreenX, float fScreenY) { Place(&m_Text, fScreenX, fScreenY); }

void XC_DemoModule::Update(float fElapsedTime) { m_FlipBook.Advance(fElapsedTime); }
