/*
 * Runs a tabbed screen module. Initiate builds the base map, the explanation box, the gold and
 * play-time fields, the person outline and the tab strip once, and derived screens then add pages.
 * Enable picks a team member, fixes which members can be stepped to, selects the current page and
 * calls PushModule. Each frame, Update refreshes the play time and handles one input. ChangePage
 * and UpdateUI bind the member's values into m_ControlPerson and hand them to the outline and to
 * the current page.
 */
#include "Code/Ui/XC_UIFrame.h"

#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataPersonTeam.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "Code/Ui/XC_UIPage.h"
#include "Code/XC_GameText.h"
#include "Code/XD_PlainColors.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"

XC_UIFrame* g_pUIFrame = nullptr;

namespace {

constexpr DWORD XD_FrameFont = 1;
constexpr DWORD XD_ExplainColor = 0xFF000000;
constexpr float XD_ExplainLineLength = 322.0f;
constexpr DWORD XD_LeaveQuestionText = 45;
constexpr DWORD XD_RightAligned = 2;

}  // namespace

XC_UIFrame::XC_UIFrame()
    : m_bWaitLeaveAnswer(FALSE),
      m_bAskBeforeLeave(TRUE),
      m_dwWorkStateMask(0),
      m_pTeamObj(nullptr),
      m_pPersonData(nullptr),
      m_pRA_BaseMap(nullptr),
      m_pRA_StateMessage(nullptr),
      m_pRS_Explain(nullptr),
      m_pRA_GoldField(nullptr),
      m_pRS_Gold(nullptr),
      m_pRS_PlayTime(nullptr),
      m_nCurPageIndex(-1),
      m_pCurrentPageObj(nullptr) {
  // The close question is read only once, here; with no game text loaded it stays empty.
  if (g_pGameText) m_strLeaveQuestion = g_pGameText->GetText(XD_LeaveQuestionText);
  g_pUIFrame = this;
}

XC_UIFrame::~XC_UIFrame() {
  if (g_pUIFrame == this) g_pUIFrame = nullptr;
}

XC_RenderAnimation* XC_UIFrame::NewAnimation(const char* szAniName, float fX, float fY, float fZ) {
  XC_RenderAnimation* pAnimation = new XC_RenderAnimation;
  // Registered with m_ObjManager before loading, so a failed load still returns a positioned
  // object rather than null.
  m_ObjManager.AddRenderingObject(pAnimation);
  XC_FAILED_REPORT(pAnimation->LoadAnimation( szAniName ));
  pAnimation->ResetPlay();
  pAnimation->SetPosition(fX, fY, fZ);
  return pAnimation;
}

XC_RenderString* XC_UIFrame::NewText(XC_RenderNode* pParent, float fX, float fY, BOOL bFontFrame) {
  XC_RenderString* pText = new XC_RenderString(XD_FrameFont);
  m_ObjManager.AddRenderingObject(pText);
  pText->SetRenderFontFrame(bFontFrame);
  pText->SetPosition(fX, fY, -10.0f);
  // Parented to the given field, so the text's place is measured from it.
  pText->SetParent(pParent);
  return pText;
}

HRESULT XC_UIFrame::Initiate(XC_ModuleManager* pModuleManager, const char* szBaseMapAni) {
  XC_FAILED_RETURN(XC_RenderModule::SetModuleManager( pModuleManager ));
  m_ObjManager.SetEnvironmentOfRender(GetEnvironmentOfRender());
  BuildObjects(szBaseMapAni);
  XC_FAILED_REPORT(m_PersonOutline.Initiate( GetEnvironmentOfRender() ));
  m_PersonOutline.SetPosition(-380.0f, 258.0f, -20.0f);
  m_TabControlCurrentPage.Initiate(GetEnvironmentOfRender(), "ui\\stateTagIcon.ant", 50.0f);
  // The tab strip is a child of the base map, so its place (680, -200) is relative to the map at
  // (-400, 300).
  m_TabControlCurrentPage.SetParent(m_pRA_BaseMap);
  m_TabControlCurrentPage.SetPosition(680.0f, -200.0f, -20.0f);
  m_ObjManager.SetCoordinateSystem(CS_Screen);
  return S_OK;
}

void XC_UIFrame::BuildObjects(const char* szBaseMapAni) {
  m_pRA_BaseMap = NewAnimation(szBaseMapAni, -400.0f, 300.0f, 200.0f);
  m_pRA_StateMessage = NewAnimation("ui\\statemessage.ant", -90.0f, -152.0f, -50.0f);
  m_pRS_Explain = NewText(m_pRA_StateMessage, 12.0f, -34.0f, FALSE);
  m_pRS_Explain->SetAutoLineFeed(TRUE);
  m_pRS_Explain->SetLineMaxLength(XD_ExplainLineLength);
  m_pRS_Explain->SetString("", XD_White);
  m_pRA_GoldField = NewAnimation("ui\\GoldField.ant", 40.0f, 295.0f, -60.0f);
  m_pRS_Gold = NewText(m_pRA_GoldField, 330.0f, -24.0f, TRUE);
  // Right-aligned at x 330, so a growing amount extends leftwards from a fixed edge.
  m_pRS_Gold->SetAligeText(XD_RightAligned);
  m_pRS_PlayTime = NewText(m_pRA_GoldField, 80.0f, -24.0f, TRUE);
  // Filled now so the field is not blank before the first Update.
  UpdatePlayTime();
}

