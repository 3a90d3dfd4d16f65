/*
 * Runs the town screen: Initiate loads the scene, builds the town window with its site picture,
 * help line, four icons and one button per site, then aims the camera at the first site. FrameMove
 * polls the site buttons each frame; a click records the site in m_nCurSiteIndex and queues a
 * camera glide on m_Sprite. Input is ignored until that work ends, and then the yes/no question is
 * asked. The answer comes back as XM_CITY_ENTER_SITE in MsgProc, which reads the same
 * m_nCurSiteIndex and hands the site's ID to the game controller. DeleteObjects frees what
 * Initiate built.
 */
#include "Code/City/XC_CityProcedure.h"

#include <algorithm>
#include <string>

#include "Code/Com_FormatContentText.h"
#include "Code/Data/XC_DataCity.h"
#include "Code/RecordModule/XC_RecordModule.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "Code/Ui/XC_MissionDescribeUI.h"
#include "Code/Ui/XC_PersonStateUI.h"
#include "Code/XC_Game.h"
#include "Code/XC_GameController.h"
#include "Code/XC_GameParameter.h"
#include "Code/XC_GameText.h"
#include "Code/XD_PlainColors.h"
#include "Code/XD_SystemFonts.h"
#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/Input/XC_Mouse.h"
#include "GameProgram/LightMan/XC_LightMan.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderPic.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/SpriteWork/XC_CameraManWork_Control.h"

namespace {

// Text colour given to the button of a site that is not open.
constexpr DWORD XD_ClosedSiteColor = 0xFFA0A0A0;
constexpr DWORD XD_TownHelpTextID = 70;
constexpr DWORD XD_EnterSiteTextID = 71;
constexpr DWORD XD_GridColumns = 6;
// Slots 2 and 3 of the first row stay empty: the site picture stands between them.
constexpr DWORD XD_FirstFreeSlotAfterGap = 4;
constexpr LONG XD_PlayerTeam = 0x10000;

// Help lines shown while the matching icon is pointed.
const char XD_MissionHelp[] = "查詢目前所進行的任務進度";
const char XD_StateHelp[] = "進行我方人員的能力配點、裝備變更、物品查看等軍隊功能";
const char XD_SaveHelp[] = "儲存目前的遊戲進度或者讀取舊的遊戲進度";
const char XD_ExitHelp[] = "離開本城";

// g_pMouseObj may be null, and then nothing is shown.
void ShowCursorPicture() {
  if (g_pMouseObj) g_pMouseObj->SetShow(TRUE);
}

}  // namespace

// Every pointer starts null so that the destructor's DeleteObjects can run after an Initiate that
// stopped partway.
XC_CityProcedure::XC_CityProcedure()
    : m_pRA_TownWindow(nullptr),
      m_pSiteItem(nullptr),
      m_nSiteCount(0),
      m_pRP_Site(nullptr),
      m_pRA_Help(nullptr),
      m_pRS_Help(nullptr),
      m_nCurSiteIndex(0),
      m_bMoveToSite(FALSE) {}

XC_CityProcedure::~XC_CityProcedure() { DeleteObjects(); }

// Camera work is cleared first. Each render object is deleted before the animation it was parented
// to, and every pointer is reset, so a second call deletes nothing twice.
void XC_CityProcedure::DeleteObjects() {
  m_Sprite.ClearAllWork();
  delete[] m_pSiteItem;
  m_pSiteItem = nullptr;
  m_nSiteCount = 0;
  delete m_pRS_Help;
  m_pRS_Help = nullptr;
  delete m_pRP_Site;
  m_pRP_Site = nullptr;
  delete m_pRA_Help;
  m_pRA_Help = nullptr;
  delete m_pRA_TownWindow;
  m_pRA_TownWindow = nullptr;
}

