// The floating numbers a battle shows: each number's string with the name of its script, and the
// ring their pictures draw round their strokes.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "Code/Battle/JumpString/XC_JumpStringManager.h"
#include "Code/XC_GameFileName.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/Resource/XC_Texture.h"
#include "GameProgram/Resource/XC_TextureManager.h"
#include "GameProgram/Script/XC_Script.h"
#include "GameProgram/SpriteWork/XC_ScriptWork.h"
#include "tests/Code/Ui/DrawnTexts.h"
#include "tests/TextureTexels.h"

inline WidgetTest::NumberKinds FloatingNumbers(XC_JumpStringManager* pNumbers) {
  WidgetTest::NumberKinds Kinds;
  for (DWORD i = 0; pNumbers && i < pNumbers->GetWorkCount(); ++i) {
    auto* pWork = dynamic_cast<XC_ScriptWork*>(pNumbers->GetWork(i));
    XC_Script* pScript = pWork ? pWork->GetScriptObj() : nullptr;
    const XC_RenderingObject* pString =
        pScript ? pScript->GetRenderObjManager()->FindRenderingObject("JumpString") : nullptr;
    if (pString) Kinds[pString] = pScript->GetName();
  }
  return Kinds;
}

namespace NumberPictures {

// What a texel is to a player: clear ground, a light stroke, the dark ring round it, or neither.
enum class ETexel { Clear, Stroke, Dark, Other };

inline ETexel TexelKind(DWORD dwTexel) {
  if ((dwTexel >> 24) == 0) return ETexel::Clear;
  const float fLight =
      (0.2126f * ((dwTexel >> 16) & 0xFF) + 0.7152f * ((dwTexel >> 8) & 0xFF) + 0.0722f * (dwTexel & 0xFF)) / 255.0f;
  return fLight >= 0.5f ? ETexel::Stroke : fLight <= 0.2f ? ETexel::Dark : ETexel::Other;
}

// The narrowest dark ring round any stroke of a picture, in texels: how many texels out from a
// stroke the first texel lies that is neither stroke nor dark (past the picture's edge is clear
// ground), less one.  A picture without strokes gives its longer side.
inline int NarrowestRing(const std::vector<ETexel>& Texels, int nWidth, int nHeight) {
  const auto Open = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= nWidth || y >= nHeight) return true;
    const ETexel eKind = Texels[static_cast<size_t>(y * nWidth + x)];
    return eKind != ETexel::Stroke && eKind != ETexel::Dark;
  };
  // The square of texels r out from (x, y) holds an open one.
  const auto OpenAt = [&Open](int x, int y, int r) {
    for (int i = -r; i <= r; ++i)
      if (Open(x + i, y - r) || Open(x + i, y + r) || Open(x - r, y + i) || Open(x + r, y + i)) return true;
    return false;
  };
  int nNarrowest = std::max(nWidth, nHeight);
  for (int y = 0; y < nHeight; ++y) {
    for (int x = 0; x < nWidth; ++x) {
      if (Texels[static_cast<size_t>(y * nWidth + x)] != ETexel::Stroke) continue;
      int r = 1;
      while (r <= nNarrowest && !OpenAt(x, y, r)) ++r;
      nNarrowest = std::min(nNarrowest, r - 1);
    }
  }
  return nNarrowest;
}

// The texels of a texture's first level, by kind; empty when it cannot be read.
inline std::vector<ETexel> Texels(XC_Texture* pTexture, int* pnWidth, int* pnHeight) {
  UINT nWidth = 0, nHeight = 0;
  const std::vector<DWORD> Texels = FirstLevelTexels(pTexture->GetTexture(), &nWidth, &nHeight);
  *pnWidth = static_cast<int>(nWidth);
  *pnHeight = static_cast<int>(nHeight);
  std::vector<ETexel> Kinds(Texels.size());
  std::ranges::transform(Texels, Kinds.begin(), TexelKind);
  return Kinds;
}

}  // namespace NumberPictures

// The ring round the strokes of every picture the numbers' definition (game file 55) names, in
// the units of the size it gives them: the narrowest of them; none when a picture cannot be read.
inline WidgetTest::NumberOutline NumbersOutline() {
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  const char* szName = g_pGameFileName->GetFileName(XC_JumpStringManager::XD_DefinitionFileID);
  if (FAILED(g_pGameDataFileWrapper->GetFileMemory(szName, &pBuffer, &dwSize))) return {};
  const std::unique_ptr<BYTE[]> Buffer(pBuffer);
  XC_TextTree Tree;
  if (FAILED(Tree.LoadMem(pBuffer, dwSize)) || Tree.GetChildNodeCount() == 0) return {};
  float fNarrowest = -1.0f;
  for (int i = 0; i < Tree.GetChildNodeCount(); ++i) {
    const XC_TextNode* pNode = Tree.GetChildNode(i);
    XC_Texture* pTexture = g_pTextureManager->GetTexture(pNode->GetLeafStr("Texture", ""));
    if (!pTexture) return {};
    int nWidth = 0, nHeight = 0;
    const std::vector<NumberPictures::ETexel> Texels = NumberPictures::Texels(pTexture, &nWidth, &nHeight);
    pTexture->Release();
    if (Texels.empty()) return {};
    const float fUnits = static_cast<float>(pNode->GetLeafDword("Height", 0)) / static_cast<float>(nHeight);
    const float fRing = static_cast<float>(NumberPictures::NarrowestRing(Texels, nWidth, nHeight)) * fUnits;
    fNarrowest = fNarrowest < 0.0f ? fRing : std::min(fNarrowest, fRing);
  }
  return {fNarrowest};
}
