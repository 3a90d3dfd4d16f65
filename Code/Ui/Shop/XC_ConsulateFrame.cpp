/*
 * Builds and runs the consulate's base menu as a see-through render module. Initiate creates the
 * window, message box, help line and four information texts as objects of m_ObjManager, then the
 * five icon buttons from the look table, whose index order matches the BT_ enum. Enable decides
 * whether the rest button shows and pushes the module. Each Update polls every button, rewrites
 * the help line, passes a click to Act, and handles a right-click leave question over two frames
 * through m_bAskLeave. Finish detaches the member buttons before the object manager is cleared.
 */
#include "Code/Ui/Shop/XC_ConsulateFrame.h"

#include "Code/Data/XC_DataCommon.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataPerson.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/RecordModule/XC_RecordModule.h"
#include "Code/SystemModule/XC_SystemModule.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "Code/Ui/XC_MissionDescribeUI.h"
#include "Code/Ui/XC_PersonStateUI.h"
#include "Code/XC_GameController.h"
#include "Code/XC_GameText.h"
#include "Code/XD_PlainColors.h"
#include "Code/XD_SystemFonts.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"

namespace {

// One button's look: its label, icon bitmap, height in the window, and the game text ID the help
// line shows while that button is pointed at.
struct XS_ButtonLook {
  const char* szLabel;
  const char* szIcon;
  float fY;
  LONG nHelpTextID;
};

// In button order; all stand at x 27 in the window.
constexpr XS_ButtonLook XD_ButtonLooks[XC_ConsulateFrame::BT_Count] = {
    {"任務進度", "icon\\other\\consulate_01.bmp", -50.0f, 61},
    {"軍隊整備", "icon\\other\\consulate_02.bmp", -85.0f, 62},
    {"記錄存取", "icon\\other\\consulate_03.bmp", -120.0f, 63},
    {"系統設定", "icon\\other\\consulate_04.bmp", -155.0f, 64},
    {"休    息", "icon\\other\\consulate_05.bmp", -190.0f, 65},
};
constexpr float XD_ConsulateButtonX = 27.0f;
// The help line's text while no button is pointed at.
constexpr LONG XD_NoButtonTextID = 60;

// Indexed by g_pDataMain->nGameLevel; XD_GameLevelCount must stay equal to the number of names,
// because WriteInformation checks the level's range against it before indexing.
constexpr const char* XD_GameLevelNames[] = {"Easy", "Normal", "Hard", "HELL"};
constexpr int XD_GameLevelCount = 4;
// The party's leader is the player team's member number 1.
constexpr LONG XD_LeaderNumber = 1;
// Passed as the third argument of the person-state screen's Enable when the army button opens it.
constexpr LONG XD_PersonStateTownMode = 0;

}  // namespace

// m_apButton binds each BT_ index to its member button here, so index order follows this list and
// not the order in which the buttons are declared.
XC_ConsulateFrame::XC_ConsulateFrame()
    : m_pRA_Window(nullptr),
      m_pRA_Message(nullptr),
      m_pRS_Help(nullptr),
      m_pRA_ListBack(nullptr),
      m_pRA_Information(nullptr),
      m_pRS_PlayTime(nullptr),
      m_pRS_GameLevel(nullptr),
      m_pRS_Money(nullptr),
      m_pRS_LeaderLevel(nullptr),
      m_apButton{&m_ButtonMission, &m_ButtonArmy, &m_ButtonRecord, &m_ButtonSystem, &m_ButtonRest},
      m_bAskLeave(FALSE) {
  SetSeeThrough(TRUE);
}

// Finish nulls every pointer it clears, so running it again after an explicit Finish finds nothing
// left to use.
XC_ConsulateFrame::~XC_ConsulateFrame() { Finish(); }

// The animation becomes an object of m_ObjManager, is loaded and starts playing; a failed load is
// only reported, so the caller still gets the object. A null parent leaves the parent unset.
XC_RenderAnimation* XC_ConsulateFrame::NewAnimation(const char* szAniName, XC_RenderNode* pParent, float fX, float fY,
                                                    float fZ) {
  XC_RenderAnimation* pAnimation = new XC_RenderAnimation;
  m_ObjManager.AddRenderingObject(pAnimation);
  XC_FAILED_REPORT(pAnimation->LoadAnimation( szAniName ));
  pAnimation->ResetPlay();
  pAnimation->SetPosition(fX, fY, fZ);
  if (pParent) pAnimation->SetParent(pParent);
  return pAnimation;
}

// Text in the middle font at z -10 under its parent; unlike NewAnimation, the parent is always
// set.
XC_RenderString* XC_ConsulateFrame::NewText(XC_RenderNode* pParent, float fX, float fY) {
  XC_RenderString* pText = new XC_RenderString(XD_MiddleFont);
  m_ObjManager.AddRenderingObject(pText);
  pText->SetPosition(fX, fY, -10.0f);
  pText->SetParent(pParent);
  return pText;
}