// Columns 0 to 2 start at x = -385 and columns 3 to 5 at -230, leaving a 155-unit gap. For
// example, slot 4 is column 4, row 0, so x = 190 and y = 110; slot 6 is column 0, row 1, so x =
// -385 and y = 74.
D3DXVECTOR3 XC_CityProcedure::SlotPosition(DWORD dwSlot) {
  const DWORD dwColumn = dwSlot % XD_GridColumns;
  const DWORD dwRow = dwSlot / XD_GridColumns;
  const float fColumn = static_cast<float>(dwColumn);
  // The right half leaves room for the site picture in the middle.
  const float fX = dwColumn < 3 ? 105.0f * fColumn - 385.0f : 105.0f * fColumn - 230.0f;
  return D3DXVECTOR3(fX, 110.0f - 36.0f * static_cast<float>(dwRow), -10.0f);
}

// The order matters: the window comes before the site buttons, which are parented to it;
// ShowSiteInfo(-1) needs the picture and help line; InitCamera reads the first site item. A
// failure returns at once and leaves the built objects to the destructor.
HRESULT XC_CityProcedure::Initiate() {
  if (!XC_ASSERT(g_pDataCity) || !XC_ASSERT(g_pGame)) return E_FAIL;
  XC_FAILED_RETURN(m_SceneCity.Init( GetEnvironmentOfRender() , g_pGameDataFileWrapper ));
  XC_FAILED_RETURN(m_SceneCity.LoadScene( g_pDataCity->strSceneFile.GetString() ));
  XC_FAILED_RETURN(InitWindow());
  XC_FAILED_RETURN(InitSiteButton());
  ShowSiteInfo(-1);
  InitCamera();
  if (XC_LightMan* pWorldLight = GetWorldLightMan()) g_pGame->SetClearColor(pWorldLight->GetFogColor());
  // A music failure is only reported, so the town still opens.
  XC_FAILED_REPORT(PlayBackgroundMusic( g_pGame->GetBackgroundMusicObj() , g_pDataCity->strMusicFile.GetString() ));
  m_Sprite.Start();
  return S_OK;
}

HRESULT XC_CityProcedure::InitWindow() {
  XC_EnvironmentOfRender* pEnvironment = GetEnvironmentOfRender();
  m_pRA_TownWindow = NewScreenAnimation("town\\TownWindow.ant", 0.0f, -300.0f, 0.0f);
  m_pRA_Help = NewScreenAnimation("Menu\\Help.ant", -400.0f, 300.0f, 0.0f);

  m_pRP_Site = new XC_RenderPic;
  m_pRP_Site->SetEnvironmentOfRender(pEnvironment);
  XC_FAILED_REPORT(m_pRP_Site->SetTexture( "None.bmp" ));
  m_pRP_Site->SetCoordinateSystem(CS_Screen);
  m_pRP_Site->SetPosition(0.0f, 50.0f, -10.0f);
  m_pRP_Site->SetParent(m_pRA_TownWindow);
  m_pRP_Site->SetShow(TRUE);

  m_pRS_Help = new XC_RenderString(XD_MiddleFont);
  m_pRS_Help->SetEnvironmentOfRender(pEnvironment);
  m_pRS_Help->SetRenderFontFrame(TRUE);
  m_pRS_Help->SetAutoLineFeed(TRUE);
  m_pRS_Help->SetLineMaxLength(700.0f);
  m_pRS_Help->SetCoordinateSystem(CS_Screen);
  m_pRS_Help->SetPosition(90.0f, -20.0f, -20.0f);
  m_pRS_Help->SetParent(m_pRA_Help);
  m_pRS_Help->SetShow(TRUE);

  XC_FAILED_RETURN(InitIcon( &m_ButtonMission , "town\\IconMission.ant" , -360.0f , 150.0f ));
  XC_FAILED_RETURN(InitIcon( &m_ButtonState , "Town\\IconState.ant" , -300.0f , 140.0f ));
  XC_FAILED_RETURN(InitIcon( &m_ButtonSave , "Town\\IconSave.ant" , -370.0f , 208.0f ));
  XC_FAILED_RETURN(InitIcon( &m_ButtonExit , "town\\IconExit.ant" , 360.0f , 150.0f ));
  // The exit icon is shown only when the city data allows leaving.
  if (g_pDataCity->bCanExit) m_ButtonExit.Visible();
  else m_ButtonExit.Hidden();
  return S_OK;
}

