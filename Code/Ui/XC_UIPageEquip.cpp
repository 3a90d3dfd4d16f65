/*
 * Builds the equipment page of the party status screen and runs it each frame. The page shows
 * slots for the member's title, weapon and armor with their red and blue crystals, and three
 * emblems, plus a chooser that lists warehouse things for the picked slot. XC_UIPageEquip calls
 * XC_SelEquipPos, which updates its slot widgets and returns a selection code. Any slot but weapon
 * or armor opens XC_SelEquip on the matching row of XD_EquipPos. There a pointed row previews the
 * candidate in the fitting view, and a clicked row changes the member's equipment, closes the
 * chooser and refills the slots from the member. XC_UICrystal is a weapon-armor widget variant
 * whose item clicks slide and fade that item's crystal sockets open or shut.
 */
#include "Code/Ui/XC_UIPageEquip.h"

#include <cmath>
#include <string>

#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/Data/XC_DataContainerEmblem.h"
#include "Code/Data/XC_DataThing.h"
#include "Code/Data/XC_DataThingManager.h"
#include "Code/Data/XC_DataTitle.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/Ui/XC_UIFrame.h"
#include "Code/XC_GameText.h"
#include "Code/XD_PlainColors.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/SpriteWork/XC_RenderObjWork_SetColor.h"