HRESULT XC_ConsulateFrame::Initiate(XC_ModuleManager* pModuleManager) {
  XC_FAILED_RETURN(XC_RenderModule::SetModuleManager( pModuleManager ));
  m_ObjManager.SetEnvironmentOfRender(GetEnvironmentOfRender());
  // The window goes first because the list background, the information panel and the buttons all
  // hang from it.
  m_pRA_Window = NewAnimation("UI\\StateWin03.ant", nullptr, -380.0f, 275.0f, 0.0f);
  m_pRA_Message = NewAnimation("UI\\BaseMessage.ant", nullptr, -380.0f, -120.0f, -50.0f);
  m_pRS_Help = NewText(m_pRA_Message, 12.0f, -34.0f);
  m_pRS_Help->SetAutoLineFeed(TRUE);
  m_pRS_Help->SetLineMaxLength(252.0f);
  m_pRA_ListBack = NewAnimation("UI\\LogoBaseList.ant", m_pRA_Window, 20.0f, -20.0f, -10.0f);
  m_pRA_Information = NewAnimation("UI\\LogoGameInfo.ant", m_pRA_Window, 20.0f, -225.0f, -10.0f);
  // The four information lines hang from the panel 25 units apart: y -45, -70, -95, -120.
  m_pRS_PlayTime = NewText(m_pRA_Information, 10.0f, -45.0f);
  m_pRS_GameLevel = NewText(m_pRA_Information, 10.0f, -70.0f);
  m_pRS_Money = NewText(m_pRA_Information, 10.0f, -95.0f);
  m_pRS_LeaderLevel = NewText(m_pRA_Information, 10.0f, -120.0f);
  m_ObjManager.SetCoordinateSystem(CS_Screen);
  m_ObjManager.SetShow(TRUE);
  // Both steps come last: BuildButtons parents each button to m_pRA_Window, and WriteInformation
  // writes into the four texts made above.
  BuildButtons();
  WriteInformation();
  return S_OK;
}

// Each button, in table order, gets the bar animation, its icon, a black label with a white font
// frame, and a place under the window; the table's heights put them 35 units apart, from y -50
// down to -190.
void XC_ConsulateFrame::BuildButtons() {
  for (int i = 0; i < BT_Count; ++i) {
    const XS_ButtonLook& Look = XD_ButtonLooks[i];
    XC_IconButton* pButton = m_apButton[i];
    XC_FAILED_REPORT(pButton->Initiate( GetEnvironmentOfRender() , "UI\\itemBar01.ant" ));
    XC_FAILED_REPORT(pButton->SetIcon( Look.szIcon ));
    XC_FAILED_REPORT(pButton->SetText( Look.szLabel , XD_Black ));
    pButton->SetTextOption(TRUE);
    // The text object is checked, so a button without one keeps its default frame colour.
    if (pButton->GetTextObj()) pButton->GetTextObj()->SetFontFrameColor(XD_White);
    pButton->SetPosition(XD_ConsulateButtonX, Look.fY, -10.0f);
    pButton->SetParent(m_pRA_Window);
    pButton->Visible();
  }
  // The rest button starts hidden; Enable shows it only while no mission is current.
  m_ButtonRest.Hidden();
}

// Each value falls back when its source is missing: level 0 (the first name), money 0, leader
// level 0. For example nGameLevel 2 appends the third name; a level of 4 or a negative one is
// reported, and the line shows only its prefix.
void XC_ConsulateFrame::WriteInformation() {
  WritePlayTime();
  std::string strLevel = "遊戲等級：";
  const int nGameLevel = g_pDataMain ? g_pDataMain->nGameLevel : 0;
  if (nGameLevel >= 0 && nGameLevel < XD_GameLevelCount) {
    strLevel += XD_GameLevelNames[nGameLevel];
  } else {
    XC_REPORT(Com_FormatString("nGameLevel %d is no game level", nGameLevel));
  }
  XC_FAILED_REPORT(m_pRS_GameLevel->SetString( strLevel.c_str() , XD_Black ));
  const int nMoney = g_pDataMain ? g_pDataMain->nMoney : 0;
  XC_FAILED_REPORT(m_pRS_Money->SetString( Com_FormatString( "所持金錢：%d G" , nMoney ) , XD_Black ));
  // The leader is looked up as member number 1 of Team_Player.
  const XC_DataPerson* pLeader = g_pDataPersonManager ? g_pDataPersonManager->GetDataPerson(Team_Player, XD_LeaderNumber) : nullptr;
  const int nLeaderLevel = pLeader ? pLeader->nLevel : 0;
  XC_FAILED_REPORT(m_pRS_LeaderLevel->SetString( Com_FormatString( "領隊等級：%d" , nLeaderLevel ) , XD_Black ));
}

