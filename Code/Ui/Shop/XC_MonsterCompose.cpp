/*
 * Runs the monster fusion screen as a state machine stepped by Update, which skips all state work
 * while any script show is still running. The start state gathers every party member whose team
 * number is at least the first new number into m_setCandidate, and at least two are needed to go
 * on. m_Monster holds the left source, the right source and a third slot for the outgoing figure
 * of a swap or the fused result. The set holds only the candidates not on display. Yes/no answers
 * come back through MsgProc. A fusion creates the new monster, plays the mix show, offers skill
 * inheritance, removes both sources and starts again.
 */
#include "Code/Ui/Shop/XC_MonsterCompose.h"

#include "Code/Data/XC_ComposeTable.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Ui/Shop/XC_MonsterInheritSkill.h"
#include "Code/Ui/Shop/XF_PlayerTeam.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "Code/Ui/XC_PersonStateUI.h"
#include "Code/XC_Game.h"
#include "Code/XC_GameText.h"
#include "Code/XD_PlainColors.h"
#include "Code/XD_SystemFonts.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/Resource/XC_AnimationPic.h"
#include "GameProgram/Script/XC_Script.h"

namespace {

// Party members numbered below this are never offered for fusion.
constexpr LONG XD_FirstMonsterNumber = XC_DataPersonTeam::kFirstNewNumber;
constexpr float XD_FigureHeight = 1.5f;
constexpr float XD_FigureScale = 2.0f;
constexpr float XD_LeftFacing = 2.3561945f;
constexpr float XD_RightFacing = 3.9269908f;
constexpr LONG XD_StatusMode = 3;

// Ids passed to XF_GameText for the help line and the yes/no questions.
enum : DWORD {
  XD_PreviewText = 51,
  XD_FusedText = 52,
  XD_InheritingText = 53,
  XD_LeaveText = 55,
  XD_FuseText = 56,
};

// Most states do their work in one Update and move on; ST_TooFew, ST_Choose and ST_AfterFusion
// wait for input.
enum : DWORD {
  ST_Start,
  ST_TooFew,
  ST_PickSides,
  ST_Choose,
  ST_Refresh,
  ST_Fuse,
  ST_Fused,
  ST_AfterFusion,
  ST_OpenInheritance,
  ST_CloseInheritance,
  ST_Wait,
  ST_RemoveSources,
};

// Indexed as left previous, left next, right previous, right next, the order StateChoose's flag
// table expects.
const char* const g_szArrowAni[XC_MonsterCompose::BTN_ArrowCount] = {"ui\\arrow_l.ant", "ui\\arrow_r.ant",
                                                                     "ui\\arrow_l.ant", "ui\\arrow_r.ant"};
const float g_fArrowX[XC_MonsterCompose::BTN_ArrowCount] = {100.0f, 317.0f, 461.0f, 678.0f};
const char* const g_szButtonText[XC_MonsterCompose::TB_Count] = {"狀態", "合成", "離開", "繼承"};
// Status and inherit share a place, fuse and leave another: a pair never shows together.
const float g_fButtonY[XC_MonsterCompose::TB_Count] = {-470.0f, -530.0f, -530.0f, -470.0f};

}  // namespace

// The help objects and the inheritance module are created later, by Initiate and by
// StateOpenInheritance.
XC_MonsterCompose::XC_MonsterCompose()
    : m_dwState(ST_Start), m_pRA_Help(nullptr), m_pRS_Help(nullptr), m_pMonsterInheritSkill(nullptr),
      m_dwOldClearColor(0) {}

// The scene and the preloaded show objects go while the module's own lights and cameras, which
// they use, still stand.
XC_MonsterCompose::~XC_MonsterCompose() {
  Finish();
  m_RM_BeforehandLoad.ClearAll();
  m_Scene.Fini();
}

// Each push starts over from ST_Start, so the candidates are gathered again.
HRESULT XC_MonsterCompose::Enable() {
  m_dwState = ST_Start;
  return PushModule();
}

