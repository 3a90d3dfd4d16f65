// The turn strip's order numbers as a player reads them off a drawn frame: the strokes of each
// number are there in its colour (nothing is drawn over them) and stand out from what lies round
// them by the contrast small text needs.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Code/Battle/Menu/FC_BattlePersonOrder.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "Platform/Direct3D9/D3D9TestHooks.h"
#include "tests/Code/Ui/PointerFixture.h"
#include "tests/Code/Ui/WidgetFixture.h"

namespace OrderNumbers {

// Stroke pixels that make a number's two digits.
constexpr int kInkPixels = 12;
// The contrast ratio small text needs against its ground.
constexpr double kContrast = 4.5;
// How far a stroke's pixel may stray from a blend of its colour and its ground.
constexpr double kBlendTolerance = 32.0;

inline double Channel(DWORD dwColor, int nShift) { return static_cast<double>((dwColor >> nShift) & 0xFF) / 255.0; }

// The relative luminance of an sRGB colour.
inline double Luminance(DWORD dwColor) {
  double fSum = 0.0;
  for (const auto& [nShift, fWeight] : {std::pair{16, 0.2126}, std::pair{8, 0.7152}, std::pair{0, 0.0722}}) {
    const double c = Channel(dwColor, nShift);
    fSum += fWeight * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
  }
  return fSum;
}

inline double Contrast(DWORD dwA, DWORD dwB) {
  const double fA = Luminance(dwA) + 0.05, fB = Luminance(dwB) + 0.05;
  return std::max(fA, fB) / std::min(fA, fB);
}

// Whether a pixel is a stroke of text of the colour on the ground: the text's colour laid over
// the ground at least half covering it (the thin digits are mostly blended at their edges).  A
// picture's own colour near the text's is not a blend of the two.
inline bool IsStroke(DWORD dwPixel, DWORD dwGround, DWORD dwColor) {
  double fAlong = 0.0, fLength = 0.0;
  double d[3], p[3];
  for (int i = 0; i < 3; ++i) {
    const int nShift = 8 * i;
    d[i] = static_cast<double>((dwColor >> nShift) & 0xFF) - static_cast<double>((dwGround >> nShift) & 0xFF);
    p[i] = static_cast<double>((dwPixel >> nShift) & 0xFF) - static_cast<double>((dwGround >> nShift) & 0xFF);
    fAlong += d[i] * p[i];
    fLength += d[i] * d[i];
  }
  if (fLength == 0.0) return false;
  const double fShare = fAlong / fLength;
  double fAside = 0.0;
  for (int i = 0; i < 3; ++i) fAside += (p[i] - fShare * d[i]) * (p[i] - fShare * d[i]);
  return fShare >= 0.5 && fShare <= 1.1 && fAside < kBlendTolerance * kBlendTolerance;
}

// The colour most pixels have.
inline DWORD MostCommon(std::vector<DWORD> Pixels) {
  std::sort(Pixels.begin(), Pixels.end());
  DWORD dwMost = 0;
  size_t nMost = 0;
  for (auto it = Pixels.begin(); it != Pixels.end();) {
    const auto itEnd = std::upper_bound(it, Pixels.end(), *it);
    if (static_cast<size_t>(itEnd - it) > nMost) nMost = static_cast<size_t>(itEnd - it), dwMost = *it;
    it = itEnd;
  }
  return dwMost;
}

inline std::string Hex(DWORD dwColor) {
  char szHex[16];
  std::snprintf(szHex, sizeof szHex, "%06X", static_cast<unsigned>(dwColor & 0xFFFFFF));
  return szHex;
}

// What is wrong with the numbers of slots 1..14 on the frame drawn last, one line each; empty when
// every number reads.  A number's ground is the colour most of its box shows.
inline std::vector<std::string> Faults(IDirect3DDevice9* pDevice, FC_BattlePersonOrder* pStrip) {
  std::vector<std::string> Faults;
  for (int nSlot = 1; nSlot < FC_BattlePersonOrder::kSlotCount; ++nSlot) {
    XC_RenderString* pText = pStrip->GetOrderTextObj(nSlot);
    const std::string strName = "slot " + std::to_string(nSlot) + " \"" + WidgetTest::TextOf(pText) + "\"";
    const WidgetTest::Box B = WidgetTest::TextBox(pText);
    const RECT Area{static_cast<LONG>(400.0f + B.fLeft), static_cast<LONG>(300.0f - B.fTop),
                    static_cast<LONG>(400.0f + B.fRight), static_cast<LONG>(300.0f - B.fBottom)};
    if (Area.right - Area.left < 2 || Area.bottom - Area.top < 2 || Area.left < 0 || Area.top < 0 || Area.right > 800 ||
        Area.bottom > 600) {
      Faults.push_back(strName + " has no place on the screen");
      continue;
    }
    std::vector<DWORD> Pixels(static_cast<size_t>((Area.right - Area.left) * (Area.bottom - Area.top)));
    if (!D3D9TestHooks::ReadBackBuffer(pDevice, Area, Pixels.data())) continue;
    for (DWORD& dwPixel : Pixels) dwPixel &= 0xFFFFFF;
    const DWORD dwColor = pText->GetColor() & 0xFFFFFF;
    const DWORD dwGround = MostCommon(Pixels);
    const auto nInk = std::count_if(Pixels.begin(), Pixels.end(),
                                    [&](DWORD dwPixel) { return IsStroke(dwPixel, dwGround, dwColor); });
    if (nInk < kInkPixels) {
      Faults.push_back(strName + " is not drawn: " + std::to_string(nInk) + " pixels of its colour on " + Hex(dwGround));
    } else if (Contrast(dwColor, dwGround) < kContrast) {
      Faults.push_back(strName + " in " + Hex(dwColor) + " on " + Hex(dwGround) + ": contrast " +
                       std::to_string(Contrast(dwColor, dwGround)));
    }
  }
  return Faults;
}

}  // namespace OrderNumbers