HRESULT XC_UIFrame::Finish() {
  XC_FAILED_REPORT(m_PersonOutline.Finish());
  // The member is forgotten, so an Enable with nTeamNumber -1 after Finish falls back to the first
  // member at work.
  m_pPersonData = nullptr;
  return S_OK;
}

HRESULT XC_UIFrame::Enable(int32_t nTeamID, int32_t nTeamNumber) { return Enable(nTeamID, nTeamNumber, 0); }

HRESULT XC_UIFrame::Enable(int32_t nTeamID, int32_t nTeamNumber, DWORD dwWorkStateMask) {
  g_pUIFrame = this;
  if (!XC_ASSERT(g_pDataPersonManager)) return E_FAIL;
  m_pTeamObj = g_pDataPersonManager->GetTeam(nTeamID);
  if (!XC_ASSERT(m_pTeamObj)) return E_FAIL;
  if (!XC_ASSERT(m_pTeamObj->GetPersonCount() > 0)) return E_FAIL;
  m_pPersonData = ChooseMember(nTeamNumber);
  const DWORD dwWorkState = static_cast<DWORD>(m_pPersonData->nWorkState);
  // A member in state 2 with mask 5 shares no bit, so the mask becomes 2. State 3 with mask 1
  // keeps 1. A mask of 0 always takes the chosen member's state.
  m_dwWorkStateMask = (dwWorkState & dwWorkStateMask) == 0 ? dwWorkState : dwWorkStateMask;
  // A member in state 0 would leave no bit to match, so bit 1 is used instead.
  if (m_dwWorkStateMask == 0) m_dwWorkStateMask = 1;
  m_PersonOutline.Visible();
  m_TabControlCurrentPage.Visible();
  m_ObjManager.SetShow(TRUE);
  // A frame opened before any page was set reports the failed change and opens without a page.
  m_TabControlCurrentPage.SetCurSel(m_nCurPageIndex);
  ChangePage(m_nCurPageIndex);
  return PushModule();
}

XC_DataPerson* XC_UIFrame::ChooseMember(int32_t nTeamNumber) {
  // -1 asks for the member shown last, which is null before the first Enable and after Finish.
  XC_DataPerson* pPerson = nTeamNumber == -1 ? m_pPersonData : m_pTeamObj->FindPersonUseID(nTeamNumber);
  if (pPerson) return pPerson;
  // Falls back to the first member whose work state is not 0.
  for (int32_t i = 0; i < m_pTeamObj->GetPersonCount(); ++i) {
    if (m_pTeamObj->GetPerson(i)->nWorkState != 0) return m_pTeamObj->GetPerson(i);
  }
  XC_REPORT("GetPerson Error , All Person Leave");
  return m_pTeamObj->GetPerson(0);
}

HRESULT XC_UIFrame::AddPage(XC_UIPage* pUIPage, const char* szTabText) {
  // A page's index is its position in this list, and the tab added with it gets the same index;
  // SetCurPage and ChangePage rely on that.
  m_PageList.push_back(pUIPage);
  return m_TabControlCurrentPage.AddTab(szTabText);
}

HRESULT XC_UIFrame::SetExplainText(const char* szText) {
  if (!XC_ASSERT(m_pRS_Explain)) return E_FAIL;
  m_pRS_Explain->ClearString();
  m_pRS_Explain->AddStringEx(szText, XD_ExplainColor);
  return S_OK;
}

HRESULT XC_UIFrame::RequestClose() {
  // With asking switched off, the frame closes at once.
  if (!m_bAskBeforeLeave) return PopModule();
  if (!XC_ASSERT(g_pDialogAskYesNo)) return E_FAIL;
  g_pDialogAskYesNo->Enable(m_strLeaveQuestion.c_str());
  // The next Update of this frame reads the answer.
  m_bWaitLeaveAnswer = TRUE;
  return S_OK;
}

HRESULT XC_UIFrame::UpdateGold() {
  // A purse of 1500 shows as "1500 G".
  if (m_pRS_Gold && g_pDataMain) m_pRS_Gold->SetString(Com_FormatString("%d G", g_pDataMain->nMoney), XD_White);
  return S_OK;
}