// The order matters: the cameras must be handed to the environment before the scene, the buttons
// and the panels use it. The mix script must be loaded before PreloadMixScript asks for its first
// script. A failed load is only reported, and the preload's assert then fails.
HRESULT XC_MonsterCompose::Initiate(XC_ModuleManager* pModuleManager) {
  XC_FAILED_RETURN(SetModuleManager( pModuleManager ));
  InitCameras();
  XC_EnvironmentOfRender* pEnvironment = GetEnvironmentOfRender();
  m_RM.SetEnvironmentOfRender(pEnvironment);
  m_RM.SetPosition(-400.0f, 300.0f, 0.0f);
  XC_FAILED_RETURN(m_Scene.Init( pEnvironment , g_pGameDataFileWrapper ));
  XC_FAILED_RETURN(m_Scene.LoadScene( "Scene\\MonsterHouse.sce" ));
  XC_FAILED_RETURN(InitButtons());
  XC_FAILED_RETURN(m_ScriptSet.Init( pEnvironment ));
  // All three figure slots, including the result slot, draw with the same environment.
  for (XS_Monster& Monster : m_Monster) Monster.RenderPerson.SetEnvironmentOfRender(pEnvironment);
  XC_FAILED_RETURN(m_PersonState0.Init( pEnvironment , "Menu\\BattleMenu\\BattleMenu_ActivePersonState.txt" ));
  XC_FAILED_RETURN(m_PersonState1.Init( pEnvironment , "Menu\\BattleMenu\\BattleMenu_PassivePersonState.txt" ));
  m_PersonState0.SetParent(&m_RM);
  m_PersonState1.SetParent(&m_RM);
  // From its own centre: GetPosition is the world place, which already holds the root's.
  m_PersonState1.SetPositionX(m_PersonState1.GetCenterPosition().x - 170.0f);
  InitHelp();
  XC_FAILED_REPORT(m_ScriptSet.Load( "Script\\MonsterHouseMix.txt" ));
  return PreloadMixScript();
}

void XC_MonsterCompose::InitCameras() {
  // The world camera is perspective, and the screen camera is orthographic over 800 by 600 for the
  // buttons and panels.
  m_WorldCameraMan.SetPerspectiveProjection(0.2617994f, 800.0f, 600.0f, 1.0f, 1000.0f);
  XS_CameraData WorldData;
  WorldData.vLookAt = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  WorldData.fDistance = 27.0f;
  WorldData.fYaw = 0.0f;
  WorldData.fPitch = 0.5235988f;
  m_WorldCameraMan.SetTargetCameraData(&WorldData);
  m_WorldCameraMan.JumpToTarget();
  m_ScreenCameraMan.SetOrthoProjection(800.0f, 600.0f, 1.0f, 1000.0f);
  XS_CameraData ScreenData;
  ScreenData.vLookAt = D3DXVECTOR3(0.5f, -0.5f, 0.0f);
  ScreenData.fDistance = 500.0f;
  ScreenData.fYaw = 0.0f;
  ScreenData.fPitch = 0.0f;
  m_ScreenCameraMan.SetTargetCameraData(&ScreenData);
  m_ScreenCameraMan.JumpToTarget();
  // Each fog offset follows its camera's distance, and Update keeps the world one current as that
  // camera moves.
  m_ScreenLightMan.SetFogOffset(m_ScreenCameraMan.GetCurrentCameraData()->fDistance);
  m_WorldLightMan.SetFogOffset(m_WorldCameraMan.GetCurrentCameraData()->fDistance);
  XC_EnvironmentOfRender* pEnvironment = GetEnvironmentOfRender();
  pEnvironment->SetWorldCameraMan(&m_WorldCameraMan);
  pEnvironment->SetWorldLightMan(&m_WorldLightMan);
  pEnvironment->SetScreenCameraMan(&m_ScreenCameraMan);
  pEnvironment->SetScreenLightMan(&m_ScreenLightMan);
}

HRESULT XC_MonsterCompose::InitButtons() {
  XC_EnvironmentOfRender* pEnvironment = GetEnvironmentOfRender();
  // Arrows sit on one row at y -255, with x taken from g_fArrowX.
  for (int i = 0; i < BTN_ArrowCount; ++i) {
    XC_FAILED_RETURN(m_ButtonArrow[i].Initiate( pEnvironment , g_szArrowAni[i] ));
    m_ButtonArrow[i].SetParent(&m_RM);
    m_ButtonArrow[i].SetPosition(g_fArrowX[i], -255.0f, 0.0f);
  }
  // Every text button shares one icon animation and x 670; only the y from g_fButtonY differs.
  for (int i = 0; i < TB_Count; ++i) {
    XC_FAILED_RETURN(m_TextButton[i].Initiate( pEnvironment , "UI\\StateTagIcon.ant" , 1 ));
    XC_FAILED_REPORT(m_TextButton[i].SetText( g_szButtonText[i] ));
    m_TextButton[i].SetParent(&m_RM);
    m_TextButton[i].SetPosition(670.0f, g_fButtonY[i], -10.0f);
  }
  return S_OK;
}