namespace {

// Opaque black, used for the names written on the slot buttons.
constexpr DWORD XD_EquipTextColor = 0xFF000000;
// White with zero alpha: a closed crystal blends its colour toward this and so fades out as it
// slides home.
constexpr DWORD XD_Clear = 0x00FFFFFF;
// A slide this far along ends at once: the last few percent would take many frames.
constexpr float XD_Arrival = 0.95f;

// One slot button's animation file and resting place, relative to its widget.
struct XS_SlideButtonPlace {
  const char* szAni;
  float fX, fY;
};
// Buttons sit at this depth, in front of the logos at -5.
constexpr float XD_ButtonZ = -10.0f;
// Items sit at x 0 and crystals are indented to x 13, each row 35 lower than the last, in the same
// order as XD_WeaponArmorKinds.
constexpr XS_SlideButtonPlace XD_WeaponArmorPlaces[XC_UIWeaponArmor::ButtonCount] = {
    {"ui\\itembar01.ant", 0.0f, -25.0f},  {"ui\\itembar02.ant", 13.0f, -60.0f},  {"ui\\itembar02.ant", 13.0f, -95.0f},
    {"ui\\itembar01.ant", 0.0f, -130.0f}, {"ui\\itembar02.ant", 13.0f, -165.0f}, {"ui\\itembar02.ant", 13.0f, -200.0f}};
constexpr XS_SlideButtonPlace XD_EmblemPlaces[XC_UIEmblem::ButtonCount] = {
    {"ui\\itembar01.ant", 0.0f, -25.0f}, {"ui\\itembar01.ant", 0.0f, -60.0f}, {"ui\\itembar01.ant", 0.0f, -95.0f}};

// Thing kinds of the buttons, in button order.
constexpr int32_t XD_WeaponArmorKinds[XC_UIWeaponArmor::ButtonCount] = {TK_Weapon, TK_CrystalRed,  TK_CrystalBlue,
                                                                         TK_Armor,  TK_CrystalRed, TK_CrystalBlue};
constexpr int32_t XD_EmblemKinds[XC_UIEmblem::ButtonCount] = {TK_EmblemRed, TK_EmblemBlue, TK_EmblemGreen};

// Layout places of the sliding buttons, relative to the widget (items) or their item (crystals).
constexpr float XD_CrystalX = 13.0f;
constexpr float XD_CrystalZ = 5.0f;
// Open crystals sit 35 and 70 below their item. With weapon sockets open, the crystals land at -60
// and -95, so the armor moves from -60 to -130 to leave room.
constexpr float XD_OpenCrystalY[2] = {-35.0f, -70.0f};
constexpr float XD_ArmorBelowSocketsY = -130.0f;
constexpr float XD_ArmorY = -60.0f;

// Loads the button, places it, turns its text on with a white outline and hangs it under the
// parent node. A failed load is reported and building goes on.
void BuildButton(XC_IconButton& Button, XC_EnvironmentOfRender* pEnvironmentOfRender, const XS_SlideButtonPlace& Place,
                 XC_RenderNode* pParent) {
  XC_FAILED_REPORT(Button.Initiate( pEnvironmentOfRender , Place.szAni ));
  Button.SetPosition(Place.fX, Place.fY, XD_ButtonZ);
  Button.SetTextOption(TRUE);
  if (Button.GetTextObj()) Button.GetTextObj()->SetFontFrameColor(XD_White);
  pParent->AddChild(&Button);
}

// The object manager and the logo are both hung under the parent. The logo is also handed to the
// manager, so ShowSlots can show or hide it through the manager, in screen coordinates.
XC_RenderAnimation* BuildLogo(XC_RenderObjManager& ObjManager, XC_EnvironmentOfRender* pEnvironmentOfRender,
                              XC_RenderNode* pParent, const char* szLogoAni) {
  ObjManager.SetEnvironmentOfRender(pEnvironmentOfRender);
  pParent->AddChild(&ObjManager);
  auto* pLogo = new XC_RenderAnimation;
  XC_FAILED_REPORT(pLogo->LoadAnimation( szLogoAni ));
  pLogo->SetPosition(0.0f, 0.0f, -5.0f);
  pParent->AddChild(pLogo);
  ObjManager.AddRenderingObject(pLogo);
  ObjManager.SetCoordinateSystem(CS_Screen);
  return pLogo;
}

// The record of a fitted thing; a saved person may name one that has left the tables: null then,
// reported, and the slot shows as empty.
const XC_DataThing* FindFitted(int32_t nThingKind, int32_t nID) {
  // A missing manager or table gives null just like a missing record, so every failure takes the
  // same reported empty-slot path.
  XC_DataTableThing* pTable = g_pDataThingManager ? g_pDataThingManager->GetThingTable(nThingKind) : nullptr;
  const XC_DataThing* pThing = pTable ? static_cast<XC_DataThing*>(pTable->FindDataUseID(nID)) : nullptr;
  if (!pThing) XC_REPORT(Com_FormatString("No thing record to show , nThingKind = %d , nID = %d", nThingKind, nID));
  return pThing;
}

// An unknown thing shows the kind's empty icon and no text.
void ShowThing(XC_IconButton& Button, int32_t nThingKind, const XC_DataThing* pThing, const std::string& strText) {
  // An unknown thing asks for the icon of ID -1 of its kind.
  Button.SetIcon(XC_DataThingManager::GetIconFileName(nThingKind, pThing ? pThing->nID : -1));
  Button.SetText(pThing ? strText.c_str() : "", XD_EquipTextColor);
}

std::string NameOf(const XC_DataThing* pThing) { return pThing ? pThing->strName.GetString() : ""; }

// "<red>.<blue>.<item>", leaving out the empty sockets.
std::string ItemText(const XC_DataThing* pItem, const XC_DataThing* pRed, const XC_DataThing* pBlue) {
  std::string strText;
  for (const XC_DataThing* pCrystal : {pRed, pBlue}) {
    if (pCrystal && pCrystal->nID != -1) strText += NameOf(pCrystal) + ".";
  }
  return strText + NameOf(pItem);
}

void WriteExplain(const XC_String& strExplain) {
  if (g_pUIFrame) g_pUIFrame->SetExplainText(strExplain.c_str());
}

// Buttons without an animation are left as they are.
void SetPage(XC_IconButton& Button, DWORD dwPage) {
  if (Button.GetButtonAnimation()) Button.GetButtonAnimation()->SetCurrentPage(dwPage);
}

void Unselect(XC_IconButton& Button) { Button.SetSelected(FALSE); }

void Select(XC_IconButton& Button) { Button.SetSelected(TRUE); }

// The buttons' answers of one frame; the index of the first click, else -1 after the pointed-at
// ones have written their explanations.
template <int nCount>
int UpdateButtons(XC_IconButton (&Buttons)[nCount], const XC_String (&strExplain)[nCount], float fElapsedTime) {
  // All buttons answer the mouse before any result is looked at, so each one updates its state
  // every frame even when an earlier one was clicked.
  int anResult[nCount];
  for (int i = 0; i < nCount; ++i) anResult[i] = Buttons[i].UpdateMouse(fElapsedTime);
  for (int i = 0; i < nCount; ++i) {
    // The lowest index wins if several report a click.
    if (anResult[i] == XD_ButtonClicked) return i;
  }
  for (int i = 0; i < nCount; ++i) {
    // Explanations are written only when nothing was clicked, in index order, so with two buttons
    // pointed at, the higher index writes last.
    if (anResult[i] == XD_ButtonPointed) WriteExplain(strExplain[i]);
  }
  return -1;
}

// Every button and the logo shown or hidden.
template <int nCount>
void ShowSlots(XC_IconButton (&Buttons)[nCount], XC_RenderObjManager& ObjManager, BOOL bShow) {
  // The logo is shown or hidden through the manager it was handed to in BuildLogo.
  for (XC_IconButton& Button : Buttons) bShow ? Button.Visible() : Button.Hidden();
  ObjManager.SetShow(bShow);
}

// The buttons let go of their pictures too, so a widget can finish before the managers do.
template <int nCount>
void FinishSlots(XC_IconButton (&Buttons)[nCount], XC_RenderObjManager& ObjManager) {
  for (XC_IconButton& Button : Buttons) Button.Finish();
  ObjManager.ClearAll();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// XC_UIWeaponArmor

XC_UIWeaponArmor::XC_UIWeaponArmor() : m_pRA_Logo(nullptr) {}

XC_UIWeaponArmor::~XC_UIWeaponArmor() { Finish(); }

HRESULT XC_UIWeaponArmor::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  // Clears a previous build first, so calling Initiate twice rebuilds instead of adding a second
  // set of buttons.
  Finish();
  m_pRA_Logo = BuildLogo(m_ObjManager, pEnvironmentOfRender, this, "UI\\LogoEquip.ant");
  for (int i = 0; i < ButtonCount; ++i) BuildButton(m_Buttons[i], pEnvironmentOfRender, XD_WeaponArmorPlaces[i], this);
  // Items are not clickable here; only their crystals are. XC_UICrystal makes the items clickable
  // again.
  m_Buttons[Weapon].SetClickable(FALSE);
  m_Buttons[Armor].SetClickable(FALSE);
  Hidden();
  return S_OK;
}

HRESULT XC_UIWeaponArmor::Finish() {
  FinishSlots(m_Buttons, m_ObjManager);
  m_pRA_Logo = nullptr;
  return S_OK;
}

void XC_UIWeaponArmor::SetChangeable(BOOL bChangeable) {
  // Only the four crystal slots follow the flag; weapon and armor keep the clickability Initiate
  // gave them.
  for (int i : {WeaponRed, WeaponBlue, ArmorRed, ArmorBlue}) m_Buttons[i].SetClickable(bChangeable);
}

HRESULT XC_UIWeaponArmor::SetPerson(XC_ControlPerson* pControlPerson) {
  if (!XC_ASSERT(pControlPerson)) return E_FAIL;
  // Filled in button order so that each index matches XD_WeaponArmorKinds.
  const int32_t anIDs[ButtonCount] = {pControlPerson->GetWeaponID(), pControlPerson->GetCrystalWR(),
                                      pControlPerson->GetCrystalWB(), pControlPerson->GetArmorID(),
                                      pControlPerson->GetCrystalAR(), pControlPerson->GetCrystalAB()};
  const XC_DataThing* apThings[ButtonCount];
  for (int i = 0; i < ButtonCount; ++i) {
    apThings[i] = FindFitted(XD_WeaponArmorKinds[i], anIDs[i]);
    m_strExplain[i] = apThings[i] ? XC_DataThingManager::GetThingTipText(apThings[i]) : "";
  }
  // An item's crystals sit at the two indices after it, so the item button shows "red.blue.item"
  // and each crystal shows only its own name.
  for (int nItem : {Weapon, Armor}) {
    ShowThing(m_Buttons[nItem], XD_WeaponArmorKinds[nItem], apThings[nItem],
              ItemText(apThings[nItem], apThings[nItem + 1], apThings[nItem + 2]));
    for (int i = nItem + 1; i <= nItem + 2; ++i) ShowThing(m_Buttons[i], XD_WeaponArmorKinds[i], apThings[i], NameOf(apThings[i]));
  }
  return S_OK;
}

void XC_UIWeaponArmor::Visible() { ShowSlots(m_Buttons, m_ObjManager, TRUE); }

void XC_UIWeaponArmor::Hidden() { ShowSlots(m_Buttons, m_ObjManager, FALSE); }

void XC_UIWeaponArmor::ResetSelection() {
  for (XC_IconButton& Button : m_Buttons) Unselect(Button);
}

// Returns a code counted from XD_SelectWeapon in button order, or XD_SelectNone when nothing was
// clicked.
int XC_UIWeaponArmor::Update(float fElapsedTime) {
  const int nClicked = UpdateButtons(m_Buttons, m_strExplain, fElapsedTime);
  if (nClicked < 0) return XD_SelectNone;
  OnClick(nClicked);
  return XD_SelectWeapon + nClicked;
}

void XC_UIWeaponArmor::SelectButton(XC_IconButton* pButton) {
  ResetSelection();
  if (pButton) Select(*pButton);
}

void XC_UIWeaponArmor::OnClick(int nIndex) {
  // A click on an item clears every selection; a click on a crystal selects that crystal alone.
  SelectButton(nIndex == Weapon || nIndex == Armor ? nullptr : &m_Buttons[nIndex]);
}

// ---------------------------------------------------------------------------------------------
// XC_UICrystal

XC_UICrystal::XC_UICrystal() : m_nOpenSockets(SocketsClosed), m_Slides{} {}

HRESULT XC_UICrystal::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  // Builds the six plain buttons first, then re-parents each crystal under its item, so crystal
  // positions are relative to the item and move with it.
  XC_FAILED_RETURN(XC_UIWeaponArmor::Initiate(pEnvironmentOfRender));
  for (int nItem : {Weapon, Armor}) {
    m_Buttons[nItem].AddChild(&m_Buttons[nItem + 1]);
    m_Buttons[nItem].AddChild(&m_Buttons[nItem + 2]);
    m_Buttons[nItem].SetClickable(TRUE);
  }
  // The icon buttons draw their icons blended by alpha already, so the crystals can fade.
  SetLayout(SocketsClosed);
  // All crystals start disabled; SetLayout(SocketsClosed) gives none of them enable-on-arrival.
  for (int i : {WeaponRed, WeaponBlue, ArmorRed, ArmorBlue}) m_Buttons[i].Disable();
  // A step of 1 finishes every slide at once, so the closed layout appears without animation.
  SlideStep(1.0f);
  return S_OK;
}