void XC_UIFrame::UpdatePlayTime() {
  if (!m_pRS_PlayTime || !g_pDataMain) return;
  uint32_t dwHour = 0, dwMinute = 0, dwSecond = 0;
  g_pDataMain->GetPlaytime(&dwHour, &dwMinute, &dwSecond);
  // Each part is padded to two digits, so 1 h 5 min 9 s shows as 01, 05 and 09.
  m_pRS_PlayTime->SetString(Com_FormatString("%02u時 %02u分 %02u秒", dwHour, dwMinute, dwSecond), XD_White);
}

// Reuses the values already bound, without rebinding them the way UpdateUI does.
HRESULT XC_UIFrame::UpdateOutline() { return m_PersonOutline.SetPerson(&m_ControlPerson); }

HRESULT XC_UIFrame::SetCurPage(int nPageIndex) {
  m_nCurPageIndex = nPageIndex;
  // The tab is selected before the page changes. An index that is not a page leaves no tab
  // selected before ChangePage refuses it.
  XC_FAILED_RETURN(m_TabControlCurrentPage.SetCurSel( m_nCurPageIndex ));
  XC_FAILED_RETURN(ChangePage( m_nCurPageIndex ));
  return S_OK;
}

HRESULT XC_UIFrame::UpdateUI() {
  if (!XC_ASSERT(m_pPersonData)) return E_FAIL;
  XC_FAILED_RETURN(m_ControlPerson.Initiate( m_pPersonData ));
  XC_FAILED_RETURN(m_PersonOutline.SetPerson( &m_ControlPerson ));
  if (m_pCurrentPageObj) XC_FAILED_RETURN(m_pCurrentPageObj->SetPerson( &m_ControlPerson ));
  return S_OK;
}

HRESULT XC_UIFrame::ChangePage(int nIndex) {
  // The unsigned cast turns -1 into a huge index, so negative and too-large indices fail the same
  // test.
  if (static_cast<size_t>(static_cast<UINT>(nIndex)) >= m_PageList.size()) {
    XC_REPORT(nullptr);
    return E_FAIL;
  }
  m_nCurPageIndex = nIndex;
  // The old page is hidden before the new one shows; on the first change there is no old page.
  if (m_pCurrentPageObj) m_pCurrentPageObj->Hidden();
  m_pCurrentPageObj = m_PageList[nIndex];
  m_pCurrentPageObj->Visible();
  // A bind failure returns here with the new page already shown and the gold not yet refreshed.
  XC_FAILED_RETURN(UpdateUI( ));
  UpdateGold();
  return S_OK;
}

XC_DataPerson* XC_UIFrame::StepMember(int nDirection) const {
  XC_DataPerson* pPerson = m_pPersonData;
  // A later Enable on a team that does not exist leaves none to walk.
  if (!m_pTeamObj) return pPerson;
  // At most one lap: a team of 4 is walked at most 4 times, so a mask that no other member shares
  // ends back at the shown member.
  for (int32_t i = 0; i < m_pTeamObj->GetPersonCount(); ++i) {
    XC_DataPerson* pNext = nullptr;
    const BOOL bFound = nDirection > 0 ? m_pTeamObj->GetNextPerson(pPerson, &pNext)
                                       : m_pTeamObj->GetPrevPerson(pPerson, &pNext);
    // If the team cannot step on from this member, the walk stops.
    if (!bFound) break;
    if (static_cast<DWORD>(pNext->nWorkState) & m_dwWorkStateMask) return pNext;
    pPerson = pNext;
  }
  return m_pPersonData;
}

void XC_UIFrame::ReadLeaveAnswer() {
  m_bWaitLeaveAnswer = FALSE;
  // No dialog, or a "no", leaves the frame open.
  if (g_pDialogAskYesNo && g_pDialogAskYesNo->GetResult()) PopModule();
}

void XC_UIFrame::Update(float fElapsedTime) {
  UpdatePlayTime();
  // The answer's own click is the frame's input: handed on, a right-click "no" would ask again.
  if (m_bWaitLeaveAnswer) {
    ReadLeaveAnswer();
    return;
  }
  // Arrow clicks come before the tabs, so a frame that has both sees only the member change.
  const int nArrow = m_PersonOutline.GetArrowClick(fElapsedTime);
  if (nArrow != XC_PersonOutline::ARROW_None) {
    m_pPersonData = StepMember(nArrow == XC_PersonOutline::ARROW_Right ? 1 : -1);
    UpdateUI();
    return;
  }
  // The tab control has already selected the tab; this brings the page to match it.
  if (m_TabControlCurrentPage.Update(fElapsedTime) == 1) {
    const int nCurSel = m_TabControlCurrentPage.GetCurSel();
    XC_FAILED_REPORT(ChangePage( nCurSel ));
    return;
  }
  if (m_pCurrentPageObj) m_pCurrentPageObj->Update(fElapsedTime);
}
