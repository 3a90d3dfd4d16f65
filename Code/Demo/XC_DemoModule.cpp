#include "Code/Demo/XC_DemoModule.h"

XC_DemoModule::XC_DemoModule() = default;

void XC_DemoModule::Join(XC_RenderingObject* pObject, XE_CoordinateSystem eCS) {
  pObject->SetEnvironmentOfRender(GetEnvironmentOfRender());
  pObject->SetCoordinateSystem(eCS);
  pObject->SetShow(TRUE);
}

void XC_DemoModule::PlaceOnScreen(XC_RenderingObject* pObject, float fScreenX, float fScreenY) {
  // The screen camera looks at the middle of the 800 x 600 screen with y up.
  pObject->SetPosition(fScreenX - 400.0f, 300.0f - fScreenY, 0.0f);
  Join(pObject, CS_Screen);
}

void XC_DemoModule::PlaceFlipBook(float fScreenX, float fScreenY) { PlaceOnScreen(&m_FlipBook, fScreenX, fScreenY); }

void XC_DemoModule::PlaceText(float fScreenX, float fScreenY) { PlaceOnScreen(&m_Text, fScreenX, fScreenY); }

void XC_DemoModule::PlaceMesh() {
  XC_SetDirectState* pStates = m_Mesh.GetSetDirectStateObj();
  pStates->SetRenderState(D3DRS_LIGHTING, TRUE);
  // The mesh is a thin sheet: both of its sides show.
  pStates->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  // Stand the sheet's middle on the origin and turn it to the camera.
  m_Mesh.SetPosition(0.0f, -1.5f, 0.0f);
  m_Mesh.SetScale(1.5f, 1.5f, 1.5f);
  Join(&m_Mesh, CS_World);
}

void XC_DemoModule::Update(float fElapsedTime) {
  m_FlipBook.Advance(fElapsedTime);
  m_Mesh.Advance(fElapsedTime);
}