void XC_UICrystal::ResetSelection() {
  for (int nItem : {Weapon, Armor}) {
    Unselect(m_Buttons[nItem]);
    // Only the sockets of the open item are re-enabled.
    const BOOL bOpen = m_nOpenSockets == (nItem == Weapon ? WeaponSockets : ArmorSockets);
    for (int i = nItem + 1; i <= nItem + 2; ++i) {
      SetPage(m_Buttons[i], 0);
      // A crystal still sliding out waits for its arrival.
      if (bOpen && !m_Slides[i].bMoving) m_Buttons[i].Enable();
    }
  }
}

int XC_UICrystal::Update(float fElapsedTime) {
  // Steps of 1 - 0.7^(30·dt) stay the same speed at any frame rate. At 30 fps s is 0.3, and two 60
  // fps steps of about 0.163 add up to the same 0.3. Sliding runs before the buttons take input,
  // so clicks hit the positions drawn this frame.
  SlideStep(1.0f - std::pow(0.7f, 30.0f * fElapsedTime));
  return XC_UIWeaponArmor::Update(fElapsedTime);
}

void XC_UICrystal::OnClick(int nIndex) {
  XC_UIWeaponArmor::OnClick(nIndex);
  // Clicking an item's button opens its sockets, or closes them if they were already open, and any
  // open sockets of the other item close.
  if (nIndex == Weapon) ToggleSockets(WeaponSockets);
  if (nIndex == Armor) ToggleSockets(ArmorSockets);
}

