// The texts a frame shows a player, read from what the painters draw, and what is wrong with them:
// a text covered by another, a text cut by the screen's edge.  A text is drawn when it is in the
// painter of a module the stack draws (from the top down to the first that hides those beneath,
// then the game's own painter), its camera sees it and its colour is not clear; its box is
// the box of the words it shows, blanks left out.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Module/XC_ModuleBase.h"
#include "GameProgram/Module/XC_ModuleManager.h"
#include "GameProgram/Module/XC_RenderModule.h"
#include "GameProgram/Painter/XC_Painter.h"
#include "tests/Code/Ui/PointerFixture.h"
#include "tests/TestSupport.h"

namespace WidgetTest {

// Pixels two boxes may share, or a box may pass the screen's edge by, before it counts: a glyph's
// cell is a little larger than its ink.
constexpr float kTextSlack = 2.0f;

struct DrawnText {
  std::string strText;
  Box Drawn;
};

// The painters a frame draws, the lowest first.
inline std::vector<XC_Painter*> DrawnPainters(XC_ModuleManager* pModules, XC_Painter* pGamePainter) {
  std::vector<XC_Painter*> Painters;
  for (XC_ModuleBase* pModule : pModules->GetModules()) {
    if (auto* pScreen = dynamic_cast<XC_RenderModule*>(pModule))
      Painters.insert(Painters.begin(), pScreen->GetPainter());
    if (!pModule->IsSeeThrough()) break;
  }
  if (pGamePainter) Painters.push_back(pGamePainter);
  return Painters;
}

inline bool IsBlank(const std::string& strWord) { return strWord.empty() || strWord == " " || strWord == "\xA1\x40"; }

// A point of a text's own space where its camera puts it on the screen, centre origin, y up.
inline D3DXVECTOR3 OnScreen(XC_RenderString* pText, const D3DXVECTOR3& vLocal) {
  D3DXMATRIX matAll = *pText->GetWorldMatrix();
  if (XC_CameraMan* pCamera = pText->GetCameraMan())
    matAll = matAll * *pCamera->GetViewMatrix() * *pCamera->GetProjectionMatrix();
  D3DXVECTOR3 vAt;
  D3DXVec3TransformCoord(&vAt, &vLocal, &matAll);
  return {vAt.x * 400.0f, vAt.y * 300.0f, 0.0f};
}

// The shown words of a text, as the painter would draw them; false when none shows.
inline bool ShownBox(XC_RenderString* pText, Box* pDrawn, std::string* pstrText) {
  const DWORD dwCount = std::min(pText->GetWordCount(), pText->GetShowWordCount());
  bool bAny = false;
  for (DWORD i = 0; i < dwCount; ++i) {
    const XC_RenderString::XC_RenderWord* pWord = pText->GetRenderWord(i);
    const std::string strWord = pWord->m_pWord->GetName() ? pWord->m_pWord->GetName() : "";
    *pstrText += strWord;
    if (IsBlank(strWord) || dynamic_cast<const XC_WordLineFeed*>(pWord->m_pWord)) continue;
    const D3DXVECTOR3 vSize(pWord->m_pWord->GetWidth(), pWord->m_pWord->GetHeight(), 0.0f);
    for (const D3DXVECTOR3& vCorner : {pWord->m_vPosition, pWord->m_vPosition + vSize}) {
      const D3DXVECTOR3 vAt = OnScreen(pText, vCorner);
      if (!bAny) *pDrawn = {vAt.x, vAt.y, vAt.x, vAt.y};
      bAny = true;
      pDrawn->fLeft = std::min(pDrawn->fLeft, vAt.x);
      pDrawn->fRight = std::max(pDrawn->fRight, vAt.x);
      pDrawn->fBottom = std::min(pDrawn->fBottom, vAt.y);
      pDrawn->fTop = std::max(pDrawn->fTop, vAt.y);
    }
  }
  return bAny;
}

// Every text the painters draw this frame, where its camera shows it, in the painters' order.
inline std::vector<DrawnText> DrawnTexts(const std::vector<XC_Painter*>& Painters) {
  XC_RenderNode::UpdateDirtyNodes();
  std::vector<DrawnText> Texts;
  for (XC_Painter* pPainter : Painters) {
    pPainter->ForEachRenderObj([&Texts](XC_RenderingObject* pObject) {
      auto* pText = dynamic_cast<XC_RenderString*>(pObject);
      if (!pText || (pText->GetColor() >> 24) == 0) return;
      float fKey = 0.0f;
      if (!pText->GetSortKey(&fKey)) return;
      DrawnText Text{"", {}};
      if (ShownBox(pText, &Text.Drawn, &Text.strText)) Texts.push_back(Text);
    });
  }
  return Texts;
}

inline std::string Describe(const DrawnText& Text) {
  const Box& B = Text.Drawn;
  return "\"" + TestSupport::Utf8Of(Text.strText) + "\" (" + std::to_string(static_cast<int>(B.fLeft)) + ", " +
         std::to_string(static_cast<int>(B.fTop)) + ") - (" + std::to_string(static_cast<int>(B.fRight)) + ", " +
         std::to_string(static_cast<int>(B.fBottom)) + ")";
}

// What a player would find wrong with the texts, one line each: pairs that cover each other by
// more than the slack, and texts cut by the screen's edge.  A text wholly off the screen is a
// text put away (some panels hide by lying above the screen).  Empty when all is well.
inline std::vector<std::string> TextFaults(std::vector<DrawnText> Texts) {
  const Box Screen{-400.0f, 300.0f, 400.0f, -300.0f};
  std::erase_if(Texts, [&Screen](const DrawnText& Text) { return !Overlap(Text.Drawn, Screen); });
  std::vector<std::string> Faults;
  const Box Edge{-400.0f - kTextSlack, 300.0f + kTextSlack, 400.0f + kTextSlack, -300.0f - kTextSlack};
  for (size_t i = 0; i < Texts.size(); ++i) {
    if (!Inside(Texts[i].Drawn, Edge)) Faults.push_back(Describe(Texts[i]) + " is cut by the screen's edge");
    for (size_t j = i + 1; j < Texts.size(); ++j) {
      const Box& A = Texts[i].Drawn;
      const Box Shrunk{A.fLeft + kTextSlack, A.fTop - kTextSlack, A.fRight - kTextSlack, A.fBottom + kTextSlack};
      if (Overlap(Shrunk, Texts[j].Drawn)) {
        Faults.push_back(Describe(Texts[i]) + " and " + Describe(Texts[j]) + " cover each other");
      }
    }
  }
  return Faults;
}

}  // namespace WidgetTest
