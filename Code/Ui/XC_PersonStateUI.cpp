/*
 * Runs the party status frame on top of XC_UIFrame. Initiate loads the frame background, the two
 * side windows, the three pages under their tab texts and a hidden release button. Enable resets
 * to the first page and applies the mode's rules, and UpdateUI decides after each redraw whether
 * release is offered. A release runs in four steps: a click opens the yes/no dialog, Update skips
 * one frame, MsgProc receives the answer, and ReleasePerson strips the member's crystals and
 * emblems, moves to the next member and deletes the record.
 */
#include "Code/Ui/XC_PersonStateUI.h"

#include <string>

#include "Code/Com_FormatContentText.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/Data/XC_DataPerson.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataPersonTeam.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "Code/XC_Game.h"
#include "Code/XC_GameText.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

XC_PersonStateUI* g_pPersonStateUI = nullptr;

namespace {

// Keys into the game text table.
constexpr DWORD XD_TextAbilityTab = 151;
constexpr DWORD XD_TextEquipTab = 153;
constexpr DWORD XD_TextItemTab = 154;
constexpr DWORD XD_TextReleaseExplain = 157;
constexpr DWORD XD_TextReleaseQuestion = 158;
// Team numbers from here up are monsters the party caught or fused.
constexpr int32_t XD_FirstMonsterNumber = 1000;

// What a mode lets the player do.
struct XS_ModeRule {
  // dwWorkStateMask goes to XC_UIFrame::Enable, and bEquipChangeable to the equipment page.
  DWORD dwWorkStateMask;
  BOOL bEquipChangeable;
};

// In battle mode the mask is 2, and equipment can change only in debug mode. In deployment mode
// the mask is 3. Town, fusion and any other mode give mask 1 with changeable equipment.
XS_ModeRule ModeRule(LONG nMode) {
  switch (nMode) {
    case PSM_Battle:
      return {2, g_bDebugMode};
    case PSM_Deployment:
      return {3, TRUE};
    default:
      return {1, TRUE};
  }
}

// A failed set-up is only reported. The window is placed at fX, with y and z both 100, in screen
// coordinates, and stays hidden until Enable shows it.
void SetUpWindow(XC_RenderAnimation& Window, XC_EnvironmentOfRender* pEnvironmentOfRender, const char* szAniName,
                 float fX) {
  XC_FAILED_REPORT(Window.SetEnvironmentOfRender( pEnvironmentOfRender ));
  XC_FAILED_REPORT(Window.LoadAnimation( szAniName ));
  Window.SetPosition(fX, 100.0f, 100.0f);
  Window.SetCoordinateSystem(CS_Screen);
  Window.SetShow(FALSE);
}

}  // namespace

// The mode starts as town.
XC_PersonStateUI::XC_PersonStateUI() : m_bCanRelease(FALSE), m_nMode(PSM_Town), m_bWaitReleaseAnswer(FALSE) {}

// The pages let go of their pictures before the managers go.
XC_PersonStateUI::~XC_PersonStateUI() { Finish(); }

HRESULT XC_PersonStateUI::Initiate(XC_ModuleManager* pModuleManager) {
  // If the frame's own set-up fails, Initiate returns before any page or window is created.
  XC_FAILED_RETURN(XC_UIFrame::Initiate( pModuleManager , "ui\\statebg.ant" ));
  XC_EnvironmentOfRender* pEnvironmentOfRender = GetEnvironmentOfRender();
  SetUpWindow(m_RA_Window3, pEnvironmentOfRender, "ui\\stateWin03.ant", -380.0f);
  SetUpWindow(m_RA_Window4, pEnvironmentOfRender, "ui\\stateWin04.ant", -90.0f);
  XC_FAILED_REPORT(m_UIPageAbility.Initiate( pEnvironmentOfRender , this ));
  XC_FAILED_REPORT(m_UIPageEquip.Initiate( pEnvironmentOfRender , this ));
  XC_FAILED_REPORT(m_UIPageItem.Initiate( pEnvironmentOfRender , this ));
  // Pages are added in this order, so page index 0 is the attribute page that Enable opens on.
  AddPage(&m_UIPageAbility, XF_GameText(XD_TextAbilityTab));
  AddPage(&m_UIPageEquip, XF_GameText(XD_TextEquipTab));
  AddPage(&m_UIPageItem, XF_GameText(XD_TextItemTab));
  XC_FAILED_REPORT(m_ButtonRelease.Initiate( pEnvironmentOfRender , "UI\\Release.ant" ));
  m_ButtonRelease.SetPosition(-315.0f, 118.0f, -90.0f);
  m_ButtonRelease.Hidden();
  m_nCurPageIndex = 0;
  return S_OK;
}