void XC_MonsterCompose::InitHelp() {
  // The help frame and its text are handed to m_RM, so they show and hide with the module's root.
  m_pRA_Help = new XC_RenderAnimation;
  XC_FAILED_REPORT(m_pRA_Help->LoadAnimation( "menu\\Help.ant" ));
  m_pRA_Help->SetCoordinateSystem(CS_Screen);
  m_pRA_Help->SetPosition(0.0f, 0.0f, -10.0f);
  m_pRS_Help = new XC_RenderString(XD_MiddleFont);
  m_pRS_Help->SetRenderFontFrame(TRUE);
  m_pRS_Help->SetCoordinateSystem(CS_Screen);
  m_pRS_Help->SetPosition(94.0f, -20.0f, -20.0f);
  m_RM.AddRenderingObject(m_pRA_Help);
  m_RM.AddRenderingObject(m_pRS_Help);
  m_RM.SetCoordinateSystem(CS_Screen);
}

// The fusion show's pictures stay loaded while the screen lives.
HRESULT XC_MonsterCompose::PreloadMixScript() {
  // The copy is kept hidden; it exists only so the mix show's pictures are loaded in advance.
  m_RM_BeforehandLoad.SetEnvironmentOfRender(GetEnvironmentOfRender());
  XC_Script* pScriptObj = m_ScriptSet.GetScript(0);
  if (!XC_ASSERT(pScriptObj)) return E_FAIL;
  XC_FAILED_RETURN(m_RM_BeforehandLoad.Copy( pScriptObj->GetRenderObjManager() ));
  m_RM_BeforehandLoad.SetShow(FALSE);
  return S_OK;
}

HRESULT XC_MonsterCompose::Finish() {
  // The help objects were given to m_RM in InitHelp, so after clearing it their pointers are set
  // to null.
  m_RM.ClearAll();
  m_pRA_Help = nullptr;
  m_pRS_Help = nullptr;
  // This also closes an inheritance module that is still open when the screen finishes.
  if (m_pMonsterInheritSkill) {
    XC_FAILED_REPORT(m_pMonsterInheritSkill->Finish());
    delete m_pMonsterInheritSkill;
    m_pMonsterInheritSkill = nullptr;
  }
  return S_OK;
}

HRESULT XC_MonsterCompose::OnPush() {
  // Every push puts the world camera in the same place before the first frame, because of
  // JumpToTarget.
  XS_CameraData Target = *m_WorldCameraMan.GetTargetCameraData();
  Target.vLookAt = D3DXVECTOR3(0.0f, XD_FigureHeight, 0.0f);
  Target.fYaw = 0.0f;
  Target.fPitch = 0.3839724f;
  Target.fDistance = 35.0f;
  m_WorldCameraMan.SetTargetCameraData(&Target);
  m_WorldCameraMan.JumpToTarget();
  m_RM.SetShow(TRUE);
  m_Scene.SetShow(TRUE);
  if (g_pGame) {
    // The old clear colour is saved so that OnPop can restore it; the fog colour is used while the
    // screen shows.
    m_dwOldClearColor = g_pGame->GetClearColor();
    g_pGame->SetClearColor(m_WorldLightMan.GetFogColor());
  }
  return S_OK;
}

HRESULT XC_MonsterCompose::OnPop() {
  m_RM.SetShow(FALSE);
  m_Scene.SetShow(FALSE);
  if (g_pGame) g_pGame->SetClearColor(m_dwOldClearColor);
  return S_OK;
}

LRESULT XC_MonsterCompose::MsgProc(HWND, UINT uMsg, WPARAM wParam, LPARAM) {
  // Only a wParam of 1 acts. Any other value, and any other message, returns 1.
  if (wParam != 1) return 1;
  if (uMsg == XM_MONSTERCOMPOSE_LEAVE) {
    PopModule();
    return 0;
  }
  if (uMsg == XM_MONSTERCOMPOSE_FUSE) {
    // Only the state changes here; the fusion itself runs in the next Update.
    m_dwState = ST_Fuse;
    return 0;
  }
  return 1;
}

void XC_MonsterCompose::Update(float fElapsedTime) {
  // The stamp is compared before and after the camera update, so the fog offset is refreshed only
  // on frames where the camera changed.
  const DWORD dwStamp = m_WorldCameraMan.GetChangeStamp();
  m_WorldCameraMan.Update(fElapsedTime);
  if (m_WorldCameraMan.GetChangeStamp() != dwStamp)
    m_WorldLightMan.SetFogOffset(m_WorldCameraMan.GetCurrentCameraData()->fDistance);
  // Every show runs to its end before the screen reacts again.
  if (m_ScriptSet.GetWorkCount() > 0) return;
  switch (m_dwState) {
    case ST_Start: StateStart(); break;
    case ST_TooFew: StateTooFew(fElapsedTime); break;
    case ST_PickSides: StatePickSides(); break;
    case ST_Choose: StateChoose(fElapsedTime); break;
    case ST_Refresh: StateRefresh(); break;
    case ST_Fuse: StateFuse(); break;
    case ST_Fused: StateFused(); break;
    case ST_AfterFusion: StateAfterFusion(fElapsedTime); break;
    case ST_OpenInheritance: StateOpenInheritance(); break;
    case ST_CloseInheritance: StateCloseInheritance(); break;
    // A one-frame step between closing the inheritance module and removing the sources.
    case ST_Wait: m_dwState = ST_RemoveSources; break;
    case ST_RemoveSources: StateRemoveSources(); break;
    // An unknown state is reported and left as it is.
    default: XC_REPORT(nullptr); break;
  }
}