void XC_UICrystal::ToggleSockets(int nSockets) {
  // Every crystal is disabled while moving; SetLayout marks only the opened ones to be enabled
  // when they arrive.
  for (int i : {WeaponRed, WeaponBlue, ArmorRed, ArmorBlue}) m_Buttons[i].Disable();
  SetLayout(m_nOpenSockets == nSockets ? SocketsClosed : nSockets);
}

// Gives every slot a new target and restarts its progress at 0; SlideStep then moves them there
// over the next frames.
void XC_UICrystal::SetLayout(int nSockets) {
  m_nOpenSockets = nSockets;
  auto Target = [this](int nIndex, D3DXVECTOR3 vTarget, DWORD dwColor, BOOL bEnableOnArrival) {
    XS_Slide& Slide = m_Slides[nIndex];
    Slide.vTarget = vTarget;
    Slide.dwTargetColor = dwColor;
    Slide.bEnableOnArrival = bEnableOnArrival;
    Slide.fProgress = 0.0f;
    Slide.bMoving = TRUE;
  };
  // Only open weapon sockets push the armor down; open armor sockets leave it at -60.
  const float fArmorY = nSockets == WeaponSockets ? XD_ArmorBelowSocketsY : XD_ArmorY;
  Target(Weapon, D3DXVECTOR3(0.0f, XD_WeaponArmorPlaces[Weapon].fY, XD_ButtonZ), XD_White, TRUE);
  Target(Armor, D3DXVECTOR3(0.0f, fArmorY, XD_ButtonZ), XD_White, TRUE);
  for (int nItem : {Weapon, Armor}) {
    const BOOL bOpen = nSockets == (nItem == Weapon ? WeaponSockets : ArmorSockets);
    for (int nCrystal = 0; nCrystal < 2; ++nCrystal) {
      const float fY = bOpen ? XD_OpenCrystalY[nCrystal] : 0.0f;
      // Closed crystals collapse to y 0 under their item and fade to clear; open ones go to -35 or
      // -70 in full white.
      Target(nItem + 1 + nCrystal, D3DXVECTOR3(XD_CrystalX, fY, XD_CrystalZ), bOpen ? XD_White : XD_Clear, bOpen);
    }
  }
}

void XC_UICrystal::SlideStep(float s) {
  // A clock that ran backwards or jumped must not throw the buttons past their targets.
  s = std::fmin(std::fmax(s, 0.0f), 1.0f);
  // Slides that already arrived return at once, so this loop costs little at rest.
  for (int i = 0; i < ButtonCount; ++i) SlideButton(i, s);
}

void XC_UICrystal::SlideButton(int nIndex, float s) {
  XS_Slide& Slide = m_Slides[nIndex];
  if (!Slide.bMoving) return;
  XC_IconButton& Button = m_Buttons[nIndex];
  // Progress eases toward 1 by the same fraction as position and colour. At s 0.3 per frame it
  // goes 0.3, 0.51, 0.657, 0.76, 0.832, 0.882, 0.918, 0.942, 0.960, arriving on the ninth frame.
  Slide.fProgress = s + (1.0f - s) * Slide.fProgress;
  if (Slide.fProgress >= XD_Arrival) {
    Slide.fProgress = 1.0f;
    Slide.bMoving = FALSE;
    // Without this check, a button enabled on an earlier arrival would be enabled again.
    if (Slide.bEnableOnArrival && !Button.IsEnable()) Button.Enable();
    Slide.dwCurrentColor = Slide.dwTargetColor;
    Slide.vCurrent = Slide.vTarget;
  }
  // After arrival, current equals target, so this blend and the one below leave the values
  // unchanged.
  Slide.dwCurrentColor = XC_RenderObjWork_SetColor::BlendColor(Slide.dwCurrentColor, Slide.dwTargetColor, s);
  Slide.vCurrent = Slide.vCurrent * (1.0f - s) + Slide.vTarget * s;
  Button.SetColor(Slide.dwCurrentColor);
  // Whole-pixel positions, cut toward zero: -59.7 becomes -59.
  Button.SetPosition(std::trunc(Slide.vCurrent.x), std::trunc(Slide.vCurrent.y), Slide.vCurrent.z);
}

// ---------------------------------------------------------------------------------------------
// XC_UIEmblem

XC_UIEmblem::XC_UIEmblem() : m_pRA_Logo(nullptr) {}

XC_UIEmblem::~XC_UIEmblem() { Finish(); }

HRESULT XC_UIEmblem::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  Finish();
  m_pRA_Logo = BuildLogo(m_ObjManager, pEnvironmentOfRender, this, "UI\\LogoEmblem.ant");
  for (int i = 0; i < ButtonCount; ++i) BuildButton(m_Buttons[i], pEnvironmentOfRender, XD_EmblemPlaces[i], this);
  Hidden();
  return S_OK;
}

HRESULT XC_UIEmblem::Finish() {
  FinishSlots(m_Buttons, m_ObjManager);
  m_pRA_Logo = nullptr;
  return S_OK;
}

// Unlike crystals, emblem slots are never disabled, only made unclickable.
void XC_UIEmblem::SetChangeable(BOOL bChangeable) {
  for (XC_IconButton& Button : m_Buttons) Button.SetClickable(bChangeable);
}

