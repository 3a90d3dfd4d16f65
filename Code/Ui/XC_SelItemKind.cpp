/*
 * Builds a column of icon buttons from XD_ItemKinds, plus the warehouse logo, as children of the
 * node. Update polls every button each frame. A click stores that row's thing kind and returns 1.
 * Otherwise the pointed-at row's explanation, or the page's own text, is written to the shared
 * frame.
 */
#include "Code/Ui/XC_SelItemKind.h"

#include "Code/Data/XC_DataCommon.h"
#include "Code/Ui/XC_UIFrame.h"
#include "Code/XC_GameText.h"
#include "Code/XD_PlainColors.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"

namespace {

constexpr DWORD XD_KindTextColor = 0xFF000000;
constexpr DWORD XD_TextNoKindPointed = 105;

// The kinds from top to bottom.
struct XS_ItemKind {
  const char* szText;
  const char* szIcon;
  int32_t nThingKind;
  DWORD dwExplain;
};
// Row order sets each button's place: row i sits at y = 65 - 35·i, so the key-item row (i = 7)
// sits at -180.
constexpr XS_ItemKind XD_ItemKinds[XC_SelItemKind::KindCount] = {
    {"道具", "icon\\other\\item.bmp", TK_Item, 106},
    {"紅色晶體", "icon\\other\\crystalred.bmp", TK_CrystalRed, 107},
    {"藍色晶體", "icon\\other\\crystalblue.bmp", TK_CrystalBlue, 108},
    {"紅色刻紋", "icon\\other\\emblemred.bmp", TK_EmblemRed, 109},
    {"綠色刻紋", "icon\\other\\emblemgreen.bmp", TK_EmblemGreen, 110},
    {"藍色刻紋", "icon\\other\\emblemblue.bmp", TK_EmblemBlue, 111},
    {"食材", "icon\\other\\bait.bmp", TK_Bait, 112},
    {"貴重品", "icon\\other\\keyitem.bmp", TK_KeyItem, 114},
};

}  // namespace

XC_SelItemKind::XC_SelItemKind() : m_nSelKind(-1), m_RA_WarehouseLogo(nullptr) {}

XC_SelItemKind::~XC_SelItemKind() { Finish(); }

HRESULT XC_SelItemKind::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  // Finish runs first, so a second Initiate deletes the earlier logo.
  Finish();
  for (int i = 0; i < KindCount; ++i) {
    XC_IconButton& Button = m_Buttons[i];
    XC_FAILED_REPORT(Button.Initiate( pEnvironmentOfRender , "ui\\itembar01.ant" ));
    Button.SetPosition(-356.0f, 65.0f - 35.0f * static_cast<float>(i), -10.0f);
    Button.SetIcon(XD_ItemKinds[i].szIcon);
    Button.SetText(XD_ItemKinds[i].szText, XD_KindTextColor);
    Button.SetTextOption(TRUE);
    if (Button.GetTextObj()) Button.GetTextObj()->SetFontFrameColor(XD_White);
    AddChild(&Button);
  }
  m_RA_WarehouseLogo = new XC_RenderAnimation;
  // Without a logo the buttons still work, and Initiate returns S_OK.
  if (!XC_ASSERT(m_RA_WarehouseLogo)) return S_OK;
  XC_FAILED_REPORT(m_RA_WarehouseLogo->SetEnvironmentOfRender( pEnvironmentOfRender ));
  XC_FAILED_REPORT(m_RA_WarehouseLogo->LoadAnimation( "UI\\LogoMaterialsList.ant" ));
  m_RA_WarehouseLogo->SetPosition(-238.0f, 90.0f, -50.0f);
  m_RA_WarehouseLogo->SetCoordinateSystem(CS_Screen);
  AddChild(m_RA_WarehouseLogo);
  // The column starts hidden.
  Hidden();
  return S_OK;
}

HRESULT XC_SelItemKind::Finish() {
  for (XC_IconButton& Button : m_Buttons) Button.Finish();
  // The logo is owned here. It is nulled so the destructor's second Finish deletes nothing.
  delete m_RA_WarehouseLogo;
  m_RA_WarehouseLogo = nullptr;
  return S_OK;
}

void XC_SelItemKind::Visible() {
  if (m_RA_WarehouseLogo) m_RA_WarehouseLogo->SetShow(TRUE);
  for (XC_IconButton& Button : m_Buttons) Button.Visible();
  // Showing the column also clears every selected look.
  ResetSelection();
}

void XC_SelItemKind::Hidden() {
  if (m_RA_WarehouseLogo) m_RA_WarehouseLogo->SetShow(FALSE);
  for (XC_IconButton& Button : m_Buttons) Button.Hidden();
}

void XC_SelItemKind::ResetSelection() {
  for (XC_IconButton& Button : m_Buttons) Button.SetSelected(FALSE);
}

int XC_SelItemKind::Update(float fElapsedTime) {
  int anResult[KindCount];
  // Every button gets its mouse update each frame, even when an earlier one was clicked.
  for (int i = 0; i < KindCount; ++i) anResult[i] = m_Buttons[i].UpdateMouse(fElapsedTime);
  int nClicked = -1;
  // If several buttons are clicked in one frame, each one resets the selection in turn. The last
  // one keeps the selected look, while the first one's kind is stored: with rows 1 and 3 both
  // clicked, TK_CrystalRed is stored and row 3 looks selected.
  for (int i = 0; i < KindCount; ++i) {
    if (anResult[i] != XD_ButtonClicked) continue;
    ResetSelection();
    m_Buttons[i].SetSelected(TRUE);
    if (nClicked == -1) nClicked = i;
  }
  if (nClicked != -1) {
    m_nSelKind = XD_ItemKinds[nClicked].nThingKind;
    return 1;
  }
  DWORD dwExplain = XD_TextNoKindPointed;
  // The scan runs bottom-up, so the topmost pointed-at row's explanation wins. With no row pointed
  // at, the page's own text is kept.
  for (int i = KindCount - 1; i >= 0; --i) {
    if (anResult[i] == XD_ButtonPointed) dwExplain = XD_ItemKinds[i].dwExplain;
  }
  // Nothing is written when no frame is set.
  if (g_pUIFrame) g_pUIFrame->SetExplainText(XF_GameText(dwExplain));
  return 0;
}