// Hides every arrow and text button; ShowButtons starts from this, so buttons missing from its
// list end hidden.
void XC_MonsterCompose::HideButtons() {
  for (XC_Button& Button : m_ButtonArrow) Button.Hidden();
  for (XC_TextButton& Button : m_TextButton) Button.Hidden();
}

void XC_MonsterCompose::ShowButtons(std::initializer_list<int> TextButtons, BOOL bArrows) {
  HideButtons();
  if (bArrows)
    for (XC_Button& Button : m_ButtonArrow) Button.Visible();
  for (int nButton : TextButtons) m_TextButton[nButton].Visible();
}

// A null text keeps the last string and only shows the frame again.
void XC_MonsterCompose::ShowHelp(const char* szText) {
  m_pRA_Help->SetShow(TRUE);
  m_pRS_Help->SetShow(TRUE);
  if (szText) m_pRS_Help->SetString(szText, XD_White);
}

// Both panels show the sources' live ControlPerson objects, not the DataPerson snapshots.
void XC_MonsterCompose::ShowPanels() {
  XC_FAILED_REPORT(m_PersonState0.SetPersonData( &m_Monster[0].ControlPerson , 1 ));
  XC_FAILED_REPORT(m_PersonState1.SetPersonData( &m_Monster[1].ControlPerson , 1 ));
}

// Only adds to the set and never clears it, so numbers already present are ignored. Sources on
// display stay out unless this runs again.
void XC_MonsterCompose::FillCandidates() {
  XC_DataPersonTeam* pTeam = XF_PlayerTeam();
  if (!pTeam) return;
  for (int32_t i = 0; i < pTeam->GetPersonCount(); ++i) {
    const LONG nTeamNumber = pTeam->GetPerson(i)->nTeamNumber;
    if (nTeamNumber >= XD_FirstMonsterNumber) m_setCandidate.insert(nTeamNumber);
  }
}

// All three figures and both panels are cleared before the candidates are gathered again.
void XC_MonsterCompose::StateStart() {
  HideButtons();
  ShowHelp(nullptr);
  for (XS_Monster& Monster : m_Monster) Monster.RenderPerson.SetShow(FALSE);
  XC_FAILED_REPORT(m_PersonState0.SetPersonData( nullptr ));
  XC_FAILED_REPORT(m_PersonState1.SetPersonData( nullptr ));
  FillCandidates();
  // The count excludes nothing, because the two sources were returned by FillCandidates. With
  // candidates {20, 21}, size 2 leads to ST_PickSides.
  m_dwState = m_setCandidate.size() < 2 ? ST_TooFew : ST_PickSides;
  // With nothing to fuse (after a fusion too) leaving is the one choice: it has its button.
  if (m_dwState == ST_TooFew) m_TextButton[TB_Leave].Visible();
}

void XC_MonsterCompose::StateTooFew(float fElapsedTime) {
  ShowHelp(XF_GameText(XD_TooFewText));
  // The button is the right click's twin: both ask before leaving.
  const bool bLeaveClicked = m_TextButton[TB_Leave].UpdateMouse(fElapsedTime) == XD_ButtonClicked;
  if (bLeaveClicked || RightButtonPressed()) AskYesNo(XD_LeaveText, XM_MONSTERCOMPOSE_LEAVE);
}

// Reached only with two or more candidates. The largest number goes left and the second largest
// goes right. For example, {20, 21, 24} gives left 24, right 21, and leaves {20}.
void XC_MonsterCompose::StatePickSides() {
  ShowButtons({TB_Status, TB_Fuse}, TRUE);
  const LONG nTeamNumber0 = *m_setCandidate.rbegin();
  m_setCandidate.erase(nTeamNumber0);
  const LONG nTeamNumber1 = *m_setCandidate.rbegin();
  m_setCandidate.erase(nTeamNumber1);
  XC_FAILED_REPORT(InitMonster( &m_Monster[0] , nTeamNumber0 , 0 ));
  XC_FAILED_REPORT(InitMonster( &m_Monster[1] , nTeamNumber1 , 1 ));
  m_Monster[0].RenderPerson.SetShow(TRUE);
  m_Monster[1].RenderPerson.SetShow(TRUE);
  ShowPanels();
  BeforehandResult();
  m_dwState = ST_Choose;
}

