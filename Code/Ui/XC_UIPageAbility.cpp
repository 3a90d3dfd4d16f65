/*
 * Builds and fills the ability page: headings, seven attribute lines with bars, the points left,
 * six element resistances, a row of state icons and a skill list, plus add buttons for six
 * attributes. SetPerson redraws all of it from the bound member and sets the frame's explanation.
 * Each frame, Update rebuilds that explanation from what the pointer is over, and it spends a
 * point when an add button is clicked. A raise is written straight into the member's data record,
 * then the member's values are rebuilt and the page and outline redrawn.
 */
#include "Code/Ui/XC_UIPageAbility.h"

#include <string>

#include "Code/Com_FormatContentText.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/ControlData/XC_ControlSkill.h"
#include "Code/Data/XC_DataPerson.h"
#include "Code/Data/XC_DataSkill.h"
#include "Code/Data/XC_DataState.h"
#include "Code/Data/XC_DataText.h"
#include "Code/Ui/XC_UIFrame.h"
#include "Code/XC_GameText.h"
#include "Code/XD_PlainColors.h"
#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderPercentageBar.h"
#include "GameProgram/RenderingObject/XC_RenderPic.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"

namespace {

constexpr DWORD XD_AbilityTextColor = 0xFF000000;
constexpr float XD_AbilityTextZ = -100.0f;
constexpr DWORD XD_TextPointsNote = 166;
constexpr DWORD XD_TextFirstAttribute = 160;
// The byte width of a skill name in its row.
constexpr uint32_t XD_SkillNameBytes = 26;
constexpr int32_t XD_BaseAttributeCap = XC_DataPerson::kAttributeFull;
// The attribute lines, 24 apart; a line's words stand above its place.  Its bar is centred 13
// below that place: the bar picture carries its gauge in its upper part, on the line's words,
// between the name and the value.
constexpr float XD_FirstLine = 56.0f;
constexpr float XD_LineSpacing = 24.0f;
constexpr float XD_BarCentre = 43.0f;

// Attribute lines in their order; luck, the last, has no add button.
const char* const XD_AbilityFormats[XC_UIPageAbility::AbilityCount] = {
    "力量.              %3d", "體質.              %3d", "靈巧.              %3d", "速度.              %3d",
    "智力.              %3d", "精神.              %3d", "幸運.              %3d"};
using AbilityGetter = int32_t (XC_ControlPerson::*)() const;
constexpr AbilityGetter XD_AbilityGetters[XC_UIPageAbility::AbilityCount] = {
    &XC_ControlPerson::GetStrength, &XC_ControlPerson::GetVitality,     &XC_ControlPerson::GetDexterity,
    &XC_ControlPerson::GetAgile,    &XC_ControlPerson::GetIntelligence, &XC_ControlPerson::GetSpirit,
    &XC_ControlPerson::GetLuck};
// The base columns raised by the add buttons, in button order.
constexpr XE_PowerAttribute XD_RaisedColumns[XC_UIPageAbility::RaisableCount] = {
    PA_Strength, PA_Vitality, PA_Dexterity, PA_Agile, PA_Intelligence, PA_Spirit};

// The resistance lines: element and place, in element order 1 to 6.
struct XS_ResistPlace {
  int32_t nElement;
  float fX, fY;
};
// The order of this table, not the screen layout, decides which text shows which element.
constexpr XS_ResistPlace XD_ResistPlaces[XC_UIPageAbility::ResistCount] = {
    {Element_Earth, -237.0f, -178.0f}, {Element_Water, -315.0f, -148.0f}, {Element_Fire, -315.0f, -178.0f},
    {Element_Vorl, -237.0f, -148.0f},  {Element_Light, -159.0f, -148.0f}, {Element_Dark, -159.0f, -178.0f}};

// "<name, 26 bytes> 37%" or "<name>  MAX".
std::string SkillRowText(const char* szName, int32_t nMastery) {
  // At kMasteryMax or above the row ends in "  MAX"; below it, mastery 37 adds " 37%" after the
  // fitted name.
  std::string strText = szName;
  DataText_FitToBytes(strText, XD_SkillNameBytes);
  if (nMastery >= XC_ControlSkill::kMasteryMax) return strText + "  MAX";
  return strText + Com_FormatString(" %3d%%", nMastery);
}

// The mastery the member has of a skill; 0 when it does not know it.
int32_t MasteryOf(const XC_ControlPerson& Person, int32_t nSkillID) {
  // The first entry with the ID wins.
  for (const XS_IdArg& Skill : Person.GetSkillList()) {
    if (Skill.nID == nSkillID) return Skill.nArg;
  }
  return 0;
}

}  // namespace

