// The demonstration's one screen: a looping animation and a line of text on the screen layer and
// a skinned mesh in the world, all drawn by its painter.
#pragma once

#include "Code/Demo/XC_DemoFlipBook.h"
#include "Code/Demo/XC_DemoMesh.h"
#include "Code/Demo/XC_DemoText.h"
#include "GameProgram/Module/XC_RenderModule.h"

class XC_DemoModule : public XC_RenderModule {
public:
  XC_DemoModule();

  // The screen drawables join this module's painter at screen pixels (x right, y down).
  void PlaceFlipBook(float fScreenX, float fScreenY);
  void PlaceText(float fScreenX, float fScreenY);
  // The mesh joins it at the world's origin, lit and fogged by the world lights.
  void PlaceMesh();
  void Update(float fElapsedTime) override;

  XC_DemoFlipBook* GetFlipBook() { return &m_FlipBook; }
  XC_DemoText* GetText() { return &m_Text; }
  XC_DemoMesh* GetMesh() { return &m_Mesh; }

private:
  void Join(XC_RenderingObject* pObject, XE_CoordinateSystem eCS);
  void PlaceOnScreen(XC_RenderingObject* pObject, float fScreenX, float fScreenY);

  XC_DemoFlipBook m_FlipBook;
  XC_DemoText m_Text;
  XC_DemoMesh m_Mesh;
};