HRESULT XC_CityProcedure::InitIcon(XC_TextButton* pButton, const char* szAni, float fX, float fY) {
  XC_FAILED_RETURN(pButton->Initiate( GetEnvironmentOfRender() , szAni , XD_MiddleFont ));
  pButton->SetPosition(fX, fY, -10.0f);
  pButton->SetParent(m_pRA_TownWindow);
  pButton->Visible();
  return S_OK;
}

HRESULT XC_CityProcedure::InitSiteButton() {
  delete[] m_pSiteItem;
  m_pSiteItem = nullptr;
  // A negative site count becomes 0, which fails the assert below and returns E_FAIL.
  m_nSiteCount = static_cast<DWORD>(std::max(g_pDataCity->GetSiteCount(), 0));
  if (!XC_ASSERT(m_nSiteCount > 0)) return E_FAIL;
  m_pSiteItem = new XS_CitySiteItem[m_nSiteCount];
  for (DWORD i = 0; i < m_nSiteCount; ++i) {
    XS_CitySiteItem* pItem = &m_pSiteItem[i];
    pItem->pDataSite = g_pDataCity->GetSite(static_cast<int32_t>(i));
    if (!XC_ASSERT(pItem->pDataSite)) return E_FAIL;
    XC_FAILED_RETURN(pItem->Button.Initiate( GetEnvironmentOfRender() , "town\\IconShop.ant" , XD_MiddleFont ));
    pItem->Button.Visible();
    pItem->Button.SetText(pItem->pDataSite->strName.GetString());
    pItem->Button.SetParent(m_pRA_TownWindow);
    // A closed site keeps its button but cannot be clicked, and its name turns grey.
    if (!pItem->pDataSite->bOpen) {
      pItem->Button.Disable();
      pItem->Button.GetText()->SetColor(XD_ClosedSiteColor);
    }
    // Sites 0 and 1 take slots 0 and 1; from site 2 the slot skips ahead by two (site 2 goes to
    // slot 4 and site 4 to slot 6, the second row), so slots 2 and 3 stay empty.
    const DWORD dwSlot = i < 2 ? i : i + 2;
    const D3DXVECTOR3 vPosition = SlotPosition(dwSlot);
    pItem->Button.SetPosition(vPosition.x, vPosition.y, vPosition.z);
  }
  return S_OK;
}

// An index past the last site is reported and changes nothing. A negative index shows the town's
// own picture and help text.
void XC_CityProcedure::ShowSiteInfo(int nIndex) {
  if (nIndex >= static_cast<int>(m_nSiteCount)) {
    XC_REPORT(Com_FormatString("ShowSiteInfo , nIndex = %d", nIndex));
    return;
  }
  if (!m_pRP_Site || !m_pRS_Help || !XC_ASSERT(g_pGameText)) return;
  const XC_DataSite* pDataSite = nIndex < 0 ? nullptr : m_pSiteItem[nIndex].pDataSite;
  XC_FAILED_REPORT(m_pRP_Site->SetTexture( pDataSite ? pDataSite->strIcon.GetString() : "town\\town.bmp" ));
  const char* szHelp = pDataSite ? pDataSite->strExplain.GetString() : g_pGameText->GetText(XD_TownHelpTextID);
  XC_FAILED_REPORT(m_pRS_Help->SetStringEx( szHelp , XD_White ));
  m_pRA_TownWindow->SetShow(TRUE);
  m_pRP_Site->SetShow(TRUE);
  m_pRS_Help->SetShow(TRUE);
}