HRESULT XC_UIEmblem::SetPerson(XC_ControlPerson* pControlPerson) {
  if (!XC_ASSERT(pControlPerson)) return E_FAIL;
  const XC_DataContainerEmblem* apEmblems[ButtonCount] = {pControlPerson->GetEmblemItemR(),
                                                          pControlPerson->GetEmblemItemB(),
                                                          pControlPerson->GetEmblemItemG()};
  for (int i = 0; i < ButtonCount; ++i) {
    const XC_DataContainerEmblem* pEmblem = apEmblems[i];
    const XC_DataThing* pThing = pEmblem ? FindFitted(XD_EmblemKinds[i], pEmblem->nID) : nullptr;
    // The tip is asked for only when the fitted emblem's record exists; otherwise the slot
    // explains nothing.
    m_strExplain[i] = pThing && g_pDataWarehouseManager ? g_pDataWarehouseManager->GetTipText(pEmblem, FALSE) : "";
    const std::string strText =
        pThing && g_pDataThingManager ? g_pDataThingManager->GetEmblemLevelName(XD_EmblemKinds[i], pEmblem->nID, pEmblem->nLv) : "";
    ShowThing(m_Buttons[i], XD_EmblemKinds[i], pThing, strText);
  }
  return S_OK;
}

void XC_UIEmblem::Visible() { ShowSlots(m_Buttons, m_ObjManager, TRUE); }

void XC_UIEmblem::Hidden() { ShowSlots(m_Buttons, m_ObjManager, FALSE); }

void XC_UIEmblem::ResetSelection() {
  for (XC_IconButton& Button : m_Buttons) Unselect(Button);
}

int XC_UIEmblem::Update(float fElapsedTime) {
  const int nClicked = UpdateButtons(m_Buttons, m_strExplain, fElapsedTime);
  if (nClicked < 0) return XD_SelectNone;
  ResetSelection();
  // The clicked emblem is the only one selected; XC_SelEquipPos clears the other widgets'
  // selections.
  Select(m_Buttons[nClicked]);
  return XD_SelectEmblemRed + nClicked;
}

// ---------------------------------------------------------------------------------------------
// XC_SelEquipPos

namespace {

// Game texts of the explanation line.
constexpr DWORD XD_TextLookOnly = 102;
constexpr DWORD XD_TextPickPosition = 103;
constexpr DWORD XD_TextPickThing = 104;

void WriteExplain(const char* szText) {
  if (g_pUIFrame) g_pUIFrame->SetExplainText(szText);
}

// The title's tip and the four action costs it sets, in whole points of the thousandths the
// record holds.  Built at its full length: a long tip must not empty the line.
std::string TitleExplain(const XC_DataTitle* pTitle) {
  // A missing title gives an empty explanation.
  if (!pTitle) return "";
  const int32_t anCosts[4] = {pTitle->nRAPConsumeMove, pTitle->nRAPConsumeMagic, pTitle->nRAPConsumeEmblem,
                              pTitle->nRAPConsumeItem};
  const char* const aszLabels[4] = {"\n移動: ", "  攻擊: ", "  刻紋: ", "  物品: "};
  std::string strText = XC_DataThingManager::GetThingTipString(pTitle);
  // Costs are divided as integers, truncating toward zero: 1500 gives 1 and 999 gives 0.
  for (int i = 0; i < 4; ++i) strText += aszLabels[i] + std::to_string(anCosts[i] / 1000);
  return strText;
}

}  // namespace

XC_SelEquipPos::XC_SelEquipPos() : m_pRA_TitleLogo(nullptr), m_bChangeable(TRUE) {}

// Finish nulls the pointer after deleting it, so destroying the object after Finish deletes
// nothing twice.
XC_SelEquipPos::~XC_SelEquipPos() { delete m_pRA_TitleLogo; }

HRESULT XC_SelEquipPos::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  // The title slot is a lone button placed directly on this node, above the weapon-armor and
  // emblem widgets.
  BuildButton(m_TitleButton, pEnvironmentOfRender, {"ui\\itembar01.ant", -360.0f, 45.0f}, this);
  XC_FAILED_REPORT(m_UIWeaponArmor.Initiate( pEnvironmentOfRender ));
  m_UIWeaponArmor.SetPosition(-360.0f, 10.0f, 0.0f);
  AddChild(&m_UIWeaponArmor);
  XC_FAILED_REPORT(m_UIEmblem.Initiate( pEnvironmentOfRender ));
  m_UIEmblem.SetPosition(-360.0f, -150.0f, 0.0f);
  AddChild(&m_UIEmblem);
  // Re-initiation replaces any previous title logo instead of keeping two.
  delete m_pRA_TitleLogo;
  m_pRA_TitleLogo = new XC_RenderAnimation;
  XC_FAILED_REPORT(m_pRA_TitleLogo->SetEnvironmentOfRender( pEnvironmentOfRender ));
  XC_FAILED_REPORT(m_pRA_TitleLogo->LoadAnimation( "UI\\LogoTitle.ant" ));
  m_pRA_TitleLogo->SetPosition(-360.0f, 70.0f, -5.0f);
  m_pRA_TitleLogo->SetCoordinateSystem(CS_Screen);
  AddChild(m_pRA_TitleLogo);
  Hidden();
  return S_OK;
}

HRESULT XC_SelEquipPos::Finish() {
  delete m_pRA_TitleLogo;
  m_pRA_TitleLogo = nullptr;
  m_TitleButton.Finish();
  XC_FAILED_REPORT(m_UIWeaponArmor.Finish());
  XC_FAILED_REPORT(m_UIEmblem .Finish());
  return S_OK;
}

void XC_SelEquipPos::Visible() {
  m_TitleButton.Visible();
  m_UIWeaponArmor.Visible();
  m_UIEmblem.Visible();
  if (m_pRA_TitleLogo) m_pRA_TitleLogo->SetShow(TRUE);
}

void XC_SelEquipPos::Hidden() {
  m_TitleButton.Hidden();
  m_UIWeaponArmor.Hidden();
  m_UIEmblem.Hidden();
  if (m_pRA_TitleLogo) m_pRA_TitleLogo->SetShow(FALSE);
}

