#include "Code/Ui/XC_UIPageEquip.h"

#include <cmath>
#include <string>

#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/Data/XC_DataContainerEmblem.h"
#include "Code/Data/XC_DataThing.h"
#include "Code/Data/XC_DataThingManager.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/Ui/XC_UIFrame.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/SpriteWork/XC_RenderObjWork_SetColor.h"

namespace {

constexpr DWORD XD_TextColor = 0xFF000000;
constexpr DWORD XD_White = 0xFFFFFFFF;
constexpr DWORD XD_Clear = 0x00FFFFFF;
constexpr DWORD XD_SelectedPage = 2;
// A slide this far along ends at once: the last few percent would take many frames.
constexpr float XD_Arrival = 0.95f;

struct XS_ButtonPlace {
  const char* szAni;
  float fX, fY;
};
constexpr float XD_ButtonZ = -10.0f;
constexpr XS_ButtonPlace XD_WeaponArmorPlaces[XC_UIWeaponArmor::ButtonCount] = {
    {"ui\\itembar01.ant", 0.0f, -25.0f},  {"ui\\itembar02.ant", 13.0f, -60.0f},  {"ui\\itembar02.ant", 13.0f, -95.0f},
    {"ui\\itembar01.ant", 0.0f, -130.0f}, {"ui\\itembar02.ant", 13.0f, -165.0f}, {"ui\\itembar02.ant", 13.0f, -200.0f}};
constexpr XS_ButtonPlace XD_EmblemPlaces[XC_UIEmblem::ButtonCount] = {
    {"ui\\itembar01.ant", 0.0f, -25.0f}, {"ui\\itembar01.ant", 0.0f, -60.0f}, {"ui\\itembar01.ant", 0.0f, -95.0f}};

// Thing kinds of the buttons, in button order.
constexpr int32_t XD_WeaponArmorKinds[XC_UIWeaponArmor::ButtonCount] = {TK_Weapon, TK_CrystalRed,  TK_CrystalBlue,
                                                                         TK_Armor,  TK_CrystalRed, TK_CrystalBlue};
constexpr int32_t XD_EmblemKinds[XC_UIEmblem::ButtonCount] = {TK_EmblemRed, TK_EmblemBlue, TK_EmblemGreen};

// Layout places of the sliding buttons, relative to the widget (items) or their item (crystals).
constexpr float XD_CrystalX = 13.0f;
constexpr float XD_CrystalZ = 5.0f;
constexpr float XD_OpenCrystalY[2] = {-35.0f, -70.0f};
constexpr float XD_ArmorBelowSocketsY = -130.0f;
constexpr float XD_ArmorY = -60.0f;

void BuildButton(XC_IconButton& Button, XC_EnvironmentOfRender* pEnvironmentOfRender, const XS_ButtonPlace& Place,
                 XC_RenderNode* pParent) {
  XC_FAILED_REPORT(Button.Initiate( pEnvironmentOfRender , Place.szAni ));
  Button.SetPosition(Place.fX, Place.fY, XD_ButtonZ);
  Button.SetTextOption(TRUE);
  if (Button.GetTextObj()) Button.GetTextObj()->SetFontFrameColor(XD_White);
  pParent->AddChild(&Button);
}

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
  XC_DataTableThing* pTable = g_pDataThingManager ? g_pDataThingManager->GetThingTable(nThingKind) : nullptr;
  const XC_DataThing* pThing = pTable ? static_cast<XC_DataThing*>(pTable->FindDataUseID(nID)) : nullptr;
  if (!pThing) XC_REPORT(Com_FormatString("No thing record to show , nThingKind = %d , nID = %d", nThingKind, nID));
  return pThing;
}

// An unknown thing shows the kind's empty icon and no text.
void ShowThing(XC_IconButton& Button, int32_t nThingKind, const XC_DataThing* pThing, const std::string& strText) {
  Button.SetIcon(XC_DataThingManager::GetIconFileName(nThingKind, pThing ? pThing->nID : -1));
  Button.SetText(pThing ? strText.c_str() : "", XD_TextColor);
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

void SetPage(XC_IconButton& Button, DWORD dwPage) {
  if (Button.GetButtonAnimation()) Button.GetButtonAnimation()->SetCurrentPage(dwPage);
}

// Page 0 and enabled.
void Unselect(XC_IconButton& Button) {
  SetPage(Button, 0);
  Button.Enable();
}

void Select(XC_IconButton& Button) {
  SetPage(Button, XD_SelectedPage);
  Button.Disable();
}

// The buttons' answers of one frame; the index of the first click, else -1 after the pointed-at
// ones have written their explanations.
template <int nCount>
int UpdateButtons(XC_IconButton (&Buttons)[nCount], const XC_String (&strExplain)[nCount], float fElapsedTime) {
  int anResult[nCount];
  for (int i = 0; i < nCount; ++i) anResult[i] = Buttons[i].UpdateMouse(fElapsedTime);
  for (int i = 0; i < nCount; ++i) {
    if (anResult[i] == XD_ButtonClicked) return i;
  }
  for (int i = 0; i < nCount; ++i) {
    if (anResult[i] == XD_ButtonPointed) WriteExplain(strExplain[i]);
  }
  return -1;
}

// Every button and the logo shown or hidden.
template <int nCount>
void ShowSlots(XC_IconButton (&Buttons)[nCount], XC_RenderObjManager& ObjManager, BOOL bShow) {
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
  Finish();
  m_pRA_Logo = BuildLogo(m_ObjManager, pEnvironmentOfRender, this, "UI\\LogoEquip.ant");
  for (int i = 0; i < ButtonCount; ++i) BuildButton(m_Buttons[i], pEnvironmentOfRender, XD_WeaponArmorPlaces[i], this);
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
  for (int i : {WeaponRed, WeaponBlue, ArmorRed, ArmorBlue}) m_Buttons[i].SetClickable(bChangeable);
}

HRESULT XC_UIWeaponArmor::SetPerson(XC_ControlPerson* pControlPerson) {
  if (!XC_ASSERT(pControlPerson)) return E_FAIL;
  const int32_t anIDs[ButtonCount] = {pControlPerson->GetWeaponID(), pControlPerson->GetCrystalWR(),
                                      pControlPerson->GetCrystalWB(), pControlPerson->GetArmorID(),
                                      pControlPerson->GetCrystalAR(), pControlPerson->GetCrystalAB()};
  const XC_DataThing* apThings[ButtonCount];
  for (int i = 0; i < ButtonCount; ++i) {
    apThings[i] = FindFitted(XD_WeaponArmorKinds[i], anIDs[i]);
    m_strExplain[i] = apThings[i] ? XC_DataThingManager::GetThingTipText(apThings[i]) : "";
  }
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
  SelectButton(nIndex == Weapon || nIndex == Armor ? nullptr : &m_Buttons[nIndex]);
}

// ---------------------------------------------------------------------------------------------
// XC_UICrystal

XC_UICrystal::XC_UICrystal() : m_nOpenSockets(SocketsClosed), m_Slides{} {}

HRESULT XC_UICrystal::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  XC_FAILED_RETURN(XC_UIWeaponArmor::Initiate(pEnvironmentOfRender));
  for (int nItem : {Weapon, Armor}) {
    m_Buttons[nItem].AddChild(&m_Buttons[nItem + 1]);
    m_Buttons[nItem].AddChild(&m_Buttons[nItem + 2]);
    m_Buttons[nItem].SetClickable(TRUE);
  }
  // The icon buttons draw their icons blended by alpha already, so the crystals can fade.
  SetLayout(SocketsClosed);
  for (int i : {WeaponRed, WeaponBlue, ArmorRed, ArmorBlue}) m_Buttons[i].Disable();
  SlideStep(1.0f);
  return S_OK;
}