XC_UIPageAbility::XC_UIPageAbility()
    : m_pRA_LogoAbilityList(nullptr),
      m_pRA_LogoSkillList(nullptr),
      m_pRA_AbilityField(nullptr),
      m_pRA_EleResistField(nullptr),
      m_pRA_StateField(nullptr),
      m_pRPB_Ability{},
      m_pRS_Ability{},
      m_pRS_PowerPoint(nullptr),
      m_pRS_Resist{},
      m_pRP_State{} {}

XC_UIPageAbility::~XC_UIPageAbility() { Finish(); }

XC_RenderAnimation* XC_UIPageAbility::NewAnimation(const char* szAniName, float fX, float fY) {
  auto* pAnimation = new XC_RenderAnimation;
  m_ObjManager.AddRenderingObject(pAnimation);
  // Unlike the frame's version, a failed load returns null, though the object has already joined
  // the manager.
  if (FAILED(pAnimation->LoadAnimation(szAniName))) return nullptr;
  pAnimation->ResetPlay();
  pAnimation->SetPosition(fX, fY, -50.0f);
  return pAnimation;
}

XC_RenderString* XC_UIPageAbility::NewText(float fX, float fY) {
  auto* pText = new XC_RenderString(1);
  m_ObjManager.AddRenderingObject(pText);
  pText->SetColor(XD_AbilityTextColor);
  pText->SetAligeText(0);
  pText->SetPosition(fX, fY, XD_AbilityTextZ);
  return pText;
}

HRESULT XC_UIPageAbility::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, XC_UIFrame* pUIFrame) {
  // Clears any earlier build first, so Initiate can run again.
  Finish();
  XC_UIPage::Initiate(pEnvironmentOfRender, pUIFrame);
  XC_RenderAnimation** const Headings[] = {&m_pRA_LogoAbilityList, &m_pRA_LogoSkillList, &m_pRA_AbilityField,
                                           &m_pRA_EleResistField, &m_pRA_StateField};
  const struct {
    const char* szAni;
    float fX, fY;
  } kHeadings[] = {{"UI\\LogoAbilityList.ant", -238.0f, 90.0f}, {"UI\\LogoSkillList.ant", 88.0f, 80.0f},
                   {"UI\\AbilityField01.ant", -360.0f, 60.0f},  {"UI\\AbilityField02.ant", -353.0f, -128.0f},
                   {"UI\\AbilityField03.ant", -366.0f, -195.0f}};
  for (size_t i = 0; i < std::size(kHeadings); ++i) {
    *Headings[i] = NewAnimation(kHeadings[i].szAni, kHeadings[i].fX, kHeadings[i].fY);
    // A missing heading stops the build; objects made so far stay in the manager until Finish.
    if (!*Headings[i]) {
      XC_REPORT(Com_FormatString("( LoadAnimation( \"%s\" ) ) failed", kHeadings[i].szAni));
      return E_FAIL;
    }
  }
  for (int i = 0; i < AbilityCount; ++i) {
    m_pRPB_Ability[i] = new XC_RenderPercentageBar;
    m_ObjManager.AddRenderingObject(m_pRPB_Ability[i]);
    XC_FAILED_REPORT(m_pRPB_Ability[i]->SetForegroundTexture( "UI\\Bar\\Ability_bar.bmp" ));
    // All bars share x -249, and bar i is centred 13 below the place of line i.
    m_pRPB_Ability[i]->SetPosition(-249.0f, XD_BarCentre - XD_LineSpacing * static_cast<float>(i), XD_AbilityTextZ);
  }
  BuildTexts();
  for (int i = 0; i < RaisableCount; ++i) {
    XC_FAILED_REPORT(m_ButtonAdd[i].Initiate( pEnvironmentOfRender , "UI\\AddIcon.ant" ));
    // Only the first RaisableCount lines get a button, as a child of the text, so (160, 13) is
    // measured from that line's place.
    m_pRS_Ability[i]->AddChild(&m_ButtonAdd[i]);
    m_ButtonAdd[i].SetPosition(160.0f, 13.0f, 0.0f);
  }
  for (int i = 0; i < StateIconCount; ++i) {
    m_pRP_State[i] = new XC_RenderPic;
    m_ObjManager.AddRenderingObject(m_pRP_State[i]);
    // Eight icons to a row, 31 apart: icon 9 goes to (-317, -249), second in the second row.
    m_pRP_State[i]->SetPosition(static_cast<float>(i % 8) * 31.0f - 348.0f, static_cast<float>(i / 8) * -31.0f - 218.0f,
                                XD_AbilityTextZ);
  }
  XC_FAILED_REPORT(m_ListSkill.Initiate( pEnvironmentOfRender , SkillRowCount , "UI\\ItemBar03.ant" ));
  m_ObjManager.AddChild(&m_ListSkill);
  m_ListSkill.SetPosition(-90.0f, 100.0f, 0.0f);
  m_ObjManager.SetCoordinateSystem(CS_Screen);
  // The page is built hidden; the frame shows it when its tab becomes current.
  Hidden();
  return S_OK;
}