// Pages and the frame's outline are finished first. Then the button is finished and both windows
// drop their animation objects.
HRESULT XC_PersonStateUI::Finish() {
  XC_FAILED_REPORT(m_UIPageAbility .Finish());
  XC_FAILED_REPORT(m_UIPageEquip .Finish());
  XC_FAILED_REPORT(m_UIPageItem .Finish());
  XC_FAILED_REPORT(m_PersonOutline.Finish());
  m_ButtonRelease.Finish();
  m_RA_Window3.SetAnimationObject(nullptr);
  m_RA_Window4.SetAnimationObject(nullptr);
  return S_OK;
}

HRESULT XC_PersonStateUI::Enable(LONG nTeamID, LONG nTeamNumber, LONG nMode) {
  m_nCurPageIndex = 0;
  m_ButtonRelease.Enable();
  m_ButtonRelease.Visible();
  m_RA_Window3.SetShow(TRUE);
  m_RA_Window4.SetShow(TRUE);
  m_nMode = nMode;
  // Release stays off until UpdateUI grants it for the shown member, and any unanswered question
  // from an earlier opening is forgotten.
  m_bCanRelease = FALSE;
  m_bWaitReleaseAnswer = FALSE;
  // For example, opening in battle passes mask 2 to the frame, and the equipment page is locked
  // unless debug mode is on.
  const XS_ModeRule Rule = ModeRule(nMode);
  m_UIPageEquip.SetChangeable(Rule.bEquipChangeable);
  return XC_UIFrame::Enable(nTeamID, nTeamNumber, Rule.dwWorkStateMask);
}

HRESULT XC_PersonStateUI::UpdateUI() {
  XC_FAILED_RETURN(XC_UIFrame::UpdateUI( ));
  // For example, member 1003 in town mode with work state 1 may be released. The same member
  // opened from fusion, or member 5 in town, may not.
  m_bCanRelease = m_nMode == PSM_Town && m_pPersonData->nTeamNumber >= XD_FirstMonsterNumber &&
                  m_pPersonData->nWorkState == 1;
  if (m_bCanRelease) {
    m_ButtonRelease.Enable();
    m_ButtonRelease.Visible();
  } else {
    m_ButtonRelease.Disable();
    m_ButtonRelease.Hidden();
  }
  return S_OK;
}

void XC_PersonStateUI::Update(float fElapsedTime) {
  // The answer's own click is this frame's input: handed on, a right-click "no" would ask to leave.
  if (m_bWaitReleaseAnswer) {
    m_bWaitReleaseAnswer = FALSE;
    return;
  }
  XC_UIFrame::Update(fElapsedTime);
  // The frame may have closed, or asked its close question, in this very frame.
  if (m_bCanRelease && IsTopModule()) UpdateReleaseButton(fElapsedTime);
}

// XD_ButtonPointed shows the explanation with the member's name. A click asks the question,
// provided the dialog exists; otherwise the assertion reports it.
void XC_PersonStateUI::UpdateReleaseButton(float fElapsedTime) {
  const int nResult = m_ButtonRelease.UpdateMouse(fElapsedTime);
  const char* szName = m_pPersonData->strName.GetString();
  if (nResult == XD_ButtonPointed) {
    SetExplainText(Com_FormatContentText(XF_GameText(XD_TextReleaseExplain), szName).c_str());
  } else if (nResult == XD_ButtonClicked && XC_ASSERT(g_pDialogAskYesNo)) {
    const std::string strQuestion = Com_FormatContentTextEach(XF_GameText(XD_TextReleaseQuestion), szName);
    g_pDialogAskYesNo->Enable(strQuestion.c_str(), XD_MsgReleasePerson);
    // This flag makes the next Update swallow the frame in which the answer was given.
    m_bWaitReleaseAnswer = TRUE;
  }
}