void XC_UICrystal::ResetSelection() {
  for (int nItem : {Weapon, Armor}) {
    Unselect(m_Buttons[nItem]);
    const BOOL bOpen = m_nOpenSockets == (nItem == Weapon ? WeaponSockets : ArmorSockets);
    for (int i = nItem + 1; i <= nItem + 2; ++i) {
      SetPage(m_Buttons[i], 0);
      // A crystal still sliding out waits for its arrival.
      if (bOpen && !m_Slides[i].bMoving) m_Buttons[i].Enable();
    }
  }
}

int XC_UICrystal::Update(float fElapsedTime) {
  SlideStep(1.0f - std::pow(0.7f, 30.0f * fElapsedTime));
  return XC_UIWeaponArmor::Update(fElapsedTime);
}

void XC_UICrystal::OnClick(int nIndex) {
  XC_UIWeaponArmor::OnClick(nIndex);
  if (nIndex == Weapon) ToggleSockets(WeaponSockets);
  if (nIndex == Armor) ToggleSockets(ArmorSockets);
}

void XC_UICrystal::ToggleSockets(int nSockets) {
  for (int i : {WeaponRed, WeaponBlue, ArmorRed, ArmorBlue}) m_Buttons[i].Disable();
  SetLayout(m_nOpenSockets == nSockets ? SocketsClosed : nSockets);
}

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
  const float fArmorY = nSockets == WeaponSockets ? XD_ArmorBelowSocketsY : XD_ArmorY;
  Target(Weapon, D3DXVECTOR3(0.0f, XD_WeaponArmorPlaces[Weapon].fY, XD_ButtonZ), XD_White, TRUE);
  Target(Armor, D3DXVECTOR3(0.0f, fArmorY, XD_ButtonZ), XD_White, TRUE);
  for (int nItem : {Weapon, Armor}) {
    const BOOL bOpen = nSockets == (nItem == Weapon ? WeaponSockets : ArmorSockets);
    for (int nCrystal = 0; nCrystal < 2; ++nCrystal) {
      const float fY = bOpen ? XD_OpenCrystalY[nCrystal] : 0.0f;
      Target(nItem + 1 + nCrystal, D3DXVECTOR3(XD_CrystalX, fY, XD_CrystalZ), bOpen ? XD_White : XD_Clear, bOpen);
    }
  }
}

void XC_UICrystal::SlideStep(float s) {
  // A clock that ran backwards or jumped must not throw the buttons past their targets.
  s = std::fmin(std::fmax(s, 0.0f), 1.0f);
  for (int i = 0; i < ButtonCount; ++i) SlideButton(i, s);
}

void XC_UICrystal::SlideButton(int nIndex, float s) {
  XS_Slide& Slide = m_Slides[nIndex];
  if (!Slide.bMoving) return;
  XC_IconButton& Button = m_Buttons[nIndex];
  Slide.fProgress = s + (1.0f - s) * Slide.fProgress;
  if (Slide.fProgress >= XD_Arrival) {
    Slide.fProgress = 1.0f;
    Slide.bMoving = FALSE;
    if (Slide.bEnableOnArrival && !Button.IsEnable()) Button.Enable();
    Slide.dwCurrentColor = Slide.dwTargetColor;
    Slide.vCurrent = Slide.vTarget;
  }
  Slide.dwCurrentColor = XC_RenderObjWork_SetColor::BlendColor(Slide.dwCurrentColor, Slide.dwTargetColor, s);
  Slide.vCurrent = Slide.vCurrent * (1.0f - s) + Slide.vTarget * s;
  Button.SetColor(Slide.dwCurrentColor);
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
  Select(m_Buttons[nClicked]);
  return XD_SelectEmblemRed + nClicked;
}