void XC_MonsterCompose::StateChoose(float fElapsedTime) {
  // Left previous, left next, right previous, right next.
  static const BOOL s_bArrowFlags[BTN_ArrowCount][2] = {{1, 0}, {1, 1}, {0, 0}, {0, 1}};
  // At most one arrow acts per frame. Its swap starts a show, and the refresh runs once that show
  // ends.
  for (int i = 0; i < BTN_ArrowCount; ++i) {
    if (m_ButtonArrow[i].UpdateMouse(fElapsedTime) != XD_ButtonClicked) continue;
    XC_FAILED_REPORT(ChangeMonster( s_bArrowFlags[i][0] , s_bArrowFlags[i][1] ));
    m_dwState = ST_Refresh;
    return;
  }
  // The status view opens for the left monster only.
  if (m_TextButton[TB_Status].UpdateMouse(fElapsedTime) == XD_ButtonClicked) {
    if (XC_ASSERT(g_pPersonStateUI))
      XC_FAILED_REPORT(g_pPersonStateUI->Enable( Team_Player , m_Monster[0].DataPerson.nTeamNumber , XD_StatusMode ));
    m_dwState = ST_Refresh;
    return;
  }
  if (m_TextButton[TB_Fuse].UpdateMouse(fElapsedTime) == XD_ButtonClicked) {
    AskYesNo(XD_FuseText, XM_MONSTERCOMPOSE_FUSE);
    return;
  }
  // A right click is polled only when no button was clicked in the same frame.
  if (RightButtonPressed()) AskYesNo(XD_LeaveText, XM_MONSTERCOMPOSE_LEAVE);
}

void XC_MonsterCompose::StateRefresh() {
  // Arrow states are reset before input resumes, so a state left from the swap is not read again.
  for (XC_Button& Button : m_ButtonArrow) Button.ResetState();
  ShowPanels();
  BeforehandResult();
  m_dwState = ST_Choose;
}

void XC_MonsterCompose::StateFuse() {
  HideButtons();
  // The panels and the help are cleared before the show, so only the figures are on screen during
  // it.
  m_PersonState0.SetPersonData(nullptr);
  m_PersonState1.SetPersonData(nullptr);
  m_pRA_Help->SetShow(FALSE);
  m_pRS_Help->SetShow(FALSE);
  XC_DataPerson* pNewPerson = CreateNewMonster();
  // When creation fails nothing is removed; the screen starts over with the same party.
  if (!pNewPerson) {
    m_dwState = ST_Start;
    return;
  }
  XC_FAILED_REPORT(RunMixShow( pNewPerson ));
  m_dwState = ST_Fused;
}

XC_DataPerson* XC_MonsterCompose::FindResult(int32_t nLeftStaticID, int32_t nRightStaticID) {
  // Without a compose table, every pair fuses into the table's default result.
  const int32_t nNewID = g_pComposeTable ? g_pComposeTable->GetComposeResult(nLeftStaticID, nRightStaticID)
                                         : XC_ComposeTable::XD_DefaultComposeResult;
  XC_DataPersonTeam* pTeamStatic = g_pDataPersonManager ? g_pDataPersonManager->GetTeam(Team_Static) : nullptr;
  XC_DataPerson* pNewPerson = pTeamStatic ? pTeamStatic->FindPersonUseID(nNewID) : nullptr;
  // The report is made once for any missing link: no manager, no static team, or no record with
  // that id.
  if (!pNewPerson)
    XC_REPORT(Com_FormatString("%s\r\n%s", Com_FormatString("MonsterCompose error , NewMonster ID = %d", nNewID),
                               "( pNewPerson ) failed"));
  return pNewPerson;
}

