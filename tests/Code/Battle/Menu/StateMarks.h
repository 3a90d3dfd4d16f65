// The state icons of the unit panels as a player reads them: each icon drawn stands on the base map
// of its own panel, beside the name and gauges of the unit it belongs to, not alone elsewhere on
// the screen.
#pragma once

#include <string>
#include <vector>

#include "Code/Battle/Menu/XC_PersonState.h"
#include "GameProgram/Painter/XC_Painter.h"
#include "GameProgram/RenderingObject/XC_RenderPic.h"
#include "GameProgram/Resource/XC_Texture.h"
#include "tests/Code/Ui/DrawnTexts.h"

namespace StateMarks {

// Where a picture is drawn that stretches its texture's image over a square centred on its place.
inline WidgetTest::Box PicBox(XC_RenderPic* pPicture) {
  const D3DXVECTOR3 vAt = *pPicture->GetWorldPositionPtr();
  const D3DXVECTOR3 vScale = pPicture->GetWorldScale();
  XC_Texture* pTexture = nullptr;
  if (FAILED(pPicture->GetTextureObj(&pTexture)) || !pTexture) return {vAt.x, vAt.y, vAt.x, vAt.y};
  const float fHalfWidth = pTexture->GetImageWidth() * vScale.x / 2.0f;
  const float fHalfHeight = pTexture->GetImageHeight() * vScale.y / 2.0f;
  pTexture->Release();
  return {vAt.x - fHalfWidth, vAt.y + fHalfHeight, vAt.x + fHalfWidth, vAt.y - fHalfHeight};
}

// Every state icon the painters draw off the base map of its panel, one line each; empty when all
// stand on theirs.
inline std::vector<std::string> Faults(const std::vector<XC_Painter*>& Painters) {
  XC_RenderNode::UpdateDirtyNodes();
  std::vector<std::string> Found;
  for (XC_Painter* pPainter : Painters) {
    pPainter->ForEachRenderObj([&Found](XC_RenderingObject* pObject) {
      auto* pIcon = dynamic_cast<XC_RenderPic*>(pObject);
      auto* pPanel = pIcon ? dynamic_cast<XC_PersonState*>(pIcon->GetParent()) : nullptr;
      float fKey = 0.0f;
      if (!pPanel || (pIcon->GetColor() >> 24) == 0 || !pIcon->GetSortKey(&fKey)) return;
      const WidgetTest::Box Icon = PicBox(pIcon);
      const WidgetTest::Box Base = WidgetTest::PictureBox(pPanel->GetBaseMapObj());
      if (!pPanel->GetBaseMapObj()->IsShow() || !WidgetTest::Inside(Icon, WidgetTest::Grown(Base, WidgetTest::kTextSlack)))
        Found.push_back("a state icon " + WidgetTest::Describe(Icon) + " off its panel's base map " + WidgetTest::Describe(Base));
    });
  }
  return Found;
}

}  // namespace StateMarks