void XC_SelEquipPos::SetChangeable(BOOL bChangeable) {
  // Kept so that Update can choose between the pick-a-slot text and the look-only text.
  m_bChangeable = bChangeable;
  m_TitleButton.SetClickable(bChangeable);
  m_UIWeaponArmor.SetChangeable(bChangeable);
  m_UIEmblem.SetChangeable(bChangeable);
}

HRESULT XC_SelEquipPos::SetPerson(XC_ControlPerson* pControlPerson) {
  if (!XC_ASSERT(pControlPerson)) return E_FAIL;
  ShowTitle(pControlPerson);
  XC_FAILED_REPORT(m_UIWeaponArmor.SetPerson( pControlPerson ));
  XC_FAILED_REPORT(m_UIEmblem.SetPerson( pControlPerson ));
  // A new member starts with nothing selected in any widget.
  m_UIWeaponArmor.ResetSelection();
  m_UIEmblem.ResetSelection();
  Unselect(m_TitleButton);
  return S_OK;
}

void XC_SelEquipPos::ShowTitle(XC_ControlPerson* pControlPerson) {
  const auto* pTitle = static_cast<const XC_DataTitle*>(FindFitted(TK_Title, pControlPerson->GetTitleNameID()));
  m_strTitleExplain = TitleExplain(pTitle);
  ShowThing(m_TitleButton, TK_Title, pTitle, NameOf(pTitle));
}

int XC_SelEquipPos::Update(float fElapsedTime) {
  // The default line goes first; any explanation a pointed slot writes later in this frame
  // replaces it.
  WriteExplain(XF_GameText(m_bChangeable ? XD_TextPickPosition : XD_TextLookOnly));
  const int t = m_TitleButton.UpdateMouse(fElapsedTime);
  const int w = m_UIWeaponArmor.Update(fElapsedTime);
  const int e = m_UIEmblem.Update(fElapsedTime);
  // A title click wins over anything the widgets reported this frame, and clears their selections.
  if (t == XD_ButtonClicked) {
    m_UIWeaponArmor.ResetSelection();
    m_UIEmblem.ResetSelection();
    Select(m_TitleButton);
    return XD_SelectTitle;
  }
  if (t == XD_ButtonPointed) WriteExplain(m_strTitleExplain);
  // A click in one widget clears the selection of the other widget and the title.
  if (w != XD_SelectNone) {
    m_UIEmblem.ResetSelection();
    Unselect(m_TitleButton);
  }
  if (e != XD_SelectNone) {
    m_UIWeaponArmor.ResetSelection();
    Unselect(m_TitleButton);
  }
  // If both widgets reported a click in the same frame, the weapon-armor code is returned.
  return w != XD_SelectNone ? w : e;
}

// ---------------------------------------------------------------------------------------------
// XC_SelEquip

namespace {

using XF_Change = HRESULT (XC_ControlPerson::*)(int32_t, BOOL, BOOL);
using XF_ChangeEmblem = HRESULT (XC_ControlPerson::*)(int32_t, int32_t, int32_t, BOOL, BOOL);
using XF_Fit = HRESULT (XC_Fitting::*)(XC_ControlPerson*, int32_t);
using XF_FitEmblem = HRESULT (XC_Fitting::*)(XC_ControlPerson*, int32_t, int32_t, int32_t);

// What an equip position takes and how it is changed and previewed; emblems carry their level and
// experience.  Positions 8 and 9 are blue then green, while the kinds are 6 green and 7 blue.
struct XS_EquipPos {
  int32_t nThingKind;
  XF_Change pfnChange;
  XF_Fit pfnFit;
  XF_ChangeEmblem pfnChangeEmblem;
  XF_FitEmblem pfnFitEmblem;
};
// Indexed by equip position. Each row sets exactly one pair: Change and Fit for titles, items and
// crystals, ChangeEmblem and FitEmblem for emblems.
const XS_EquipPos XD_EquipPos[10] = {
    {TK_Title, &XC_ControlPerson::ChangeTitle, &XC_Fitting::FitTitle, nullptr, nullptr},
    {TK_Weapon, &XC_ControlPerson::ChangeWeapon, &XC_Fitting::FitWeapon, nullptr, nullptr},
    {TK_CrystalRed, &XC_ControlPerson::ChangeCrystalWR, &XC_Fitting::FitWeaponRed, nullptr, nullptr},
    {TK_CrystalBlue, &XC_ControlPerson::ChangeCrystalWB, &XC_Fitting::FitWeaponBlue, nullptr, nullptr},
    {TK_Armor, &XC_ControlPerson::ChangeArmor, &XC_Fitting::FitArmor, nullptr, nullptr},
    {TK_CrystalRed, &XC_ControlPerson::ChangeCrystalAR, &XC_Fitting::FitArmorRed, nullptr, nullptr},
    {TK_CrystalBlue, &XC_ControlPerson::ChangeCrystalAB, &XC_Fitting::FitArmorBlue, nullptr, nullptr},
    {TK_EmblemRed, nullptr, nullptr, &XC_ControlPerson::ChangeEmblemR, &XC_Fitting::FitEmblemRed},
    {TK_EmblemBlue, nullptr, nullptr, &XC_ControlPerson::ChangeEmblemB, &XC_Fitting::FitEmblemBlue},
    {TK_EmblemGreen, nullptr, nullptr, &XC_ControlPerson::ChangeEmblemG, &XC_Fitting::FitEmblemGreen},
};
// The fitting view is told when the title position is being previewed.
constexpr int32_t XD_TitlePos = 0;
// Number of rows the chooser list shows.
constexpr UINT XD_ChooserRows = 7;

// ID, level and experience of a candidate; a thing container has no level.
struct XS_Candidate {
  int32_t nID, nLv, nExp;
};
// A non-emblem container gives level 0 and experience 0. An emblem at level 3 with 120 experience
// gives {ID, 3, 120}.
XS_Candidate CandidateOf(const XC_DataContainerBase* pContainer) {
  const auto* pEmblem = dynamic_cast<const XC_DataContainerEmblem*>(pContainer);
  return {pContainer->nID, pEmblem ? pEmblem->nLv : 0, pEmblem ? pEmblem->nExp : 0};
}

}  // namespace