void XC_UIPageAbility::BuildTexts() {
  for (int i = 0; i < AbilityCount; ++i) m_pRS_Ability[i] = NewText(-353.0f, XD_FirstLine - XD_LineSpacing * static_cast<float>(i));
  m_pRS_PowerPoint = NewText(-200.0f, -114.0f);
  for (int i = 0; i < ResistCount; ++i) m_pRS_Resist[i] = NewText(XD_ResistPlaces[i].fX, XD_ResistPlaces[i].fY);
}

HRESULT XC_UIPageAbility::Finish() {
  // Every pointer is nulled after the manager is cleared, so SetPerson's check on m_pRS_PowerPoint
  // refuses to draw on a finished page.
  for (XC_Button& Button : m_ButtonAdd) Button.Finish();
  XC_FAILED_REPORT(m_ListSkill.Finish());
  XC_FAILED_REPORT(XC_UIPage::Finish( ));
  m_pRA_LogoAbilityList = m_pRA_LogoSkillList = m_pRA_AbilityField = m_pRA_EleResistField = m_pRA_StateField = nullptr;
  for (auto*& pBar : m_pRPB_Ability) pBar = nullptr;
  for (auto*& pText : m_pRS_Ability) pText = nullptr;
  for (auto*& pText : m_pRS_Resist) pText = nullptr;
  for (auto*& pIcon : m_pRP_State) pIcon = nullptr;
  m_pRS_PowerPoint = nullptr;
  return S_OK;
}

HRESULT XC_UIPageAbility::Visible() {
  XC_UIPage::Visible();
  m_ListSkill.Visible();
  return S_OK;
}

HRESULT XC_UIPageAbility::Hidden() {
  XC_UIPage::Hidden();
  m_ListSkill.Hidden();
  // Visible does not show the add buttons again; RefreshAddButtons decides which ones show.
  for (XC_Button& Button : m_ButtonAdd) Button.Hidden();
  return S_OK;
}

HRESULT XC_UIPageAbility::SetPerson(XC_ControlPerson* pControlPerson) {
  XC_UIPage::SetPerson(pControlPerson);
  // A page that was never initiated, or has been finished, has no power-point text and draws
  // nothing.
  if (!XC_ASSERT(m_pControlPerson) || !m_pRS_PowerPoint) return E_FAIL;
  ShowAbilities();
  RefreshAddButtons();
  // Kept so that Update can rebuild the explanation from it each frame.
  m_strExplain = m_pControlPerson->GetExplain();
  if (g_pUIFrame) g_pUIFrame->SetExplainText(m_strExplain.c_str());
  ShowStates();
  ShowSkills();
  return S_OK;
}