// The result is a new member of the player's team, built from the static record for the pair's
// static ids.
XC_DataPerson* XC_MonsterCompose::CreateNewMonster() {
  const XC_DataPerson& Left = m_Monster[0].DataPerson;
  const XC_DataPerson& Right = m_Monster[1].DataPerson;
  const XC_DataPerson* pStaticPerson = FindResult(Left.nStaticID, Right.nStaticID);
  XC_DataPersonTeam* pTeamPlayer = XF_PlayerTeam();
  if (!pStaticPerson || !XC_ASSERT(pTeamPlayer)) return nullptr;
  XC_DataPerson* pNewPerson = nullptr;
  if (FAILED(pTeamPlayer->CreatePerson(pStaticPerson, -1, &pNewPerson)) || !pNewPerson) {
    XC_REPORT(nullptr);
    return nullptr;
  }
  // Integer division truncates, so levels 10 and 13 give 11.
  const int32_t nNewLevel = (Left.nLevel + Right.nLevel) / 2;
  // The automatic power-up helps only until the game has been completed once.
  const BOOL bAutoPowerUp = !g_pDataMain || g_pDataMain->nCompleteCount == 0;
  XC_FAILED_REPORT(pNewPerson->LevelUp( nNewLevel , bAutoPowerUp ));
  pNewPerson->nWorkState = 1;
  // The new monster starts with no emblems, weapons or armour.
  for (EmblemInfo* pEmblem : {&pNewPerson->EmblemRed, &pNewPerson->EmblemBlue, &pNewPerson->EmblemGreen})
    *pEmblem = EmblemInfo{-1, 0, 0};
  pNewPerson->nWeapon_Red = pNewPerson->nWeapon_Blue = pNewPerson->nArmor_Red = pNewPerson->nArmor_Blue = -1;
  return pNewPerson;
}

HRESULT XC_MonsterCompose::RunMixShow(XC_DataPerson* pNewPerson) {
  // The set is rebuilt and the mix script loaded again, so the show replaces any swap script from
  // StateChoose.
  XC_FAILED_REPORT(m_ScriptSet.Init( GetEnvironmentOfRender() ));
  XC_FAILED_REPORT(m_ScriptSet.Load( "Script\\MonsterHouseMix.txt" ));
  // The result takes the third slot at the centre, where the outgoing figure of a swap stood.
  XC_FAILED_REPORT(InitMonster( &m_Monster[2] , pNewPerson->nTeamNumber , 2 ));
  m_Monster[2].RenderPerson.SetShow(TRUE);
  XC_Script* pScriptObj = m_ScriptSet.GetScript(0);
  if (XC_ASSERT(pScriptObj)) {
    XC_ScriptResource* pResource = pScriptObj->GetScriptResource();
    // The names must match the ones the mix script refers to.
    XC_FAILED_REPORT(pResource->AddRenderObjToResource( &m_Monster[0].RenderPerson , "Person1" ));
    XC_FAILED_REPORT(pResource->AddRenderObjToResource( &m_Monster[1].RenderPerson , "Person2" ));
    XC_FAILED_REPORT(pResource->AddRenderObjToResource( &m_Monster[2].RenderPerson , "Person3" ));
  }
  XC_FAILED_REPORT(XC_AnimationPic::LoadAnimationPicAll());
  return m_ScriptSet.RunScript();
}

void XC_MonsterCompose::StateFused() {
  // Leave and inherit take the places of fuse and status, so the arrows stay hidden.
  ShowButtons({TB_Leave, TB_Inherit}, FALSE);
  XC_FAILED_REPORT(m_PersonState0.SetPersonData( &m_Monster[2].ControlPerson , 1 ));
  ShowHelp(XF_GameText(XD_FusedText));
  m_dwState = ST_AfterFusion;
}

void XC_MonsterCompose::StateAfterFusion(float fElapsedTime) {
  // Inherit is polled only when leave was not clicked in the same frame. Either choice leads to
  // the sources' removal.
  if (m_TextButton[TB_Leave].UpdateMouse(fElapsedTime) == XD_ButtonClicked) {
    m_TextButton[TB_Leave].Hidden();
    m_TextButton[TB_Inherit].Hidden();
    // Leave here does not pop the screen; it removes the sources and starts again.
    m_dwState = ST_RemoveSources;
  } else if (m_TextButton[TB_Inherit].UpdateMouse(fElapsedTime) == XD_ButtonClicked) {
    m_TextButton[TB_Leave].Hidden();
    m_TextButton[TB_Inherit].Hidden();
    m_dwState = ST_OpenInheritance;
  }
}

void XC_MonsterCompose::StateOpenInheritance() {
  HideButtons();
  ShowHelp(XF_GameText(XD_InheritingText));
  XC_FAILED_REPORT(m_PersonState0.SetPersonData( nullptr ));
  // The module receives the team numbers of both sources and the result; the sources are still in
  // the party.
  m_pMonsterInheritSkill = new XC_MonsterInheritSkill;
  XC_FAILED_REPORT(m_pMonsterInheritSkill->Initiate( GetModuleManager() ));
  XC_FAILED_REPORT(m_pMonsterInheritSkill->SetData( m_Monster[0].DataPerson.nTeamNumber , m_Monster[1].DataPerson.nTeamNumber , m_Monster[2].DataPerson.nTeamNumber ));
  m_dwState = ST_CloseInheritance;
}

