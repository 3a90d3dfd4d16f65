/*
 * Builds the seven kind buttons from the XD_Kinds table and reports clicks. Initiate makes the
 * buttons and the logo children of the node and leaves them hidden; Visible shows them and clears
 * any selection. Update polls every button each frame: a click marks that button pressed through
 * SelectButton and stores its thing kind for GetCurKind, otherwise the pointed kind's explanation,
 * or a default one, is written to the UI frame.
 */
#include "Code/Ui/Shop/XC_SelSellKind.h"

#include "Code/Data/XC_DataCommon.h"
#include "Code/Ui/XC_Button.h"
#include "Code/Ui/XC_UIFrame.h"
#include "Code/XC_GameText.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"

namespace {

// One button: caption, icon, the kind stored when clicked, the game text shown while pointed, and
// its height.
struct XS_SellKind {
  const char* szText;
  const char* szIcon;
  int32_t nThingKind;
  DWORD dwExplain;
  float fY;
};

// Rows are 35 units apart from 65 down: row i sits at 65 - 35i, so bait, row 6, is at -145. The
// explanation texts run 121 to 127 in row order.
constexpr XS_SellKind XD_Kinds[XC_SelSellKind::XD_KindCount] = {
    {"道具", "icon\\other\\item.bmp", TK_Item, 121, 65.0f},
    {"紅色晶體", "icon\\other\\crystalred.bmp", TK_CrystalRed, 122, 30.0f},
    {"藍色晶體", "icon\\other\\crystalblue.bmp", TK_CrystalBlue, 123, -5.0f},
    {"紅色刻紋", "icon\\other\\emblemred.bmp", TK_EmblemRed, 124, -40.0f},
    {"綠色刻紋", "icon\\other\\emblemgreen.bmp", TK_EmblemGreen, 125, -75.0f},
    {"藍色刻紋", "icon\\other\\emblemblue.bmp", TK_EmblemBlue, 126, -110.0f},
    {"食材", "icon\\other\\bait.bmp", TK_Bait, 127, -145.0f},
};
// Written when no button is pointed.
constexpr DWORD XD_DefaultExplain = 120;
constexpr DWORD XD_NormalPage = 0;

void WriteExplain(DWORD dwText) {
  // Without either global nothing is written.
  if (g_pUIFrame && g_pGameText) g_pUIFrame->SetExplainText(g_pGameText->GetText(dwText));
}

}  // namespace

// -1 until a kind is clicked.
XC_SelSellKind::XC_SelSellKind() : m_nCurKind(-1), m_RA_Logo(nullptr) {}

XC_SelSellKind::~XC_SelSellKind() { delete m_RA_Logo; }

HRESULT XC_SelSellKind::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  for (int i = 0; i < XD_KindCount; ++i) {
    XC_IconButton& Button = m_Buttons[i];
    XC_FAILED_REPORT(Button.Initiate( pEnvironmentOfRender , "ui\\itembar01.ant" ));
    Button.SetPosition(-246.0f, XD_Kinds[i].fY, -10.0f);
    // Black captions with a white font frame.
    Button.SetText(XD_Kinds[i].szText, 0xFF000000);
    if (Button.GetTextObj()) Button.GetTextObj()->SetFontFrameColor(0xFFFFFFFF);
    Button.SetIcon(XD_Kinds[i].szIcon);
    AddChild(&Button);
  }
  // A logo from an earlier Initiate is deleted first; a failed load is reported and leaves the
  // logo null, which Visible and Hidden skip.
  delete m_RA_Logo;
  m_RA_Logo = new XC_RenderAnimation;
  m_RA_Logo->SetEnvironmentOfRender(pEnvironmentOfRender);
  if (FAILED(m_RA_Logo->LoadAnimation("UI\\LogoMaterialsList.ant"))) {
    XC_REPORT("m_RA_Logo");
    delete m_RA_Logo;
    m_RA_Logo = nullptr;
  } else {
    m_RA_Logo->SetPosition(-128.0f, 90.0f, -10.0f);
    m_RA_Logo->SetCoordinateSystem(CS_Screen);
    AddChild(m_RA_Logo);
  }
  Hidden();
  return S_OK;
}

HRESULT XC_SelSellKind::Finish() {
  delete m_RA_Logo;
  m_RA_Logo = nullptr;
  return S_OK;
}

void XC_SelSellKind::Visible() {
  if (m_RA_Logo) m_RA_Logo->SetShow(TRUE);
  for (XC_IconButton& Button : m_Buttons) Button.Visible();
  ResetSelection();
}

void XC_SelSellKind::Hidden() {
  if (m_RA_Logo) m_RA_Logo->SetShow(FALSE);
  for (XC_IconButton& Button : m_Buttons) Button.Hidden();
}

void XC_SelSellKind::ResetSelection() {
  for (XC_IconButton& Button : m_Buttons) {
    Button.Enable();
    if (Button.GetButtonAnimation()) Button.GetButtonAnimation()->SetCurrentPage(XD_NormalPage);
  }
}

void XC_SelSellKind::SelectButton(int nIndex) {
  // Resetting first leaves only this button pressed; disabling it keeps it from being clicked
  // again until the next reset.
  ResetSelection();
  XC_IconButton& Button = m_Buttons[nIndex];
  Button.Disable();
  if (Button.GetButtonAnimation()) Button.GetButtonAnimation()->SetCurrentPage(XD_SelectedPage);
}

int XC_SelSellKind::Update(float fElapsedTime) {
  int nResults[XD_KindCount];
  // Every button is updated before any result is read, so each gets its mouse update every frame.
  // If two report a click in one frame, both are selected in turn, so the later one stays pressed
  // while the earlier one's kind is stored.
  for (int i = 0; i < XD_KindCount; ++i) nResults[i] = m_Buttons[i].UpdateMouse(fElapsedTime);
  int nClicked = -1;
  for (int i = 0; i < XD_KindCount; ++i) {
    if (nResults[i] != XD_ButtonClicked) continue;
    SelectButton(i);
    if (nClicked < 0) nClicked = i;
  }
  if (nClicked >= 0) {
    m_nCurKind = XD_Kinds[nClicked].nThingKind;
    return 1;
  }
  // The first pointed button decides the text.
  for (int i = 0; i < XD_KindCount; ++i) {
    if (nResults[i] != XD_ButtonPointed) continue;
    WriteExplain(XD_Kinds[i].dwExplain);
    return 0;
  }
  WriteExplain(XD_DefaultExplain);
  return 0;
}