void XC_CityProcedure::InitCamera() {
  SetCommonCamera();
  XC_CameraMan* pWorldCamera = GetWorldCameraMan();
  if (!XC_ASSERT(pWorldCamera)) return;
  // Requires at least one site, which InitSiteButton asserts before this runs.
  const XC_DataSite* pFirstSite = m_pSiteItem[0].pDataSite;
  const auto& City = g_GameParameter.City;
  pWorldCamera->SetCamera(pFirstSite->fPosX, pFirstSite->fPosY, pFirstSite->fPosZ, City.fCameraZoom,
                          pFirstSite->fYaw * XD_DegreeToRadian, pFirstSite->fPitch * XD_DegreeToRadian);
  pWorldCamera->SetSmoothMoveEnable(City.bCameraSmoothMoveEnable);
  pWorldCamera->SetSmoothMovePar1(City.fCameraSmoothMovePar1);
  pWorldCamera->SetSmoothMovePar2(City.fCameraSmoothMovePar2);
  pWorldCamera->SetSmoothRotateEnable(City.bCameraSmoothRotateEnable);
  pWorldCamera->SetSmoothRotatePar1(City.fCameraSmoothRotatePar1);
  pWorldCamera->SetSmoothRotatePar2(City.fCameraSmoothRotatePar2);
}

HRESULT XC_CityProcedure::Finish() {
  StopBackgroundMusic();
  m_Sprite.ClearAllWork();
  if (FAILED(m_SceneCity.Fini())) XC_REPORT("m_SceneCity.Fini()");
  return S_OK;
}

// The site buttons lose any pressed or pointed state. XM_CITY_ENTER is posted rather than handled
// here, so the controller hears of the town later, through MsgProc.
HRESULT XC_CityProcedure::OnBecomeTop() {
  ShowCursorPicture();
  for (DWORD i = 0; i < m_nSiteCount; ++i) m_pSiteItem[i].Button.ResetState();
  if (g_pVar) PostMessageA(g_pVar->g_hWnd, XM_CITY_ENTER, 0, 0);
  return S_OK;
}

void XC_CityProcedure::FrameMove(float fElapsedTime) {
  if (m_bMoveToSite) {
    // No input while the camera glides.
    if (m_Sprite.GetWorkCount() > 0) return;
    // The flag is cleared before asking, so the question comes only once for each glide.
    m_bMoveToSite = FALSE;
    AskEnterSite();
  }
  // If more than one button reports in the same frame, the last one in the list wins.
  int nClicked = -1;
  int nPointed = -1;
  for (DWORD i = 0; i < m_nSiteCount; ++i) {
    const int nResult = m_pSiteItem[i].Button.UpdateMouse(fElapsedTime);
    if (nResult == XD_ButtonClicked) nClicked = static_cast<int>(i);
    if (nResult == XD_ButtonPointed) nPointed = static_cast<int>(i);
  }
  if (nClicked >= 0) {
    // The return skips the site info and icons for this frame.
    MoveToSite(static_cast<DWORD>(nClicked));
    return;
  }
  // With nothing pointed, -1 brings back the town's picture and help.
  ShowSiteInfo(nPointed);
  UpdateIcons(fElapsedTime);
}

void XC_CityProcedure::AskEnterSite() {
  if (!XC_ASSERT(m_nCurSiteIndex < m_nSiteCount) || !XC_ASSERT(g_pDialogAskYesNo) || !XC_ASSERT(g_pGameText)) return;
  const XC_DataSite* pDataSite = m_pSiteItem[m_nCurSiteIndex].pDataSite;
  // The game text is content: only its one "%s" is filled.
  const std::string strQuestion = Com_FormatContentText(g_pGameText->GetText(XD_EnterSiteTextID), pDataSite->strName.GetString());
  // The answer arrives later as XM_CITY_ENTER_SITE.
  g_pDialogAskYesNo->Enable(strQuestion.c_str(), XM_CITY_ENTER_SITE);
}