void XC_UIPageAbility::ShowAbilities() {
  for (int i = 0; i < AbilityCount; ++i) {
    const int32_t nValue = (m_pControlPerson->*XD_AbilityGetters[i])();
    m_pRS_Ability[i]->SetString(Com_FormatString(XD_AbilityFormats[i], nValue), XD_White);
    // Unclamped: a value above 99 gives a fraction above 1, which the bar draws full.
    m_pRPB_Ability[i]->SetPercentage(static_cast<float>(nValue) / 99.0f);
  }
  m_pRS_PowerPoint->SetString(Com_FormatString("剩餘點數.%3d", m_pControlPerson->GetPowerPoint()), XD_White);
  for (int i = 0; i < ResistCount; ++i) {
    const int32_t nResist = m_pControlPerson->GetElementResist(XD_ResistPlaces[i].nElement);
    m_pRS_Resist[i]->SetString(Com_FormatString("%3d%%", nResist), XD_White);
  }
}

HRESULT XC_UIPageAbility::RefreshAddButtons() {
  // With no points left, every button hides.
  if (!m_pControlPerson || m_pControlPerson->GetPowerPoint() < 1) {
    for (XC_Button& Button : m_ButtonAdd) Button.Hidden();
    return S_OK;
  }
  // A stored value above the cap is left as it is: looking at a member never changes its record.
  XC_DataPerson* pPerson = m_pControlPerson->GetDataPerson();
  for (int i = 0; i < RaisableCount; ++i) {
    if (pPerson->Attribute(XD_RaisedColumns[i]) >= XD_BaseAttributeCap) {
      m_ButtonAdd[i].Hidden();
    } else {
      m_ButtonAdd[i].Visible();
      m_ButtonAdd[i].Enable();
    }
  }
  return S_OK;
}

void XC_UIPageAbility::ShowStates() {
  for (int i = 0; i < StateIconCount; ++i) {
    // Every icon is cleared first, so a member with fewer states leaves no stale icons behind.
    m_pRP_State[i]->SetTextureObj(nullptr);
    m_pRP_State[i]->SetShow(FALSE);
    m_strStateExplain[i].clear();
  }
  int nIcon = 0;
  for (const auto& [nGroup, pState] : m_pControlPerson->GetStateMap()) {
    // States beyond the last icon slot are not shown.
    if (nIcon == StateIconCount) break;
    if (!pState) continue;
    // Icon ID 7 loads icon\state\0007.bmp.
    XC_FAILED_REPORT(m_pRP_State[nIcon]->SetTexture( Com_FormatString( "icon\\state\\%04d.bmp" , pState->nIconID ) ));
    m_pRP_State[nIcon]->SetShow(TRUE);
    m_strStateExplain[nIcon] = pState->strExplain.GetString();
    ++nIcon;
  }
}

void XC_UIPageAbility::ShowSkills() {
  m_ListSkill.ClearItem();
  for (const XS_IdArg& Skill : m_pControlPerson->GetSkillList()) {
    // A mastery of 0 keeps the skill out of the list.
    if (Skill.nArg == 0) continue;
    XC_ControlSkill ControlSkill;
    // A skill without a record is reported by the lookup, which answers another: left out.
    if (FAILED(ControlSkill.Initiate(m_pControlPerson, Skill.nID, Skill.nArg))) continue;
    XC_DataSkill* pSkill = ControlSkill.GetDataSkill();
    if (pSkill->nID != Skill.nID) continue;
    m_ListSkill.AddItem(SkillRowText(pSkill->strName.GetString(), Skill.nArg).c_str(),
                        Com_FormatString("icon\\skill\\%04d.bmp", Skill.nID), pSkill, FALSE);
  }
  m_ListSkill.UpdatePage();
}

