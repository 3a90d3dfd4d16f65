/*
 * Keeps an owned list of text buttons as children of the control and places each new one by the
 * current layout. A click makes that tab the selection, which disables it and switches its
 * animation page.
 */
#include "Code/Ui/XC_TabControl.h"

#include "Code/Ui/XC_Button.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"

namespace {

constexpr DWORD XD_TabFont = 1;
constexpr DWORD XD_NormalPage = 0;

}  // namespace

XC_TabControl::XC_TabControl()
    : m_pEnvironmentOfRender(nullptr), m_fTabSize(0.0f), m_nCurSel(0), m_nLayout(LAYOUT_Column) {}

XC_TabControl::~XC_TabControl() { Finish(); }

HRESULT XC_TabControl::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, const char* szTabAni, float fTabSize) {
  Finish();
  m_pEnvironmentOfRender = pEnvironmentOfRender;
  m_strTabAni = szTabAni;
  m_fTabSize = fTabSize;
  m_nCurSel = 0;
  return S_OK;
}

HRESULT XC_TabControl::Finish() {
  m_PAL_Tab.clear();
  return S_OK;
}

HRESULT XC_TabControl::AddTab(const char* szText) {
  // The tab count before this one is added sets its place. With size 50, the third tab (n 2) goes
  // to y -100 in a column or to x 200 in a row.
  const float n = static_cast<float>(m_PAL_Tab.size());
  auto pTab = std::make_unique<XC_TextButton>();
  pTab->Initiate(m_pEnvironmentOfRender, m_strTabAni.c_str(), XD_TabFont);
  if (m_nLayout == LAYOUT_Row) pTab->SetPosition(n * m_fTabSize * 2.0f, 0.0f, -10.0f);
  if (m_nLayout == LAYOUT_Column) pTab->SetPosition(0.0f, -(n * m_fTabSize), -10.0f);
  // As a child of the control, the tab moves with it, while the vector keeps ownership.
  AddChild(pTab.get());
  pTab->SetText(szText);
  m_PAL_Tab.push_back(std::move(pTab));
  return S_OK;
}

HRESULT XC_TabControl::SetCurSel(int nIndex) {
  m_nCurSel = nIndex;
  for (int i = 0; i < GetTabCount(); ++i) {
    XC_TextButton* pTab = m_PAL_Tab[i].get();
    // Every tab is reset on each call, so the previous selection goes back to enabled and to its
    // normal page.
    const BOOL bSelected = i == nIndex;
    if (bSelected) {
      pTab->Disable();
    } else {
      pTab->Enable();
    }
    if (pTab->GetButtonAnimation()) pTab->GetButtonAnimation()->SetCurrentPage(bSelected ? XD_SelectedPage : XD_NormalPage);
  }
  return S_OK;
}

HRESULT XC_TabControl::Visible() {
  for (auto& pTab : m_PAL_Tab) pTab->Visible();
  return S_OK;
}

HRESULT XC_TabControl::Hidden() {
  for (auto& pTab : m_PAL_Tab) pTab->Hidden();
  return S_OK;
}

int XC_TabControl::Update(float fElapsedTime) {
  for (int i = 0; i < GetTabCount(); ++i) {
    // The first clicked tab in index order becomes the selection and ends the loop.
    if (m_PAL_Tab[i]->UpdateMouse(fElapsedTime) == XD_ButtonClicked) {
      SetCurSel(i);
      return 1;
    }
  }
  return 0;
}
