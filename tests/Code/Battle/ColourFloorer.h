// A floor grid that keeps the colour of every highlighted cell as cell -> colour, for tests that
// read back what the battle scene controller highlights.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "GameProgram/Scene/XC_Floorer.h"
#include "GameProgram/Scene/XC_Scene.h"
#include "tests/Code/Battle/BattleFloor.h"

// The sample grid whose highlights are kept as cell -> colour.
class ColourFloorer : public XC_Floorer {
public:
  HRESULT ShowFloor_DrawFloor(DWORD dwFloorIdx, DWORD dwColor) override {
    if (dwFloorIdx >= GetFloorsCount()) return E_FAIL;
    Colours[dwFloorIdx] = dwColor;
    return S_OK;
  }
  HRESULT ShowFloor_DrawFloorSquare(LONG lFloorIdx, DWORD dwSize, DWORD dwColor) override {
    return WalkSquare(lFloorIdx, dwSize, [&](DWORD dwCell) { Colours[dwCell] = dwColor; });
  }
  HRESULT ShowFloor_NoDrawFloorSquare(LONG lFloorIdx, DWORD dwSize) override {
    return WalkSquare(lFloorIdx, dwSize, [&](DWORD dwCell) { Colours.erase(dwCell); });
  }
  HRESULT ShowFloor_NoDrawAllFloor() override {
    Colours.clear();
    return S_OK;
  }

  std::map<DWORD, DWORD> Colours;

private:
  template <class Step>
  HRESULT WalkSquare(LONG lFloorIdx, DWORD dwSize, Step step) {
    const LONG lWidth = static_cast<LONG>(GetFloorerWidth()), lLength = static_cast<LONG>(GetFloorerLength());
    for (LONG z = lFloorIdx / lWidth; z < lFloorIdx / lWidth + static_cast<LONG>(dwSize) && z < lLength; ++z) {
      for (LONG x = lFloorIdx % lWidth; x < lFloorIdx % lWidth + static_cast<LONG>(dwSize) && x < lWidth; ++x) {
        step(static_cast<DWORD>(z * lWidth + x));
      }
    }
    return S_OK;
  }
};

class ColourScene : public XC_Scene {
public:
  XC_Floorer* GetFloorer() override { return &m_Floorer; }
  // The sample battle grid.
  void LoadSampleGrid() {
    const std::string strText = BattleFloor::SceneText();
    XC_TextTree Tree;
    ASSERT_EQ(Tree.LoadMem(strText.data(), static_cast<DWORD>(strText.size())), S_OK);
    ASSERT_EQ(m_Floorer.Init(), S_OK);
    ASSERT_EQ(m_Floorer.LoadFromTextTree(Tree.FindChildNode("[Floorer+]")), S_OK);
  }
  ColourFloorer m_Floorer;
};
