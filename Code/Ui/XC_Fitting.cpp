/*
 * Previews a change to a person without touching the real record. Fit copies the person's data
 * record, lets a lambda write one candidate field into the copy and initialises a second control
 * person on it; the preview then compares that person's getters with the real person's. Two tables
 * of member-function pointers name the statistics and their screen spots: ten value slots for
 * equipment and four cost slots for titles. The value texts are owned here and shown on their own,
 * while the cost texts are handed to the base manager. That is why Finish deletes the first kind
 * and only nulls the second.
 */
#include "Code/Ui/XC_Fitting.h"

#include "Code/XD_PlainColors.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"

namespace {

constexpr DWORD XD_TextFont = 1;
constexpr DWORD XD_Up = 0xFF00FF00;
constexpr DWORD XD_Down = 0xFFFF0000;
constexpr DWORD XD_Cheaper = 0xFF00A000;
constexpr DWORD XD_Dearer = 0xFFFF0000;

using XF_Statistic = int32_t (XC_ControlPerson::*)() const;

// Row order is the index used by m_pRS_Value and GetValueObj, and the table size is tied to
// kValueCount.
struct XS_ValueSlot {
  XF_Statistic pfnValue;
  float fX, fY;
};
constexpr XS_ValueSlot XD_ValueSlots[XC_Fitting::kValueCount] = {
    {&XC_ControlPerson::GetHP, -85.0f, 186.0f},           {&XC_ControlPerson::GetSP, -85.0f, 161.0f},
    {&XC_ControlPerson::GetPhysicalAttack, 160.0f, 228.0f}, {&XC_ControlPerson::GetPhysicalDefense, 160.0f, 205.0f},
    {&XC_ControlPerson::GetMagicAttack, 160.0f, 182.0f},  {&XC_ControlPerson::GetMagicDefense, 160.0f, 159.0f},
    {&XC_ControlPerson::GetHitRate, 160.0f, 136.0f},      {&XC_ControlPerson::GetDodgeRate, 305.0f, 228.0f},
    {&XC_ControlPerson::GetReaction, 305.0f, 205.0f},     {&XC_ControlPerson::GetMove, 305.0f, 182.0f}};

struct XS_CostSlot {
  const char* szLabel;
  XF_Statistic pfnCost;
  float fX;
};
// In title mode each slot draws its label in black followed by the figure. The four slots are 70
// apart in x and share the row at XD_CostY.
constexpr XS_CostSlot XD_CostSlots[XC_Fitting::kCostCount] = {
    {"移動: ", &XC_ControlPerson::GetRAPConsumeMove, -78.0f},
    {"攻擊: ", &XC_ControlPerson::GetRAPConsumeMagic, -8.0f},
    {"刻紋: ", &XC_ControlPerson::GetRAPConsumeEmblem, 62.0f},
    {"道具: ", &XC_ControlPerson::GetRAPConsumeItem, 132.0f}};

constexpr float XD_FittingTextZ = -100.0f;
constexpr float XD_CostY = -260.0f;

}  // namespace

XC_Fitting::XC_Fitting() : m_pControlPerson(nullptr), m_pRS_Value{}, m_bTitleMode(FALSE), m_pRS_Cost{} {}

XC_Fitting::~XC_Fitting() { Finish(); }

HRESULT XC_Fitting::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  Finish();
  SetEnvironmentOfRender(pEnvironmentOfRender);
  for (int i = 0; i < kValueCount; ++i) {
    // Value texts are not added to the manager. They get their own environment and coordinate
    // system, and XC_Fitting::SetShow shows and hides them one by one.
    XC_RenderString* pText = m_pRS_Value[i] = new XC_RenderString(XD_TextFont);
    pText->SetEnvironmentOfRender(pEnvironmentOfRender);
    // This starting string never appears: SetShow(TRUE) clears every text before the panel is
    // shown.
    XC_FAILED_REPORT(pText->SetString( "繁體中文字" , XD_White ));
    pText->SetRenderFontFrame(TRUE);
    pText->SetCoordinateSystem(CS_Screen);
    pText->SetShow(FALSE);
    pText->SetPosition(XD_ValueSlots[i].fX, XD_ValueSlots[i].fY, XD_FittingTextZ);
  }
  for (int i = 0; i < kCostCount; ++i) {
    m_pRS_Cost[i] = new XC_RenderString(XD_TextFont);
    // Cost texts get no coordinate system of their own here. They are added to the manager, which
    // is set to screen coordinates below.
    XC_FAILED_REPORT(m_pRS_Cost[i]->SetString( "" , XD_White ));
    m_pRS_Cost[i]->SetPosition(XD_CostSlots[i].fX, XD_CostY, XD_FittingTextZ);
    XC_FAILED_REPORT(AddRenderingObject( m_pRS_Cost[i] ));
  }
  SetCoordinateSystem(CS_Screen);
  // Naming the base SetShow skips this class's override, so hiding here leaves the value texts as
  // set above.
  XC_RenderObjManager::SetShow(FALSE);
  return S_OK;
}

