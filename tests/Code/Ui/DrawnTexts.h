// The texts a frame shows a player, read from what the painters draw, and what is wrong with them:
// a text covered by another (floating numbers included), a text cut by the screen's edge or by the
// picture it is drawn on.  A text is drawn when it is in the painter of a module the stack draws
// (from the top down to the first that hides those beneath, then the game's own painter), its
// camera sees it and its colour is not clear; its box is the box of the words it shows, blanks
// left out (a picture word, as the digits of a floating number, is not a blank).  A floating number
// moves every frame and is read every frame: it must stand clear of every other number, ring or
// not, and of the pictures of a panel that waits for the numbers, and read over other words by a
// dark ring round its strokes.  A picture laid out beside a text must not run its edge through the text.
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Module/XC_ModuleBase.h"
#include "GameProgram/Module/XC_ModuleManager.h"
#include "GameProgram/Module/XC_RenderModule.h"
#include "GameProgram/Painter/XC_Painter.h"
#include "GameProgram/Resource/Font/XC_TextureWord.h"
#include "tests/Code/Ui/PointerFixture.h"
#include "tests/TestSupport.h"

namespace WidgetTest {

// Pixels two boxes may share, or a box may pass the screen's edge by, before it counts: a glyph's
// cell is a little larger than its ink.
constexpr float kTextSlack = 2.0f;

// One word a text shows, where it is drawn.
struct DrawnWord {
  Box Drawn;
  // Screen pixels to a unit of the word's own size.
  float fScale;
};

struct DrawnText {
  std::string strText;
  Box Drawn;
  // Its words, blanks left out.
  std::vector<DrawnWord> Words;
  // The picture the text is drawn on (its nearest shown picture among its parents) where it has
  // one on the screen's plane.
  std::optional<Box> Panel;
  // Where the text is a floating number, the name of its script.
  std::optional<std::string> NumberKind;
  // The node the text is laid out in.
  XC_RenderNode* pParent = nullptr;
  // A line after the first that begins with a closing mark, which belongs at the end of the line
  // before ("。" alone on the last line); empty when none does.
  std::string strLoneMark;
  // Its place among everything the painters draw: what comes later is drawn over it.
  int nDrawn = 0;
};

// Floating numbers' strings, each with the name of its script.
using NumberKinds = std::map<const XC_RenderingObject*, std::string>;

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

// A mark that closes what stands before it: full stop, commas, colon, semicolon, marks of
// question and exclamation, closing brackets and quotes.
inline bool IsClosingMark(const std::string& strWord) {
  static const char* const aszMarks[] = {"。", "，", "、", "；", "：", "？", "！", "）", "」", "』"};
  return std::ranges::any_of(aszMarks, [&strWord](const char* szMark) { return strWord == szMark; });
}

// The first line after the first that begins with a closing mark: its mark; empty when none.
inline std::string LoneMark(XC_RenderString* pText) {
  const DWORD dwCount = std::min(pText->GetWordCount(), pText->GetShowWordCount());
  for (DWORD i = 1; i < dwCount; ++i) {
    const XC_RenderString::XC_RenderWord* pWord = pText->GetRenderWord(i);
    const XC_RenderString::XC_RenderWord* pBefore = pText->GetRenderWord(i - 1);
    const std::string strWord = pWord->m_pWord->GetName() ? pWord->m_pWord->GetName() : "";
    const bool bNewLine = dynamic_cast<const XC_WordLineFeed*>(pBefore->m_pWord) == nullptr &&
                          std::fabs(pWord->m_vPosition.y - pBefore->m_vPosition.y) > 0.5f;
    if (bNewLine && IsClosingMark(strWord)) return strWord;
  }
  return "";
}

// A point of a text's own space where its camera puts it on the screen, centre origin, y up.
inline D3DXVECTOR3 OnScreen(XC_RenderString* pText, const D3DXVECTOR3& vLocal) {
  D3DXMATRIX matAll = *pText->GetWorldMatrix();
  if (XC_CameraMan* pCamera = pText->GetCameraMan())
    matAll = matAll * *pCamera->GetViewMatrix() * *pCamera->GetProjectionMatrix();
  D3DXVECTOR3 vAt;
  D3DXVec3TransformCoord(&vAt, &vLocal, &matAll);
  return {vAt.x * 400.0f, vAt.y * 300.0f, 0.0f};
}

inline Box Joined(const Box& A, const Box& B) {
  return {std::min(A.fLeft, B.fLeft), std::max(A.fTop, B.fTop), std::max(A.fRight, B.fRight),
          std::min(A.fBottom, B.fBottom)};
}

// The shown words of a text, as the painter would draw them, and the box of them all; false when
// none shows.
inline bool ShownBox(XC_RenderString* pText, Box* pDrawn, std::string* pstrText, std::vector<DrawnWord>* pWords = nullptr) {
  const DWORD dwCount = std::min(pText->GetWordCount(), pText->GetShowWordCount());
  bool bAny = false;
  for (DWORD i = 0; i < dwCount; ++i) {
    const XC_RenderString::XC_RenderWord* pWord = pText->GetRenderWord(i);
    const bool bPicture = dynamic_cast<const XC_TextureWord*>(pWord->m_pWord) != nullptr;
    const std::string strWord = pWord->m_pWord->GetName() ? pWord->m_pWord->GetName() : "";
    *pstrText += bPicture && strWord.empty() ? "#" : strWord;
    if ((!bPicture && IsBlank(strWord)) || dynamic_cast<const XC_WordLineFeed*>(pWord->m_pWord)) continue;
    const float fHeight = pWord->m_pWord->GetHeight();
    const D3DXVECTOR3 vSize(pWord->m_pWord->GetWidth(), fHeight, 0.0f);
    const D3DXVECTOR3 vLow = OnScreen(pText, pWord->m_vPosition), vHigh = OnScreen(pText, pWord->m_vPosition + vSize);
    const Box Word{std::min(vLow.x, vHigh.x), std::max(vLow.y, vHigh.y), std::max(vLow.x, vHigh.x),
                   std::min(vLow.y, vHigh.y)};
    *pDrawn = bAny ? Joined(*pDrawn, Word) : Word;
    bAny = true;
    if (pWords) pWords->push_back({Word, fHeight > 0.0f ? (Word.fTop - Word.fBottom) / fHeight : 0.0f});
  }
  return bAny;
}

// The box of the picture a screen text is drawn on: its nearest parent that is a shown picture
// with an extent.
inline std::optional<Box> PanelOf(XC_RenderString* pText) {
  for (XC_RenderNode* pNode = pText->GetParent(); pNode; pNode = pNode->GetParent()) {
    auto* pPicture = dynamic_cast<XC_RenderAnimation*>(pNode);
    if (!pPicture || !pPicture->IsShow()) continue;
    const Box Drawn = PictureBox(pPicture);
    if (Drawn.fRight - Drawn.fLeft > 1.0f && Drawn.fTop - Drawn.fBottom > 1.0f) return Drawn;
  }
  return std::nullopt;
}

// Every text the painters draw this frame, where its camera shows it, in the painters' order; the
// floating numbers among them know their kind.
inline std::vector<DrawnText> DrawnTexts(const std::vector<XC_Painter*>& Painters, const NumberKinds& Numbers = {}) {
  XC_RenderNode::UpdateDirtyNodes();
  std::vector<DrawnText> Texts;
  int nDrawn = 0;
  for (XC_Painter* pPainter : Painters) {
    pPainter->ForEachRenderObj([&Texts, &Numbers, &nDrawn](XC_RenderingObject* pObject) {
      ++nDrawn;
      auto* pText = dynamic_cast<XC_RenderString*>(pObject);
      if (!pText || (pText->GetColor() >> 24) == 0) return;
      float fKey = 0.0f;
      if (!pText->GetSortKey(&fKey)) return;
      DrawnText Text{"", {}, {}, std::nullopt, std::nullopt, pText->GetParent(), "", nDrawn};
      if (!ShownBox(pText, &Text.Drawn, &Text.strText, &Text.Words)) return;
      Text.strLoneMark = LoneMark(pText);
      if (pText->GetCoordinateSystem() == CS_Screen) Text.Panel = PanelOf(pText);
      if (const auto Number = Numbers.find(pText); Number != Numbers.end()) Text.NumberKind = Number->second;
      Texts.push_back(Text);
    });
  }
  return Texts;
}

inline std::string Describe(const Box& B) {
  return "(" + std::to_string(static_cast<int>(B.fLeft)) + ", " + std::to_string(static_cast<int>(B.fTop)) + ") - (" +
         std::to_string(static_cast<int>(B.fRight)) + ", " + std::to_string(static_cast<int>(B.fBottom)) + ")";
}

inline std::string Describe(const DrawnText& Text) {
  return (Text.NumberKind ? *Text.NumberKind + " " : std::string()) + "\"" + TestSupport::Utf8Of(Text.strText) + "\" " +
         Describe(Text.Drawn);
}

inline Box Grown(const Box& B, float fBy) { return {B.fLeft - fBy, B.fTop + fBy, B.fRight + fBy, B.fBottom - fBy}; }

// Two boxes that share more than the slack.
inline bool Cover(const Box& A, const Box& B) { return Overlap(Grown(A, -kTextSlack), B); }

// What a player would find wrong with the texts, one line each: pairs that cover each other by
// more than the slack, texts cut by the screen's edge, and texts that begin on the picture they
// are drawn on and run past its side (a text wholly beside its picture is a label placed there).
// A text wholly off the screen is a text put away (some panels hide by lying above the screen).
// Empty when all is well.
inline std::vector<std::string> TextFaults(std::vector<DrawnText> Texts) {
  const Box Screen{-400.0f, 300.0f, 400.0f, -300.0f};
  std::erase_if(Texts, [&Screen](const DrawnText& Text) { return !Overlap(Text.Drawn, Screen); });
  std::vector<std::string> Faults;
  const Box Edge = Grown(Screen, kTextSlack);
  for (size_t i = 0; i < Texts.size(); ++i) {
    const std::optional<Box>& Panel = Texts[i].Panel;
    if (!Inside(Texts[i].Drawn, Edge)) Faults.push_back(Describe(Texts[i]) + " is cut by the screen's edge");
    if (!Texts[i].strLoneMark.empty()) {
      Faults.push_back(Describe(Texts[i]) + " begins a line with \"" + TestSupport::Utf8Of(Texts[i].strLoneMark) + "\"");
    }
    if (Panel && Overlap(Texts[i].Drawn, *Panel) && !Inside(Texts[i].Drawn, Grown(*Panel, kTextSlack))) {
      Faults.push_back(Describe(Texts[i]) + " runs past the picture it is drawn on");
    }
    for (size_t j = i + 1; j < Texts.size(); ++j) {
      if (Cover(Texts[i].Drawn, Texts[j].Drawn)) {
        Faults.push_back(Describe(Texts[i]) + " and " + Describe(Texts[j]) + " cover each other");
      }
    }
  }
  return Faults;
}

// A picture the painters draw on the screen's plane, with the node it is laid out in.
struct DrawnPicture {
  std::string strName;
  Box Drawn;
  XC_RenderNode* pParent;
  // Its place among everything the painters draw, as a text's.
  int nDrawn = 0;
};

inline std::string NameOf(XC_RenderAnimation* pPicture) {
  XC_AnimationObject* pAniObj = nullptr;
  if (FAILED(pPicture->GetAnimationObject(&pAniObj)) || !pAniObj) return "";
  const std::string strName = pAniObj->GetName() ? pAniObj->GetName() : "";
  pAniObj->Release();
  return strName;
}

// Every picture with an extent that the painters draw this frame on the screen's plane.
inline std::vector<DrawnPicture> DrawnPictures(const std::vector<XC_Painter*>& Painters) {
  XC_RenderNode::UpdateDirtyNodes();
  std::vector<DrawnPicture> Pictures;
  int nDrawn = 0;
  for (XC_Painter* pPainter : Painters) {
    pPainter->ForEachRenderObj([&Pictures, &nDrawn](XC_RenderingObject* pObject) {
      ++nDrawn;
      auto* pPicture = dynamic_cast<XC_RenderAnimation*>(pObject);
      float fKey = 0.0f;
      if (!pPicture || pPicture->GetCoordinateSystem() != CS_Screen || (pPicture->GetColor() >> 24) == 0 ||
          !pPicture->GetSortKey(&fKey))
        return;
      const Box Drawn = PictureBox(pPicture);
      if (Drawn.fRight - Drawn.fLeft > 1.0f && Drawn.fTop - Drawn.fBottom > 1.0f)
        Pictures.push_back({NameOf(pPicture), Drawn, pPicture->GetParent(), nDrawn});
    });
  }
  return Pictures;
}

// Texts that the edge of a picture laid out beside them, in the same node, runs through: the
// picture covers part of the text, or the text runs off it.  A picture wholly under or within a
// text is the text's backdrop or mark.
inline std::vector<std::string> EdgeFaults(const std::vector<DrawnText>& Texts, const std::vector<DrawnPicture>& Pictures) {
  std::vector<std::string> Faults;
  for (const DrawnText& Text : Texts) {
    for (const DrawnPicture& Picture : Pictures) {
      if (Picture.pParent != Text.pParent || !Cover(Text.Drawn, Picture.Drawn) ||
          Inside(Text.Drawn, Grown(Picture.Drawn, kTextSlack)) || Inside(Picture.Drawn, Grown(Text.Drawn, kTextSlack)))
        continue;
      Faults.push_back(Describe(Text) + " is crossed by the edge of " + Picture.strName + " " + Describe(Picture.Drawn));
    }
  }
  return Faults;
}

// Whether a node lies within another, or is it.
inline bool IsWithin(XC_RenderNode* pNode, const XC_RenderNode* pAncestor) {
  for (; pNode; pNode = pNode->GetParent()) {
    if (pNode == pAncestor) return true;
  }
  return false;
}

// The floating numbers under the pictures of a panel, one line a number and picture.
inline std::vector<std::string> NumbersUnder(const std::vector<DrawnText>& Texts, const std::vector<DrawnPicture>& Pictures,
                                             const XC_RenderNode* pPanel) {
  std::vector<std::string> Faults;
  for (const DrawnText& Text : Texts) {
    if (!Text.NumberKind) continue;
    for (const DrawnPicture& Picture : Pictures) {
      if (IsWithin(Picture.pParent, pPanel) && Cover(Text.Drawn, Picture.Drawn))
        Faults.push_back(Describe(Text) + " is under " + Picture.strName + " " + Describe(Picture.Drawn));
    }
  }
  return Faults;
}

// The floating numbers a player cannot read whole, one line each: cut by the screen's edge, or
// under a picture or a text drawn after them (a window or a menu in front of a number hides some
// of its digits).  A number wholly off the screen rises over a unit the camera does not show.
inline std::vector<std::string> NumbersNotWhole(const std::vector<DrawnText>& Texts, const std::vector<DrawnPicture>& Pictures) {
  const Box Screen{-400.0f, 300.0f, 400.0f, -300.0f};
  std::vector<std::string> Faults;
  for (const DrawnText& Number : Texts) {
    if (!Number.NumberKind || !Overlap(Number.Drawn, Screen)) continue;
    if (!Inside(Number.Drawn, Grown(Screen, kTextSlack))) Faults.push_back(Describe(Number) + " is cut by the screen's edge");
    for (const DrawnPicture& Picture : Pictures) {
      if (Picture.nDrawn > Number.nDrawn && Cover(Number.Drawn, Picture.Drawn))
        Faults.push_back(Describe(Number) + " is under " + Picture.strName + " " + Describe(Picture.Drawn));
    }
    for (const DrawnText& Text : Texts) {
      if (!Text.NumberKind && Text.nDrawn > Number.nDrawn && Cover(Number.Drawn, Text.Drawn))
        Faults.push_back(Describe(Number) + " is under " + Describe(Text));
    }
  }
  return Faults;
}

inline bool IsHitCount(const DrawnText& Text) { return Text.NumberKind && Text.strText.ends_with(" HIT"); }

// A name as the game finds a file: no regard to case or to the kind of slash.
inline std::string NameKey(std::string strName) {
  std::ranges::transform(strName, strName.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::ranges::replace(strName, '/', '\\');
  return strName;
}

// The animations that carry their words drawn into their pictures (buttons, headings, captions),
// from the sample's table of them (tools/button_labels.txt: name, kind and words a line).
inline std::set<std::string> LabelNames(const std::string& strTable) {
  std::set<std::string> Names;
  std::istringstream Lines(strTable);
  for (std::string strLine; std::getline(Lines, strLine);) {
    std::istringstream Fields(strLine);
    std::string strName, strKind;
    if (!(Fields >> strName >> strKind) || strName.starts_with("#")) continue;
    if (strKind == "button" || strKind == "heading" || strKind == "caption") Names.insert(NameKey(strName));
  }
  return Names;
}

// The pictures among those drawn that carry words.
inline std::vector<DrawnPicture> LabelPictures(const std::vector<DrawnPicture>& Pictures, const std::set<std::string>& Names) {
  std::vector<DrawnPicture> Labels;
  std::ranges::copy_if(Pictures, std::back_inserter(Labels),
                       [&Names](const DrawnPicture& Picture) { return Names.contains(NameKey(Picture.strName)); });
  return Labels;
}

// How the floating numbers' pictures keep their strokes apart from what lies behind them: the
// narrowest dark ring any of them draws round its light strokes, in units of the words' own size;
// 0 where a stroke meets the clear ground.
struct NumberOutline {
  float fRing = 0.0f;
};

// Screen pixels of dark ring round every stroke of a number that keep its strokes apart from the
// strokes of words behind it.
constexpr float kReadableRing = 1.5f;

inline bool WordsCross(const std::vector<DrawnWord>& A, const std::vector<DrawnWord>& B) {
  return std::ranges::any_of(A, [&B](const DrawnWord& a) {
    return std::ranges::any_of(B, [&a](const DrawnWord& b) { return Cover(a.Drawn, b.Drawn); });
  });
}

// The floating numbers a player cannot read against what lies behind them, one line each: a word
// of a number over a word of another number drawn before it, whatever their rings (two opaque
// numbers one over the other read as one garbled number); over a word of a text or of a label (a
// picture that carries its words) drawn before it, without a dark ring of kReadableRing pixels
// round its strokes: a light stroke over the strokes of other words merges with them.  Over the
// field or a plain window a number reads as it is.  A hit count may lie over the count before it:
// each later count is drawn in front of the one before, as a multi-hit runs up.
inline std::vector<std::string> NumbersNotReadable(const std::vector<DrawnText>& Texts, const std::vector<DrawnPicture>& Labels,
                                                   const NumberOutline& Outline) {
  std::vector<std::string> Faults;
  for (const DrawnText& Number : Texts) {
    if (!Number.NumberKind) continue;
    std::vector<DrawnWord> Bare;
    std::ranges::copy_if(Number.Words, std::back_inserter(Bare),
                         [&Outline](const DrawnWord& Word) { return Outline.fRing * Word.fScale < kReadableRing; });
    for (const DrawnText& Other : Texts) {
      if (Other.nDrawn >= Number.nDrawn || (IsHitCount(Number) && IsHitCount(Other))) continue;
      if (Other.NumberKind && WordsCross(Number.Words, Other.Words))
        Faults.push_back(Describe(Number) + " lies over the number " + Describe(Other));
      else if (!Other.NumberKind && WordsCross(Bare, Other.Words))
        Faults.push_back(Describe(Number) + " lies over the words of " + Describe(Other) + " with no ring round its strokes");
    }
    for (const DrawnPicture& Label : Labels) {
      const auto Over = [&Label](const DrawnWord& Word) { return Cover(Word.Drawn, Label.Drawn); };
      if (Label.nDrawn < Number.nDrawn && std::ranges::any_of(Bare, Over))
        Faults.push_back(Describe(Number) + " lies over the label " + Label.strName + " " + Describe(Label.Drawn) +
                         " with no ring round its strokes");
    }
  }
  return Faults;
}

// The floating numbers that must read on their own (IsChecked) and run into something, one line
// each: a word of theirs over a word of another number, or over a picture or a text of the
// screens (a box, a panel, a menu), in front or behind, whatever ring their pictures draw.
inline std::vector<std::string> NumbersRunInto(const std::vector<DrawnText>& Texts, const std::vector<DrawnPicture>& Pictures,
                                               const std::function<bool(const DrawnText&)>& IsChecked) {
  std::vector<std::string> Faults;
  for (const DrawnText& Number : Texts) {
    if (!Number.NumberKind || !IsChecked(Number)) continue;
    for (const DrawnText& Other : Texts) {
      // Two such numbers that run into each other are one fault.
      const bool bToldOnce = Other.NumberKind && IsChecked(Other) && &Other < &Number;
      if (&Other != &Number && !bToldOnce && WordsCross(Number.Words, Other.Words))
        Faults.push_back(Describe(Number) + " runs into " + Describe(Other));
    }
    for (const DrawnPicture& Picture : Pictures) {
      if (std::ranges::any_of(Number.Words, [&Picture](const DrawnWord& Word) { return Cover(Word.Drawn, Picture.Drawn); }))
        Faults.push_back(Describe(Number) + " runs into " + Picture.strName + " " + Describe(Picture.Drawn));
    }
  }
  return Faults;
}

// What a floating number must stand clear of besides the other numbers: no text, for the screen's
// strip and panels stand in front of the field the numbers rise from as they stand in front of its
// figures; or every text, while a show puts its words over the field (the battle's finish).
enum class ENumbersClearOf { Numbers, Texts };

// The floating numbers a player sees covered, one line a pair; read on every frame they are drawn.
// A number stands clear of every other number, of its blow or of another: the game begins a
// number only where none stands.  Two hit counts may cover each other: each later count is drawn
// in front of the one before, as a multi-hit runs up.
inline std::vector<std::string> NumberFaults(const std::vector<DrawnText>& Texts, ENumbersClearOf eClearOf) {
  std::vector<std::string> Faults;
  for (size_t i = 0; i < Texts.size(); ++i) {
    for (size_t j = i + 1; j < Texts.size(); ++j) {
      const DrawnText& A = Texts[i];
      const DrawnText& B = Texts[j];
      const bool bBoth = A.NumberKind && B.NumberKind;
      const bool bChecked = bBoth ? !IsHitCount(A) || !IsHitCount(B)
                                  : (A.NumberKind || B.NumberKind) && eClearOf == ENumbersClearOf::Texts;
      if (bChecked && Cover(A.Drawn, B.Drawn)) {
        Faults.push_back(Describe(A) + " and " + Describe(B) + (bBoth ? ", floating numbers," : ", a floating number and a text,") + " cover each other");
      }
    }
  }
  return Faults;
}

}  // namespace WidgetTest