void XC_MonsterCompose::StateCloseInheritance() {
  // The module is finished and deleted right after opening, so any work it does must happen in
  // between.
  if (m_pMonsterInheritSkill) {
    XC_FAILED_REPORT(m_pMonsterInheritSkill->Finish());
    delete m_pMonsterInheritSkill;
    m_pMonsterInheritSkill = nullptr;
  }
  m_dwState = ST_Wait;
}

bool XC_MonsterCompose::ReturnFittings(XC_DataPerson* pDataPerson) {
  XC_ControlPerson ControlPerson;
  // Returns false when the control object cannot be made, and when any one of the seven changes
  // fails.
  if (FAILED(XC_FAILED_REPORT(ControlPerson.Initiate( pDataPerson )))) return false;
  // A slot emptied to "nothing", so that a source kept after a failure shows no ghost thing.
  const HRESULT hrResults[] = {
      XC_FAILED_REPORT(ControlPerson.ChangeCrystalWR( -1 , 1 , 0 )),
      XC_FAILED_REPORT(ControlPerson.ChangeCrystalWB( -1 , 1 , 0 )),
      XC_FAILED_REPORT(ControlPerson.ChangeCrystalAR( -1 , 1 , 0 )),
      XC_FAILED_REPORT(ControlPerson.ChangeCrystalAB( -1 , 1 , 0 )),
      XC_FAILED_REPORT(ControlPerson.ChangeEmblemR ( -1 , 0 , 0 , 1 , 0 )),
      XC_FAILED_REPORT(ControlPerson.ChangeEmblemG ( -1 , 0 , 0 , 1 , 0 )),
      XC_FAILED_REPORT(ControlPerson.ChangeEmblemB ( -1 , 0 , 0 , 1 , 0 )),
  };
  // All seven changes were attempted before this check, because the array initialiser runs each
  // one in order.
  for (HRESULT hr : hrResults)
    if (FAILED(hr)) return false;
  return true;
}

// A source whose fittings could not all go back stays in the party, so that nothing is lost.
void XC_MonsterCompose::RemoveSource(LONG nTeamNumber) {
  // A number no longer in the party asserts and is skipped.
  XC_DataPerson* pDataPerson = XF_FindPlayer(nTeamNumber);
  if (!XC_ASSERT(pDataPerson)) return;
  if (!ReturnFittings(pDataPerson)) {
    XC_REPORT(Com_FormatString("MonsterCompose error , source %d kept", nTeamNumber));
    return;
  }
  XC_FAILED_REPORT(g_pDataPersonManager->DelPerson( 0x00010000 , nTeamNumber ));
}

void XC_MonsterCompose::StateRemoveSources() {
  // In debug mode both sources stay in the party, so FillCandidates offers them again.
  if (!g_bDebugMode) {
    RemoveSource(m_Monster[0].DataPerson.nTeamNumber);
    RemoveSource(m_Monster[1].DataPerson.nTeamNumber);
  }
  m_dwState = ST_Start;
}

// nMonsterID picks the place, not the slot. Id 0 means left at x -3 facing one way, 1 means right
// at x 3, and 2 means the centre; 1 and 2 share the other facing. ChangeMonster passes a side's id
// with slot 2, so the outgoing figure stands where it was.
HRESULT XC_MonsterCompose::InitMonster(XS_Monster* pMonster, LONG nTeamNumber, LONG nMonsterID) {
  XC_DataPerson* pDataPerson = XF_FindPlayer(nTeamNumber);
  if (!XC_ASSERT(pDataPerson)) return E_FAIL;
  // DataPerson is a snapshot copy; ControlPerson works on the live party entry.
  pMonster->DataPerson = *pDataPerson;
  XC_FAILED_RETURN(pMonster->ControlPerson.Initiate( pDataPerson ));
  // The surface id is zero-padded to four digits, so 37 gives "man\0037".
  XC_FAILED_RETURN(pMonster->RenderPerson.SetPerson( Com_FormatString( "man\\%04d" , pMonster->ControlPerson.GetSurfaceID() ) , 0 , 0 ));
  const float fX = nMonsterID == 0 ? -3.0f : nMonsterID == 1 ? 3.0f : 0.0f;
  pMonster->RenderPerson.SetRotationY(nMonsterID == 0 ? XD_LeftFacing : XD_RightFacing);
  pMonster->RenderPerson.SetPosition(fX, XD_FigureHeight, 0.0f);
  pMonster->RenderPerson.SetScale(XD_FigureScale, XD_FigureScale, XD_FigureScale);
  // A show may have faded the figure out when it stood for another monster.
  pMonster->RenderPerson.SetColor(XD_White);
  return S_OK;
}