HRESULT XC_UIPageAbility::Update(float fElapsedTime) {
  if (!m_pControlPerson || !m_pUIFrame) return S_OK;
  // A right-click asks to close and skips the rest of this frame's input.
  if (g_pMouseStateObj && g_pMouseStateObj->IsRButtonPressed()) return m_pUIFrame->RequestClose();
  XC_String strText = m_strExplain;
  if (m_pControlPerson->GetPowerPoint() > 0) {
    strText += Com_FormatContentText(XF_GameText(XD_TextPointsNote), m_pControlPerson->GetPowerPoint());
  }
  // Later sources overwrite earlier ones: the base text with its points note, then a pointed add
  // button's text, then a pointed state icon, then a pointed skill row.
  for (int i = 0; i < RaisableCount; ++i) {
    const int nResult = m_ButtonAdd[i].UpdateMouse(fElapsedTime);
    if (nResult == XD_ButtonClicked) SpendPoint(i);
    // A pointed or clicked button shows game text 160 + i, so button 2 gives text 162.
    if (nResult != XD_ButtonNone) strText = XF_GameText(XD_TextFirstAttribute + static_cast<DWORD>(i));
  }
  if (const XC_String* pStateExplain = PointedStateExplain()) strText = *pStateExplain;
  const XC_String strSkill = PointedSkillExplain(fElapsedTime);
  if (!strSkill.empty()) strText = strSkill;
  return m_pUIFrame->SetExplainText(strText.c_str());
}

void XC_UIPageAbility::SpendPoint(int nIndex) {
  XC_DataPerson* pPerson = m_pControlPerson->GetDataPerson();
  // A reference, so the raise below changes the record itself.
  int32_t& nBase = pPerson->Attribute(XD_RaisedColumns[nIndex]);
  // A button left from a frame in which the last point went, or an attribute at the cap.
  if (pPerson->nPowerPoint < 1 || nBase >= XD_BaseAttributeCap) return;
  ++nBase;
  --pPerson->nPowerPoint;
  XC_FAILED_REPORT(m_pControlPerson->Update());
  // SetPerson redraws with the new values, and it hides the buttons once the points run out or
  // this attribute reaches the cap.
  SetPerson(m_pControlPerson);
  m_pUIFrame->UpdateOutline();
}

const XC_String* XC_UIPageAbility::PointedStateExplain() {
  XC_EnvironmentOfRender* pEnvironment = m_ObjManager.GetEnvironmentOfRender();
  XC_CameraMan* pCameraMan = pEnvironment ? pEnvironment->GetScreenCameraMan() : nullptr;
  if (!pCameraMan || !g_pMouseStateObj) return nullptr;
  D3DXVECTOR3 vOrigin, vDirection;
  pCameraMan->GetPickRay(g_pMouseStateObj->GetX(), g_pMouseStateObj->GetY(), &vOrigin, &vDirection);
  for (int i = 0; i < StateIconCount; ++i) {
    float fDistance = 0.0f;
    // The first shown icon that the ray hits, in index order, gives the text.
    if (m_pRP_State[i]->IsShow() && m_pRP_State[i]->Pick(&vOrigin, &vDirection, &fDistance)) return &m_strStateExplain[i];
  }
  return nullptr;
}

XC_String XC_UIPageAbility::PointedSkillExplain(float fElapsedTime) {
  // Empty unless a row is pointed and focused, which lets Update keep its other text.
  if (m_ListSkill.UpdateMouse(fElapsedTime) != XD_ListRowPointed || m_ListSkill.GetFocusIndex() == -1) return {};
  const auto* pSkill = static_cast<const XC_DataSkill*>(m_ListSkill.GetFocusData());
  if (!pSkill) return {};
  XC_ControlSkill ControlSkill;
  // The mastery comes from the member's skill list, and is 0 when the skill is gone, so the cost
  // matches the member.
  if (FAILED(ControlSkill.Initiate(m_pControlPerson, pSkill->nID, MasteryOf(*m_pControlPerson, pSkill->nID)))) return {};
  const int nCostSP = ControlSkill.GetCostSP();
  // The battle menu fills the first text with the cost too: content writes the cost in either.
  XC_String strText = Com_FormatContentText(pSkill->strExplain.GetString(), nCostSP);
  // Backslash-n character pairs are appended here, not newline characters.
  strText += "\\n\\n";
  strText += Com_FormatContentText(pSkill->strExplainEx.GetString(), nCostSP);
  return strText;
}
