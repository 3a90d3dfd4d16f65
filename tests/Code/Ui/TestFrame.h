// A two-page frame for the tests: its pages count their frames and ask to leave on a right click,
// as the item page does.
#pragma once

#include "Code/Ui/XC_UIFrame.h"
#include "Code/Ui/XC_UIPage.h"
#include "GameProgram/Input/XC_MouseState.h"

namespace WidgetTest {

// A page that counts its frames and asks to leave on a right click, as the item page does.
class TestPage : public XC_UIPage {
public:
  HRESULT Update(float) override {
    ++m_nUpdates;
    if (g_pMouseStateObj->IsRButtonPressed()) m_pUIFrame->RequestClose();
    return S_OK;
  }
  int m_nUpdates = 0;
};

class TestFrame : public XC_UIFrame {
public:
  HRESULT Build(XC_ModuleManager* pModules) {
    const HRESULT hr = Initiate(pModules, "ui\\statebg.ant");
    for (int i = 0; i < 2; ++i) {
      m_Pages[i].Initiate(GetEnvironmentOfRender(), this);
      AddPage(&m_Pages[i], i == 0 ? "One" : "Two");
    }
    m_nCurPageIndex = 0;
    return hr;
  }
  TestPage m_Pages[2];
};

}  // namespace WidgetTest