// Called again every Update so the clock keeps running; the unsigned fields are cast to int to
// match the %02d specifiers, so 1 h 5 min 9 s prints as 01, 05 and 09.
void XC_ConsulateFrame::WritePlayTime() {
  uint32_t dwHour = 0, dwMinute = 0, dwSecond = 0;
  if (g_pDataMain) g_pDataMain->GetPlaytime(&dwHour, &dwMinute, &dwSecond);
  XC_FAILED_REPORT(m_pRS_PlayTime->SetString( Com_FormatString( "遊戲時間：%02d時 %02d分 %02d秒" , static_cast<int>( dwHour ) , static_cast<int>( dwMinute ) , static_cast<int>( dwSecond ) ) , XD_Black ));
}

// The buttons are members, not objects of m_ObjManager, so they are detached from the window and
// finished on their own before the manager is cleared.
HRESULT XC_ConsulateFrame::Finish() {
  for (XC_IconButton* pButton : m_apButton) {
    pButton->SetParent(nullptr);
    pButton->Finish();
  }
  m_ObjManager.ClearAll();
  m_pRA_Window = m_pRA_Message = m_pRA_ListBack = m_pRA_Information = nullptr;
  m_pRS_Help = m_pRS_PlayTime = m_pRS_GameLevel = m_pRS_Money = m_pRS_LeaderLevel = nullptr;
  return S_OK;
}

// nCurMissionID -1 means no mission is current; only then can the party rest and start the next
// step.
HRESULT XC_ConsulateFrame::Enable() {
  if (g_pDataMain && g_pDataMain->nCurMissionID == -1) {
    m_ButtonRest.Visible();
  } else {
    m_ButtonRest.Hidden();
  }
  return XC_FAILED_REPORT(XC_RenderModule::PushModule());
}

// BT_Rest and any index outside the four named ones fall to default and start the mission; each
// target screen is asserted before it is opened.
void XC_ConsulateFrame::Act(int nButton) {
  switch (nButton) {
    case BT_Mission:
      if (XC_ASSERT(g_pMissionDescribeUI)) XC_FAILED_REPORT(g_pMissionDescribeUI->Enable());
      break;
    case BT_Army:
      if (XC_ASSERT(g_pPersonStateUI)) XC_FAILED_REPORT(g_pPersonStateUI->Enable( Team_Player , 0 , XD_PersonStateTownMode ));
      break;
    case BT_Record:
      if (XC_ASSERT(g_pRecordModule)) XC_FAILED_REPORT(g_pRecordModule->SetData( XD_RecordSave ));
      break;
    case BT_System:
      if (XC_ASSERT(g_pSystemModule)) XC_FAILED_REPORT(g_pSystemModule->Enable());
      break;
    default:
      if (XC_ASSERT(g_pGameController)) XC_FAILED_REPORT(g_pGameController->StartMission());
      break;
  }
}

// A yes to the leave question asked in an earlier frame pops the menu at once; a no only clears
// the flag and the frame goes on.
void XC_ConsulateFrame::Update(float fElapsedTime) {
  if (m_bAskLeave) {
    m_bAskLeave = FALSE;
    if (g_pDialogAskYesNo && g_pDialogAskYesNo->GetResult()) {
      XC_FAILED_REPORT(PopModule());
      return;
    }
  }
  int anAnswer[BT_Count];
  // Every button is updated each frame, before any click is acted on, so each one sees the mouse.
  for (int i = 0; i < BT_Count; ++i) anAnswer[i] = m_apButton[i]->UpdateMouse(fElapsedTime);
  LONG nHelpTextID = XD_NoButtonTextID;
  // The scan runs downwards, so when several buttons report pointed the lowest index wins; with
  // none pointed the help line shows the no-button text.
  for (int i = BT_Count; i-- > 0;) {
    if (anAnswer[i] == XD_ButtonPointed) nHelpTextID = XD_ButtonLooks[i].nHelpTextID;
  }
  // Only the first clicked button in order is acted on, and the frame ends there without the help
  // text, right-click check or play time.
  for (int i = 0; i < BT_Count; ++i) {
    if (anAnswer[i] != XD_ButtonClicked) continue;
    Act(i);
    return;
  }
  if (g_pGameText) XC_FAILED_REPORT(m_pRS_Help->SetString( g_pGameText->GetText( nHelpTextID ) , XD_Black ));
  // A right click opens the yes/no dialog; its answer is read when Update runs again.
  if (g_pMouseStateObj && g_pMouseStateObj->IsRButtonPressed() && XC_ASSERT(g_pDialogAskYesNo)) {
    m_bAskLeave = TRUE;
    g_pDialogAskYesNo->Enable("是否要離開");
  }
  WritePlayTime();
}