XC_SelEquip::XC_SelEquip() : m_pControlPerson(nullptr), m_nEquipPos(0) {
  // Chooser rows can be clicked, an unequip row is listed and stock counts are hidden.
  m_bRowClickable = TRUE;
  m_bShowUnequipRow = TRUE;
  m_bShowStockCount = FALSE;
}

HRESULT XC_SelEquip::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  XC_FAILED_RETURN(XC_ViewWarehouse::Initiate( pEnvironmentOfRender , "UI\\LogoWeaponList.ant" , XD_ChooserRows ));
  XC_FAILED_RETURN(m_Fitting.Initiate( pEnvironmentOfRender ));
  AddChild(&m_Fitting);
  SetDefaultExplain(XF_GameText(XD_TextPickThing));
  return S_OK;
}

HRESULT XC_SelEquip::Finish() {
  XC_FAILED_RETURN(m_Fitting.Finish());
  XC_FAILED_RETURN(XC_ViewWarehouse::Finish());
  return S_OK;
}

HRESULT XC_SelEquip::Visible() {
  // The list is switched to the position's thing kind before it is shown, so it never draws the
  // previous position's things.
  XC_FAILED_RETURN(SetWarehouseKind( XD_EquipPos[m_nEquipPos].nThingKind ));
  XC_FAILED_RETURN(XC_ViewWarehouse::Visible());
  return S_OK;
}

HRESULT XC_SelEquip::Hidden() {
  XC_FAILED_REPORT(XC_ViewWarehouse::Hidden());
  m_Fitting.SetShow(FALSE);
  return S_OK;
}

void XC_SelEquip::SetEquipPos(int32_t nEquipPos) {
  // Out-of-range positions are rejected and the previous position is kept.
  if (XC_ASSERT(nEquipPos >= 0 && nEquipPos < 10)) m_nEquipPos = nEquipPos;
}

HRESULT XC_SelEquip::SetPerson(XC_ControlPerson* pControlPerson) {
  m_pControlPerson = pControlPerson;
  // A null member is stored but does not reset the preview.
  if (pControlPerson) m_Fitting.SetPerson(pControlPerson, m_nEquipPos == XD_TitlePos);
  return S_OK;
}

int XC_SelEquip::Update(float fElapsedTime) {
  const int r = m_ListControl.UpdateMouse(fElapsedTime);
  WriteExplain(XF_GameText(XD_TextPickThing));
  // Shown again only in a frame in which a row is pointed at.
  m_Fitting.SetShow(FALSE);
  // 1: a row clicked.
  if (r == 1) {
    // With no focused row, FocusContainer gives null and ChangeEquipment stops at its assert; a 1
    // is still returned.
    ChangeEquipment(FocusContainer());
    return 1;
  }
  if (r == XD_ListRowPointed) {
    // The pointed row's text is written over the default line written above.
    ShowFocusExplain();
    FitCandidate();
  }
  return 0;
}

const XC_DataContainerBase* XC_SelEquip::FocusContainer() {
  // Index -1 means no row holds the focus.
  if (m_ListControl.GetFocusIndex() == -1) return nullptr;
  return static_cast<const XC_DataContainerBase*>(m_ListControl.GetFocusData());
}

void XC_SelEquip::ChangeEquipment(const XC_DataContainerBase* pContainer) {
  if (!XC_ASSERT(pContainer) || !XC_ASSERT(m_pControlPerson)) return;
  // Copied first: fitting takes the container out of the warehouse.
  const XS_Candidate Candidate = CandidateOf(pContainer);
  const XS_EquipPos& Pos = XD_EquipPos[m_nEquipPos];
  // Called on a local, not on the member: inside the report's lambda, GCC 12's vptr check of a
  // member-pointer call on a member reads `this` from a register it never loaded.
  XC_ControlPerson& Person = *m_pControlPerson;
  // The table row decides the call: a change function for items, crystals and titles, the emblem
  // form with level and experience otherwise.
  if (Pos.pfnChange) {
    XC_FAILED_REPORT((Person.*Pos.pfnChange)( Candidate.nID , TRUE , TRUE ));
  } else {
    XC_FAILED_REPORT((Person.*Pos.pfnChangeEmblem)( Candidate.nID , Candidate.nLv , Candidate.nExp , TRUE , TRUE ));
  }
}

void XC_SelEquip::FitCandidate() {
  // Without a member there is nothing to preview, and the fitting stays hidden from Update.
  if (!m_pControlPerson) return;
  m_Fitting.SetShow(TRUE);
  const XC_DataContainerBase* pContainer = FocusContainer();
  if (!pContainer) {
    // No candidate under the pointer: the preview shows the member as currently equipped.
    m_Fitting.SetPerson(m_pControlPerson, m_nEquipPos == XD_TitlePos);
    return;
  }
  const XS_Candidate Candidate = CandidateOf(pContainer);
  const XS_EquipPos& Pos = XD_EquipPos[m_nEquipPos];
  if (Pos.pfnFit) {
    (m_Fitting.*Pos.pfnFit)(m_pControlPerson, Candidate.nID);
  } else {
    (m_Fitting.*Pos.pfnFitEmblem)(m_pControlPerson, Candidate.nID, Candidate.nLv, Candidate.nExp);
  }
}