void XC_CityProcedure::MoveToSite(DWORD dwIndex) {
  m_nCurSiteIndex = dwIndex;
  XC_CameraMan* pWorldCamera = GetWorldCameraMan();
  if (!XC_ASSERT(pWorldCamera)) return;
  const XC_DataSite* pDataSite = m_pSiteItem[dwIndex].pDataSite;
  XC_CameraManWork_Control* pWork = new XC_CameraManWork_Control;
  pWork->SetCameraMan(pWorldCamera);
  pWork->m_xyzPosition = D3DXVECTOR3(pDataSite->fPosX, pDataSite->fPosY, pDataSite->fPosZ);
  pWork->m_fYaw = pDataSite->fYaw * XD_DegreeToRadian;
  pWork->m_fPitch = pDataSite->fPitch * XD_DegreeToRadian;
  pWork->m_bAbsPos = TRUE;
  pWork->m_bAbsYaw = TRUE;
  pWork->m_bAbsPitch = TRUE;
  // The distance is measured from the camera's current look-at point to the site.
  const D3DXVECTOR3 vWay = pWork->m_xyzPosition - pWorldCamera->GetCurrentCameraData()->vLookAt;
  const float fSpeed = g_GameParameter.City.fCameraMoveSpeed;
  // Time is distance over speed: 300 units at speed 150 take 2 seconds. A speed of zero or less
  // gives a time of 0.
  pWork->SetWorkTime(fSpeed > 0.0f ? D3DXVec3Length(&vWay) / fSpeed : 0.0f);
  // Set before the work is added, so FrameMove will wait on it and then ask about entering.
  m_bMoveToSite = TRUE;
  XC_FAILED_REPORT(m_Sprite.AddWork( pWork ));
}

void XC_CityProcedure::ShowHelp(const char* szText) {
  // FrameMove runs ShowSiteInfo before UpdateIcons, so an icon's help replaces the site text for
  // that frame.
  if (m_pRS_Help) m_pRS_Help->SetString(szText, XD_White);
}

void XC_CityProcedure::UpdateIcons(float fElapsedTime) {
  const int nExit = m_ButtonExit.UpdateMouse(fElapsedTime);
  // After an exit click the remaining icons are still polled in the same call.
  if (nExit == XD_ButtonClicked) XC_FAILED_REPORT(g_pGame->ChangeProcedure( GP_Map ));
  if (nExit == XD_ButtonPointed) ShowHelp(XD_ExitHelp);

  const int nMission = m_ButtonMission.UpdateMouse(fElapsedTime);
  if (nMission == XD_ButtonClicked && XC_ASSERT(g_pMissionDescribeUI)) XC_FAILED_REPORT(g_pMissionDescribeUI->Enable());
  if (nMission == XD_ButtonPointed) ShowHelp(XD_MissionHelp);

  const int nState = m_ButtonState.UpdateMouse(fElapsedTime);
  if (nState == XD_ButtonClicked && XC_ASSERT(g_pPersonStateUI))
    XC_FAILED_REPORT(g_pPersonStateUI->ShowPerson( XD_PlayerTeam , 0 , 0 ));
  if (nState == XD_ButtonPointed) ShowHelp(XD_StateHelp);

  const int nSave = m_ButtonSave.UpdateMouse(fElapsedTime);
  if (nSave == XD_ButtonClicked && XC_ASSERT(g_pRecordModule)) XC_FAILED_REPORT(g_pRecordModule->Enable( XD_RecordSave ));
  if (nSave == XD_ButtonPointed) ShowHelp(XD_SaveHelp);
}

// XM_CITY_ENTER returns 0 and every other message returns 1.
LRESULT XC_CityProcedure::MsgProc(HWND, UINT uMsg, WPARAM wParam, LPARAM) {
  if (uMsg == XM_CITY_ENTER) {
    if (XC_ASSERT(g_pGameController)) XC_FAILED_REPORT(g_pGameController->OnEnterCity());
    return 0;
  }
  if (uMsg != XM_CITY_ENTER_SITE) return 1;
  // Only a wParam of 1, a yes, enters the site; any other answer leaves the player in town.
  if (wParam != 1) return 1;
  if (!XC_ASSERT(m_nCurSiteIndex < m_nSiteCount) || !XC_ASSERT(g_pGameController)) return 1;
  XC_FAILED_REPORT(g_pGameController->OnEnterSite( m_pSiteItem[m_nCurSiteIndex].pDataSite->nID ));
  return 1;
}