LRESULT XC_PersonStateUI::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // Only the release answer is handled here.
  if (uMsg != XD_MsgReleasePerson) return XC_UIFrame::MsgProc(hWnd, uMsg, wParam, lParam);
  // Only wParam 1 releases the member. Any other answer leaves the member and still returns 0.
  if (wParam == 1) ReleasePerson();
  return 0;
}

void XC_PersonStateUI::ReleasePerson() {
  XC_DataPerson* pPersonDataRelease = m_pPersonData;
  // When stepping returns the same member, that member is the only one left. This is reported and
  // nothing is released.
  XC_DataPerson* pNext = StepMember(1);
  if (pNext == pPersonDataRelease) {
    XC_REPORT(nullptr);
    return;
  }
  // A control person is built on the record so the unequip calls can run.
  XC_ControlPerson ControlPerson;
  if (FAILED(ControlPerson.Initiate(pPersonDataRelease)) || !TakeOffForRelease(ControlPerson)) {
    // What came off is in the warehouses; the member keeps the rest and stays.
    XC_REPORT("The member is kept: its things could not all be taken off");
    UpdateUI();
    return;
  }
  // The frame moves to the next member before the record is deleted, then redraws that member.
  m_pPersonData = pNext;
  XC_FAILED_REPORT(g_pDataPersonManager->DelPerson( 0x00010000 , pPersonDataRelease->nTeamNumber ));
  XC_FAILED_REPORT(UpdateUI( ));
}

// Works through the four crystal sockets, then the three emblem sockets, through member-function
// pointers. Each entry carries its call's text for the report. It stops at the first failure, so
// sockets already emptied stay empty.
bool XC_PersonStateUI::TakeOffForRelease(XC_ControlPerson& ControlPerson) {
  // -1: the socket is left empty, so a member kept after a failure wears nothing unknown.
  using CrystalChange = HRESULT (XC_ControlPerson::*)(int32_t, BOOL, BOOL);
  using EmblemChange = HRESULT (XC_ControlPerson::*)(int32_t, int32_t, int32_t, BOOL, BOOL);
  const struct {
    CrystalChange pfnChange;
    const char* szStatement;
  } kCrystals[] = {{&XC_ControlPerson::ChangeCrystalWR, "ControlPerson.ChangeCrystalWR( -1 , 1 , 0 )"},
                   {&XC_ControlPerson::ChangeCrystalWB, "ControlPerson.ChangeCrystalWB( -1 , 1 , 0 )"},
                   {&XC_ControlPerson::ChangeCrystalAR, "ControlPerson.ChangeCrystalAR( -1 , 1 , 0 )"},
                   {&XC_ControlPerson::ChangeCrystalAB, "ControlPerson.ChangeCrystalAB( -1 , 1 , 0 )"}};
  const struct {
    EmblemChange pfnChange;
    const char* szStatement;
  } kEmblems[] = {{&XC_ControlPerson::ChangeEmblemR, "ControlPerson.ChangeEmblemR ( -1 , 0 , 0 , 1 , 0 )"},
                  {&XC_ControlPerson::ChangeEmblemG, "ControlPerson.ChangeEmblemG ( -1 , 0 , 0 , 1 , 0 )"},
                  {&XC_ControlPerson::ChangeEmblemB, "ControlPerson.ChangeEmblemB ( -1 , 0 , 0 , 1 , 0 )"}};
  // Reports "( <statement> ) failed" and returns false, so the loop can return the result
  // directly.
  const auto Failed = [](const char* szStatement) {
    XC_REPORT(Com_FormatString("( %s ) failed", szStatement));
    return false;
  };
  for (const auto& Crystal : kCrystals) {
    if (FAILED((ControlPerson.*Crystal.pfnChange)(-1, TRUE, FALSE))) return Failed(Crystal.szStatement);
  }
  for (const auto& Emblem : kEmblems) {
    if (FAILED((ControlPerson.*Emblem.pfnChange)(-1, 0, 0, TRUE, FALSE))) return Failed(Emblem.szStatement);
  }
  return true;
}