// ---------------------------------------------------------------------------------------------
// XC_UIPageEquip

XC_UIPageEquip::XC_UIPageEquip() : m_bChoosing(FALSE) {}

HRESULT XC_UIPageEquip::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, XC_UIFrame* pUIFrame) {
  // The page base is set up first so that pUIFrame is stored before the widgets are built.
  XC_UIPage::Initiate(pEnvironmentOfRender, pUIFrame);
  XC_FAILED_RETURN(m_SelEquipPos.Initiate( pEnvironmentOfRender ));
  XC_FAILED_RETURN(m_SelEquip.Initiate( pEnvironmentOfRender ));
  m_ObjManager.AddChild(&m_SelEquipPos);
  m_ObjManager.AddChild(&m_SelEquip);
  XC_FAILED_REPORT(m_RA_EquipLogo.SetEnvironmentOfRender( pEnvironmentOfRender ));
  XC_FAILED_REPORT(m_RA_EquipLogo.LoadAnimation( "UI\\LogoEquipList.ant" ));
  m_ObjManager.AddChild(&m_RA_EquipLogo);
  m_RA_EquipLogo.SetPosition(-238.0f, 90.0f, -50.0f);
  m_RA_EquipLogo.SetCoordinateSystem(CS_Screen);
  return S_OK;
}

HRESULT XC_UIPageEquip::Finish() {
  XC_FAILED_REPORT(m_SelEquipPos.Finish());
  XC_FAILED_REPORT(m_SelEquip.Finish());
  // Detaches the logo's animation; the logo itself is a member and lives as long as the page.
  m_RA_EquipLogo.SetAnimationObject(nullptr);
  XC_FAILED_REPORT(XC_UIPage::Finish( ));
  return S_OK;
}

HRESULT XC_UIPageEquip::Visible() {
  // Each showing starts on the slot column with the chooser closed.
  m_bChoosing = FALSE;
  m_RA_EquipLogo.SetShow(TRUE);
  m_SelEquipPos.Visible();
  m_SelEquip.Hidden();
  return S_OK;
}

HRESULT XC_UIPageEquip::Hidden() {
  m_RA_EquipLogo.SetShow(FALSE);
  m_SelEquipPos.Hidden();
  m_SelEquip.Hidden();
  return S_OK;
}

HRESULT XC_UIPageEquip::SetPerson(XC_ControlPerson* pControlPerson) {
  XC_UIPage::SetPerson(pControlPerson);
  if (pControlPerson) XC_FAILED_REPORT(m_SelEquipPos.SetPerson( pControlPerson ));
  // A member change closes any open chooser, so it never edits the new member with the old
  // position's list.
  m_SelEquip.Hidden();
  m_bChoosing = FALSE;
  return S_OK;
}

void XC_UIPageEquip::SetChangeable(BOOL bChangeable) { m_SelEquipPos.SetChangeable(bChangeable); }

HRESULT XC_UIPageEquip::Update(float fElapsedTime) {
  // The slot column is updated every frame, even while the chooser is open, so picking another
  // slot switches the chooser directly.
  const int c = m_SelEquipPos.Update(fElapsedTime);
  const BOOL bRightClick = g_pMouseStateObj && g_pMouseStateObj->IsRButtonPressed();
  // Weapon and armor clicks never open a chooser; they close one that is open.
  if (c == XD_SelectWeapon || c == XD_SelectArmor) {
    m_SelEquip.Hidden();
    m_bChoosing = FALSE;
    return S_OK;
  }
  if (c != XD_SelectNone) {
    // Any other code reopens the chooser on the new position, replacing an open one.
    OpenChooser(c);
    return S_OK;
  }
  if (m_bChoosing) {
    if (m_SelEquip.Update(fElapsedTime) == 1) {
      // After a change, the frame's outline is refreshed before the slots are refilled from the
      // member.
      if (m_pUIFrame) m_pUIFrame->UpdateOutline();
      CloseChooser();
    }
    // With the chooser open, a right click closes only the chooser; the frame stays open.
    if (bRightClick && m_bChoosing) {
      CloseChooser();
      return S_OK;
    }
    // A fit and a right click in one frame: the fit closed the chooser, the click stays unused.
    if (bRightClick) return S_OK;
  }
  // Only a right click that found no chooser open reaches the frame's close request.
  if (bRightClick && m_pUIFrame) m_pUIFrame->RequestClose();
  return S_OK;
}

void XC_UIPageEquip::OpenChooser(int nCode) {
  m_bChoosing = TRUE;
  // The code is taken as one more than its row in XD_EquipPos. The position is set before Visible,
  // because Visible picks the list's thing kind from it.
  m_SelEquip.SetEquipPos(nCode - 1);
  XC_FAILED_REPORT(m_SelEquip.Visible());
  // Set after Visible, so the fitting preview starts from the member at the new position.
  m_SelEquip.SetPerson(m_pControlPerson);
}

void XC_UIPageEquip::CloseChooser() {
  m_bChoosing = FALSE;
  m_SelEquip.Hidden();
  // Refilling the slot column shows the change just made and clears every selection.
  if (m_pControlPerson) XC_FAILED_REPORT(m_SelEquipPos.SetPerson( m_pControlPerson ));
}