// The preview uses the live entries' static ids. When no result is found it returns E_FAIL and
// leaves the help text unchanged.
HRESULT XC_MonsterCompose::BeforehandResult() {
  const XC_DataPerson* pNewPerson = FindResult(m_Monster[0].ControlPerson.GetDataPerson()->nStaticID,
                                               m_Monster[1].ControlPerson.GetDataPerson()->nStaticID);
  if (!pNewPerson) return E_FAIL;
  // The line reads as the preview text followed by left ＋ right ＝ result.
  XC_String strPreview = XF_GameText(XD_PreviewText);
  strPreview += m_Monster[0].ControlPerson.GetName();
  strPreview += " ＋ ";
  strPreview += m_Monster[1].ControlPerson.GetName();
  strPreview += " ＝ ";
  strPreview += pNewPerson->strName.GetString();
  m_pRS_Help->SetString(strPreview.c_str(), XD_White);
  return S_OK;
}

// The side's new monster is loaded before its old number goes to slot 2. The change script then
// plays "Person" coming in and "LastPerson" going out.
HRESULT XC_MonsterCompose::ChangeMonster(BOOL bLeftSide, BOOL bNext) {
  const LONG nMonsterID = bLeftSide ? 0 : 1;
  const LONG nOldTeamNumber = m_Monster[nMonsterID].DataPerson.nTeamNumber;
  // The old number goes back into the set, and the chosen one is taken out, so the two sides never
  // share a monster.
  const LONG nNewTeamNumber = bNext ? GetNextCandidate(nOldTeamNumber) : GetPrevCandidate(nOldTeamNumber);
  XC_FAILED_RETURN(InitMonster( &m_Monster[nMonsterID] , nNewTeamNumber , nMonsterID ));
  XC_FAILED_RETURN(InitMonster( &m_Monster[2] , nOldTeamNumber , nMonsterID ));
  m_Monster[nMonsterID].RenderPerson.SetShow(TRUE);
  m_Monster[2].RenderPerson.SetShow(TRUE);
  XC_FAILED_RETURN(m_ScriptSet.Init( GetEnvironmentOfRender() ));
  XC_FAILED_RETURN(m_ScriptSet.Load( "Script\\MonsterHouseChangePerson.txt" ));
  XC_Script* pScriptObj = m_ScriptSet.GetScript(0);
  if (!XC_ASSERT(pScriptObj)) return E_FAIL;
  XC_ScriptResource* pResource = pScriptObj->GetScriptResource();
  XC_FAILED_RETURN(pResource->AddRenderObjToResource( &m_Monster[nMonsterID].RenderPerson , "Person" ));
  XC_FAILED_RETURN(pResource->AddRenderObjToResource( &m_Monster[2].RenderPerson , "LastPerson" ));
  XC_FAILED_RETURN(m_ScriptSet.RunScript());
  return S_OK;
}

// Returns the next larger candidate, wrapping to the smallest. With {11, 13} and current 12, it
// inserts 12, finds 13 and erases it, leaving {11, 12}. With an empty set it returns the current
// number itself.
LONG XC_MonsterCompose::GetNextCandidate(LONG nTeamNumber) {
  m_setCandidate.insert(nTeamNumber);
  auto it = m_setCandidate.upper_bound(nTeamNumber);
  if (it == m_setCandidate.end()) it = m_setCandidate.begin();
  const LONG nNext = *it;
  m_setCandidate.erase(it);
  return nNext;
}

// Returns the next smaller candidate, wrapping to the largest. With {11, 13} and current 12,
// lower_bound finds 12, the step back gives 11, and {12, 13} is left.
LONG XC_MonsterCompose::GetPrevCandidate(LONG nTeamNumber) {
  m_setCandidate.insert(nTeamNumber);
  auto it = m_setCandidate.lower_bound(nTeamNumber);
  it = it == m_setCandidate.begin() ? std::prev(m_setCandidate.end()) : std::prev(it);
  const LONG nPrev = *it;
  m_setCandidate.erase(it);
  return nPrev;
}

// The answer arrives later as dwMessage through MsgProc. Without the dialog the question is only
// asserted and nothing happens.
void XC_MonsterCompose::AskYesNo(DWORD dwTextID, DWORD dwMessage) {
  if (XC_ASSERT(g_pDialogAskYesNo)) g_pDialogAskYesNo->Enable(XF_GameText(dwTextID), dwMessage);
}

// Returns false when there is no mouse state object.
bool XC_MonsterCompose::RightButtonPressed() const {
  return g_pMouseStateObj && g_pMouseStateObj->IsRButtonPressed();
}