// The difference texts stand on their own: the panel deletes them itself.
HRESULT XC_Fitting::Finish() {
  for (XC_RenderString*& pText : m_pRS_Value) {
    delete pText;
    pText = nullptr;
  }
  // The cost texts were added to the manager, so after ClearAll only the pointers are dropped.
  XC_FAILED_REPORT(ClearAll());
  for (XC_RenderString*& pText : m_pRS_Cost) pText = nullptr;
  return S_OK;
}

void XC_Fitting::SetShow(BOOL bShow) {
  // Clearing on show keeps the figures of the previous fit from appearing before the next Fit
  // fills them in.
  if (bShow) ClearTexts();
  for (XC_RenderString* pText : m_pRS_Value)
    if (pText) pText->SetShow(bShow);
  XC_RenderObjManager::SetShow(bShow);
}

void XC_Fitting::ClearTexts() {
  for (XC_RenderString* pText : m_pRS_Value)
    if (pText) XC_FAILED_REPORT(pText->ClearString());
  for (XC_RenderString* pText : m_pRS_Cost)
    if (pText) XC_FAILED_REPORT(pText->ClearString());
}

// Both the control person and its data record must exist. Otherwise it returns E_FAIL and keeps
// nothing from this call.
template <class Change>
HRESULT XC_Fitting::Fit(XC_ControlPerson* pControlPerson, BOOL bTitleMode, Change WriteCandidate) {
  if (!XC_ASSERT(pControlPerson) || !XC_ASSERT(pControlPerson->GetDataPerson())) return E_FAIL;
  m_pControlPerson = pControlPerson;
  // Works on a copy, so the candidate is written only into m_DataPerson.
  m_DataPerson = *pControlPerson->GetDataPerson();
  // The candidate is written after the copy and before Initiate, so the fitted statistics include
  // it.
  WriteCandidate(m_DataPerson);
  XC_FAILED_REPORT(m_ControlPerson.Initiate( &m_DataPerson ));
  m_bTitleMode = bTitleMode;
  // Only one set of texts is refreshed. The other keeps whatever it last held until SetShow(TRUE)
  // clears it.
  if (m_bTitleMode) {
    RefreshCosts();
  } else {
    RefreshValues();
  }
  return S_OK;
}

void XC_Fitting::RefreshValues() {
  for (int i = 0; i < kValueCount; ++i) {
    XC_RenderString* pText = m_pRS_Value[i];
    if (!pText) continue;
    const XF_Statistic pfnValue = XD_ValueSlots[i].pfnValue;
    // Fitted minus current: 120 against 100 gives "(+20)" in green, 90 against 100 gives "(-10)"
    // in red, and equal values leave the text empty.
    const int32_t nDifference = (m_ControlPerson.*pfnValue)() - (m_pControlPerson->*pfnValue)();
    XC_FAILED_REPORT(pText->ClearString());
    if (nDifference != 0)
      XC_FAILED_REPORT(pText->SetString( Com_FormatString( "(%+d)" , nDifference ) , nDifference > 0 ? XD_Up : XD_Down ));
  }
}

// A lower cost is the better one.
void XC_Fitting::RefreshCosts() {
  for (int i = 0; i < kCostCount; ++i) {
    XC_RenderString* pText = m_pRS_Cost[i];
    if (!pText) continue;
    const XF_Statistic pfnCost = XD_CostSlots[i].pfnCost;
    const int32_t nFitted = (m_ControlPerson.*pfnCost)(), nCurrent = (m_pControlPerson->*pfnCost)();
    // A fitted cost of 20000 against a current 25000 is cheaper and coloured XD_Cheaper; equal
    // costs are drawn black.
    const DWORD dwColor = nFitted < nCurrent ? XD_Cheaper : nFitted > nCurrent ? XD_Dearer : XD_Black;
    XC_FAILED_REPORT(pText->ClearString());
    XC_FAILED_REPORT(pText->AddString( XD_CostSlots[i].szLabel , XD_Black ));
    // The figure is the fitted cost divided by 1000 with integer division, so 25500 shows as
    // "25%". The %% writes the percent sign.
    XC_FAILED_REPORT(pText->AddString( Com_FormatString( "%d%%" , nFitted / 1000 ) , dwColor ));
  }
}

void XC_Fitting::SetPerson(XC_ControlPerson* pControlPerson, BOOL bTitleMode) {
  // The lambda changes nothing, so the copy matches the person: every value difference is 0 and
  // shows empty, and costs show the current figures in black. The HRESULT from Fit is dropped.
  Fit(pControlPerson, bTitleMode, [](XC_DataPerson&) {});
}

HRESULT XC_Fitting::FitTitle(XC_ControlPerson* pControlPerson, int32_t nTitleNameID) {
  // Only a title fit uses title mode; every other Fit call passes FALSE and refreshes the value
  // differences.
  return Fit(pControlPerson, TRUE, [&](XC_DataPerson& Person) { Person.nTitleNameID = nTitleNameID; });
}

HRESULT XC_Fitting::FitWeapon(XC_ControlPerson* pControlPerson, int32_t nWeapon) {
  return Fit(pControlPerson, FALSE, [&](XC_DataPerson& Person) { Person.nWeapon = nWeapon; });
}

HRESULT XC_Fitting::FitArmor(XC_ControlPerson* pControlPerson, int32_t nArmor) {
  return Fit(pControlPerson, FALSE, [&](XC_DataPerson& Person) { Person.nArmor = nArmor; });
}

HRESULT XC_Fitting::FitWeaponRed(XC_ControlPerson* pControlPerson, int32_t nWeapon_Red) {
  return Fit(pControlPerson, FALSE, [&](XC_DataPerson& Person) { Person.nWeapon_Red = nWeapon_Red; });
}

HRESULT XC_Fitting::FitWeaponBlue(XC_ControlPerson* pControlPerson, int32_t nWeapon_Blue) {
  return Fit(pControlPerson, FALSE, [&](XC_DataPerson& Person) { Person.nWeapon_Blue = nWeapon_Blue; });
}

HRESULT XC_Fitting::FitArmorRed(XC_ControlPerson* pControlPerson, int32_t nArmor_Red) {
  return Fit(pControlPerson, FALSE, [&](XC_DataPerson& Person) { Person.nArmor_Red = nArmor_Red; });
}

HRESULT XC_Fitting::FitArmorBlue(XC_ControlPerson* pControlPerson, int32_t nArmor_Blue) {
  return Fit(pControlPerson, FALSE, [&](XC_DataPerson& Person) { Person.nArmor_Blue = nArmor_Blue; });
}

HRESULT XC_Fitting::FitEmblemRed(XC_ControlPerson* pControlPerson, int32_t nID, int32_t nLv, int32_t nExp) {
  // The emblem's ID, level and experience are all replaced together in the copy.
  return Fit(pControlPerson, FALSE, [&](XC_DataPerson& Person) { Person.EmblemRed = {nID, nLv, nExp}; });
}

HRESULT XC_Fitting::FitEmblemGreen(XC_ControlPerson* pControlPerson, int32_t nID, int32_t nLv, int32_t nExp) {
  return Fit(pControlPerson, FALSE, [&](XC_DataPerson& Person) { Person.EmblemGreen = {nID, nLv, nExp}; });
}

HRESULT XC_Fitting::FitEmblemBlue(XC_ControlPerson* pControlPerson, int32_t nID, int32_t nLv, int32_t nExp) {
  return Fit(pControlPerson, FALSE, [&](XC_DataPerson& Person) { Person.EmblemBlue = {nID, nLv, nExp}; });
}
