/*
 * Runs the title screen as a state machine that FrameMove advances once per frame. Initiate must
 * come first: it reads GameBeginConfig.txt and builds the background animation, the version string
 * and two button lists, which stay hidden until the intro ends. The main buttons and the level
 * buttons share the same hover and pick helpers, and m_pHitButton and m_pHitLevelButton carry the
 * pointed-at button from menu to confirm. A picked command waits for its button's animation to
 * reach its last page before the state moves on to the level list, the load screen, a new game or
 * exit.
 */
#include "Code/Begin/XC_BeginProcedure.h"

#include "Code/Data/XC_DataManager.h"
#include "Code/RecordModule/XC_RecordModule.h"
#include "Code/XC_Game.h"
#include "Code/XC_GameController.h"
#include "Code/XC_GameFileName.h"
#include "Code/XC_GameText.h"
#include "Code/XF_GameKeyboard.h"
#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_Strtok.h"
#include "GameProgram/Common/XC_TextLeaf.h"
#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/Input/XC_Mouse.h"
#include "GameProgram/Painter/XC_Painter.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/Resource/XC_AnimationObject.h"

namespace {

constexpr DWORD XD_BeginRenderQueueGroup = 70;
constexpr DWORD XD_DecorationRenderQueueGroup = 72;
constexpr LONG XD_BeginMusicFileID = 125;
constexpr UINT XD_ExitCommand = 40006;
constexpr float XD_ButtonDepth = 50.0f;
constexpr float XD_LevelButtonDepth = 60.0f;
// Both the file read from the game data wrapper and the text reported when a button's command is
// malformed.
const char XD_ConfigFileName[] = "GameBeginConfig.txt";
const char XD_ConfigError[] = "check GameBeginConfig.txt";

// Each mouse helper below answers null or FALSE while there is no game, so every state step runs
// without a mouse.
XC_MouseState* MouseState() { return g_pGame ? g_pGame->GetMouseStateObj() : nullptr; }

BOOL IsLButtonPressed() {
  XC_MouseState* pMouseState = MouseState();
  return pMouseState && pMouseState->IsLButtonPressed();
}

BOOL IsRButtonPressed() {
  XC_MouseState* pMouseState = MouseState();
  return pMouseState && pMouseState->IsRButtonPressed();
}

void ShowCursorPicture(BOOL bShow) {
  if (g_pMouseObj) g_pMouseObj->SetShow(bShow);
}

// The animation stands on its last page (or has none to play).
BOOL IsOnLastPage(XC_RenderAnimation* pRA) {
  XC_AnimationObject* pAniObj = nullptr;
  if (FAILED(pRA->GetAnimationObject(&pAniObj))) return TRUE;
  const DWORD dwPageCount = pAniObj->GetPageCount();
  pAniObj->Release();
  return pRA->GetCurrentPage() + 1 >= dwPageCount;
}

// Shown from its first page, waiting to be pointed at.
template <class T>
void ShowButtons(const std::vector<T*>& List, BOOL bShow) {
  for (T* pButton : List) {
    pButton->pRA->SetShow(bShow);
    pButton->pRA->SetCurrentPage(0);
    pButton->pRA->SetPlay(FALSE);
  }
}

// The first shown button of the list under the cursor, or null: a hidden button never answers.
template <class T>
T* HitButton(XC_CameraMan* pCameraMan, const std::vector<T*>& List) {
  XC_MouseState* pMouseState = MouseState();
  if (!XC_ASSERT(pCameraMan) || !pMouseState) return nullptr;
  D3DXVECTOR3 vOrigin, vDirection;
  pCameraMan->GetPickRay(pMouseState->GetX(), pMouseState->GetY(), &vOrigin, &vDirection);
  for (T* pButton : List) {
    float fDistance = 0.0f;
    if (pButton->pRA->IsShow() && pButton->pRA->Pick(&vOrigin, &vDirection, &fDistance)) return pButton;
  }
  return nullptr;
}

// Picks again in a frame the mouse moved; a button newly pointed at plays once from its first page,
// the one left goes back to it.  True when the hit button changed.
template <class T>
bool PickButton(XC_CameraMan* pCameraMan, const std::vector<T*>& List, T** ppHit) {
  XC_MouseState* pMouseState = MouseState();
  if (!pMouseState || !pMouseState->IsMoved()) return false;
  T* pHit = HitButton(pCameraMan, List);
  // Returning early here keeps a button that stays under a moving cursor from restarting its
  // animation every frame.
  if (pHit == *ppHit) return false;
  if (*ppHit) {
    (*ppHit)->pRA->SetCurrentPage(0);
    (*ppHit)->pRA->SetPlay(FALSE);
  }
  *ppHit = pHit;
  if (pHit) {
    pHit->pRA->SetCurrentPage(0);
    pHit->pRA->ResetPlay();
    pHit->pRA->SetPlay(TRUE);
  }
  return true;
}

template <class T>
HRESULT ClearButtonList(std::vector<T*>* pList) {
  for (T* pButton : *pList) {
    if (!XC_ASSERT(pButton)) continue;
    delete pButton->pRA;
    delete pButton;
  }
  pList->clear();
  return S_OK;
}

}  // namespace

// The procedure starts in the intro, and every drawable stays null until Initiate builds it.
XC_BeginProcedure::XC_BeginProcedure()
    : m_nState(BS_Intro),
      m_pRA_Begin(nullptr),
      m_pHitButton(nullptr),
      m_pHitLevelButton(nullptr),
      m_pRS_Version(nullptr) {}

// The Clear methods null their pointers and empty their lists, so running Finish and then the
// destructor deletes nothing twice.
XC_BeginProcedure::~XC_BeginProcedure() {
  ClearBaseMap();
  ClearButton();
  ClearLevelButton();
}

XC_String XC_BeginProcedure::FormatVersion(DWORD dwVersion) {
  // The version is split into whole hundreds and a two-digit remainder. For example, 123 gives "V
  // 1.23" and 5 gives "V 0.05".
  return XC_String(Com_FormatString("V %01d.%02d", dwVersion / 100, dwVersion % 100));
}

HRESULT XC_BeginProcedure::Initiate() {
  SetCommonCamera();
  // The world camera is placed at a fixed pose for the title.
  if (XC_CameraMan* pWorldCamera = GetWorldCameraMan()) pWorldCamera->SetCamera(0.0f, 0.0f, 0.0f, 27.0f, -0.7853982f, 0.5235988f);
  ShowCursorPicture(FALSE);
  XC_FAILED_REPORT(m_MessageSignboard.Initiate( GetEnvironmentOfRender() ));
  m_MessageSignboard.SetPosition(30.0f, 0.0f, 0.0f);
  // The box travels with the cursor, 30 units to its right.
  if (g_pMouseObj) m_MessageSignboard.SetParent(g_pMouseObj->GetSceneElementManager());
  m_SceneElementManager.Init(g_pGameDataFileWrapper);
  m_SceneElementManager.SetEnvironmentOfRender(GetEnvironmentOfRender());
  m_SceneElementManager.SetShow(TRUE);
  // Initiate's result is the config load's result, so a missing file or section fails the whole
  // start-up.
  return LoadConfig();
}

HRESULT XC_BeginProcedure::LoadConfig() {
  if (!XC_ASSERT(g_pGameDataFileWrapper)) return E_FAIL;
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  XC_FAILED_RETURN(g_pGameDataFileWrapper->GetFileMemory( XD_ConfigFileName , &pBuffer , &dwSize ));
  XC_TextTree TextTree;
  // A broken tree is reported; the nodes read before the fault are used.
  XC_FAILED_REPORT(TextTree.LoadMem( pBuffer , dwSize ));
  delete[] pBuffer;
  XC_TextNode* pTNodeBackground = TextTree.FindChildNode("[Background]");
  XC_TextNode* pTNodeButtonSet = TextTree.FindChildNode("[Button]");
  XC_TextNode* pTNodeLevelButtonSet = TextTree.FindChildNode("[LevelButton]");
  // All three sections are checked before anything is built, so a missing one leaves no background
  // or buttons half made.
  if (!XC_ASSERT(pTNodeBackground) || !XC_ASSERT(pTNodeButtonSet) || !XC_ASSERT(pTNodeLevelButtonSet)) return E_FAIL;
  XC_FAILED_RETURN(InitBaseMap( pTNodeBackground ));
  XC_FAILED_RETURN(InitButton( pTNodeButtonSet ));
  XC_FAILED_RETURN(InitLevelButton( pTNodeLevelButtonSet ));
  return S_OK;
}

HRESULT XC_BeginProcedure::InitBaseMap(XC_TextNode* pTNodeBackground) {
  m_pRA_Begin = new XC_RenderAnimation;
  // A missing name leaves an empty string for the animation to load.
  m_pRA_Begin->LoadAnimation(pTNodeBackground->GetLeafStr("szAniName", ""));
  m_pRA_Begin->SetCoordinateSystem(CS_Screen);
  m_pRA_Begin->SetRenderQueueGroup(XD_BeginRenderQueueGroup);
  m_pRA_Begin->SetEnvironmentOfRender(GetEnvironmentOfRender());
  float fX = 0.0f, fY = 0.0f, fZ = 0.0f;
  pTNodeBackground->GetLeafXYZ("xyzPos", &fX, &fY, &fZ);
  m_pRA_Begin->SetPosition(fX, fY, fZ);
  m_pRA_Begin->SetCurrentPage(0);
  // Played once from the start, it rests on its last page.
  m_pRA_Begin->SetRePlay(FALSE);

  // The version text is black and uses the same screen-space queue group as the background.
  m_pRS_Version = new XC_RenderString(2);
  m_pRS_Version->SetCoordinateSystem(CS_Screen);
  m_pRS_Version->SetRenderQueueGroup(XD_BeginRenderQueueGroup);
  m_pRS_Version->SetEnvironmentOfRender(GetEnvironmentOfRender());
  m_pRS_Version->SetString(FormatVersion(g_pGame ? g_pGame->GetVersion() : 0).c_str(), 0xFFFFFFFF);
  m_pRS_Version->SetColor(0xFF000000);
  fX = fY = fZ = 0.0f;
  pTNodeBackground->GetLeafXYZ("xyzVersionPos", &fX, &fY, &fZ);
  m_pRS_Version->SetPosition(fX, fY, fZ);

  // Without music the title goes on silent; the failure is reported where it happens.
  if (g_pGame && g_pGameFileName)
    PlayBackgroundMusic(g_pGame->GetBackgroundMusicObj(), g_pGameFileName->GetFileName(XD_BeginMusicFileID));

  // Decorations are optional; without the node the scene element manager stays empty.
  if (XC_TextNode* pTNodeElements = pTNodeBackground->FindChildNode("[SceneElementList]")) {
    XC_FAILED_REPORT(m_SceneElementManager.LoadSceneElement( pTNodeElements ));
    m_SceneElementManager.SetRenderQueueGroup(XD_DecorationRenderQueueGroup);
  }
  return S_OK;
}

template <class T, class Fill>
void XC_BeginProcedure::BuildButtons(XC_TextNode* pTNodeButtonSet, float fDepth, std::vector<T*>* pList, Fill FillButton) {
  for (int i = 0; i < pTNodeButtonSet->GetChildNodeCount(); ++i) {
    XC_TextNode* pTNodeButton = pTNodeButtonSet->GetChildNode(i);
    if (!XC_ASSERT(pTNodeButton)) continue;
    T* pButton = new T;
    pButton->pRA = NewButtonAnimation(pTNodeButton, fDepth);
    FillButton(pTNodeButton, pButton);
    pList->push_back(pButton);
  }
}

XC_RenderAnimation* XC_BeginProcedure::NewButtonAnimation(XC_TextNode* pTNodeButton, float fDepth) {
  XC_RenderAnimation* pRA = new XC_RenderAnimation;
  pRA->LoadAnimation(pTNodeButton->GetLeafStr("szAniName", ""));
  pRA->SetCoordinateSystem(CS_Screen);
  pRA->SetRenderQueueGroup(XD_BeginRenderQueueGroup);
  pRA->SetRePlay(FALSE);
  pRA->SetPlay(FALSE);
  pRA->SetEnvironmentOfRender(GetEnvironmentOfRender());
  float fX = 0.0f, fY = 0.0f, fZ = 0.0f;
  pTNodeButton->GetLeafXYZ("xyzPos", &fX, &fY, &fZ);
  // Depth is subtracted from the configured z, so main buttons sit 50 units and level buttons 60
  // units closer than their xyzPos says.
  pRA->SetPosition(fX, fY, fZ - fDepth);
  // Buttons start hidden and stopped; ShowButtons reveals a whole list at once.
  pRA->SetShow(FALSE);
  return pRA;
}

HRESULT XC_BeginProcedure::InitButton(XC_TextNode* pTNodeButtonSet) {
  BuildButtons(pTNodeButtonSet, XD_ButtonDepth, &m_ButtonList, [](XC_TextNode* pTNodeButton, XS_BeginButton* pButton) {
    pButton->strCommand = pTNodeButton->GetLeafStr("Command", "");
  });
  return S_OK;
}

HRESULT XC_BeginProcedure::InitLevelButton(XC_TextNode* pTNodeLevelButtonSet) {
  BuildButtons(pTNodeLevelButtonSet, XD_LevelButtonDepth, &m_LevelButtonList,
               [](XC_TextNode* pTNodeButton, XS_BeginLevelButton* pButton) {
                 // Missing leaves default to level 0, false and text id 0.
                 pButton->dwLevel = pTNodeButton->GetLeafDword("dwLevel", 0);
                 pButton->bCanTransformVorl3 = pTNodeButton->GetLeafBool("bCanTransformVorl3", false);
                 const DWORD dwExplain = pTNodeButton->GetLeafDword("dwExplain", 0);
                 // Without the game text the explanation stays empty, and the signboard then shows
                 // an empty message.
                 if (XC_ASSERT(g_pGameText)) pButton->strExplain = g_pGameText->GetText(dwExplain);
               });
  return S_OK;
}

HRESULT XC_BeginProcedure::ClearBaseMap() {
  m_SceneElementManager.ClearAll();
  StopBackgroundMusic();
  delete m_pRA_Begin;
  m_pRA_Begin = nullptr;
  delete m_pRS_Version;
  m_pRS_Version = nullptr;
  // The signboard is detached from the cursor's scene element manager, which outlives this
  // procedure.
  m_MessageSignboard.SetParent(nullptr);
  return S_OK;
}

HRESULT XC_BeginProcedure::ClearButton() {
  m_pHitButton = nullptr;
  return ClearButtonList(&m_ButtonList);
}

HRESULT XC_BeginProcedure::ClearLevelButton() {
  m_pHitLevelButton = nullptr;
  return ClearButtonList(&m_LevelButtonList);
}

HRESULT XC_BeginProcedure::Finish() {
  XC_FAILED_REPORT(ClearBaseMap());
  XC_FAILED_REPORT(ClearButton());
  XC_FAILED_REPORT(ClearLevelButton());
  return S_OK;
}

HRESULT XC_BeginProcedure::OnEnter() {
  // The cursor is centred and shown on entry, although StepIntro hides it again on every frame of
  // the intro.
  if (XC_MouseState* pMouseState = MouseState()) pMouseState->CenterCursor();
  ShowCursorPicture(TRUE);
  if (m_pRA_Begin) m_pRA_Begin->SetShow(TRUE);
  if (m_pRS_Version) m_pRS_Version->SetShow(TRUE);
  return S_OK;
}

void XC_BeginProcedure::FrameMove(float) {
  switch (m_nState) {
    case BS_Intro:
      StepIntro();
      break;
    case BS_ShowButton:
      StepShowButton();
      break;
    case BS_MainMenu:
      StepMainMenu();
      break;
    case BS_Confirm:
      // ReadCommand returns the current state until it can act, so BS_Confirm repeats each frame
      // while the pressed button's animation plays out.
      m_nState = ReadCommand();
      break;
    case BS_ShowLevelButton:
      StepShowLevelButton();
      break;
    case BS_LevelMenu:
      StepLevelMenu();
      break;
    case BS_NewGame:
      StepNewGame();
      break;
    case BS_StartMission:
      StepStartMission();
      break;
    // Both states return to the main menu on the next frame, after the controller or the record
    // module has had its turn.
    case BS_MissionStarted:
    case BS_LoadClosed:
      m_nState = BS_ShowButton;
      break;
    case BS_LoadGame:
      StepLoadGame();
      break;
    case BS_ExitGame:
      StepExitGame();
      break;
    default:
      // An unknown state is reported every frame and nothing else changes.
      XC_REPORT(Com_FormatString("XC_BeginProcedure::FrameMove , m_nState = %d", m_nState));
      break;
  }
}

void XC_BeginProcedure::StepIntro() {
  ShowCursorPicture(FALSE);
  if (!m_pRA_Begin) {
    m_nState = BS_ShowButton;
    return;
  }
  // Past the end is the last page.
  if (IsLButtonPressed() || IsRButtonPressed() || XF_IsAnyGameKeyChanged()) m_pRA_Begin->SetCurrentPage(0xFFFFFFFF);
  if (!IsOnLastPage(m_pRA_Begin)) return;
  if (XC_MouseState* pMouseState = MouseState()) pMouseState->CenterCursor();
  m_nState = BS_ShowButton;
}

// Also the way back from the level list, whichever way the player came.
void XC_BeginProcedure::StepShowButton() {
  // Clearing both hits stops a stale level button from being acted on after a right-click back.
  // Hiding the signboard removes the explanation left from the level list.
  m_pHitButton = nullptr;
  m_pHitLevelButton = nullptr;
  m_MessageSignboard.SetShow(FALSE);
  ShowButtons(m_LevelButtonList, FALSE);
  ShowButtons(m_ButtonList, TRUE);
  m_nState = BS_MainMenu;
}

void XC_BeginProcedure::StepMainMenu() {
  ShowCursorPicture(TRUE);
  // Picking runs before the click test, so a click in the same frame the cursor arrives acts on
  // the newly hit button.
  PickButton(GetScreenCameraMan(), m_ButtonList, &m_pHitButton);
  if (!IsLButtonPressed() || !m_pHitButton) return;
  ShowCursorPicture(FALSE);
  m_nState = BS_Confirm;
}

LONG XC_BeginProcedure::ReadCommand() {
  // The command is parsed only after the hit button's animation finishes, so its press animation
  // is seen through before the screen changes.
  if (!m_pHitButton || !IsOnLastPage(m_pHitButton->pRA)) return m_nState;
  XC_Strtok Strtok;
  Strtok.SetData(m_pHitButton->strCommand.c_str());
  const char* szCommand = Strtok.GetToken();
  if (!szCommand) {
    XC_REPORT(XD_ConfigError);
    return m_nState;
  }
  const XC_String strCommand = szCommand;
  // "NewGame" needs a second token, stored in m_strNewGame before the level list opens. Without
  // one, an error is reported and the state stays at confirm.
  if (strCommand == "NewGame") {
    const char* szNewGame = Strtok.GetToken();
    if (!szNewGame) {
      XC_REPORT(XD_ConfigError);
      return m_nState;
    }
    m_strNewGame = szNewGame;
    return BS_ShowLevelButton;
  }
  if (strCommand == "LoadGame") return BS_LoadGame;
  if (strCommand == "ExitGame") return BS_ExitGame;
  // Any other first token leaves the state as it is.
  return m_nState;
}

void XC_BeginProcedure::StepShowLevelButton() {
  m_pHitLevelButton = nullptr;
  ShowButtons(m_ButtonList, FALSE);
  ShowButtons(m_LevelButtonList, TRUE);
  m_nState = BS_LevelMenu;
}

void XC_BeginProcedure::StepLevelMenu() {
  ShowCursorPicture(TRUE);
  // A right-click goes back through StepShowButton, which hides the level buttons and the
  // signboard.
  if (IsRButtonPressed()) {
    m_nState = BS_ShowButton;
    return;
  }
  // Picking runs before the click test, as in the main menu.
  PickLevelButton();
  if (!IsLButtonPressed() || !m_pHitLevelButton) return;
  ShowCursorPicture(FALSE);
  m_MessageSignboard.SetShow(FALSE);
  m_nState = BS_NewGame;
}

void XC_BeginProcedure::PickLevelButton() {
  if (!PickButton(GetScreenCameraMan(), m_LevelButtonList, &m_pHitLevelButton)) return;
  // The signboard is changed only when the hit changes; its text is the explanation of the newly
  // pointed level.
  if (m_pHitLevelButton) m_MessageSignboard.SetMessage(m_pHitLevelButton->strExplain.c_str());
  m_MessageSignboard.SetShow(m_pHitLevelButton != nullptr);
}

void XC_BeginProcedure::StepNewGame() {
  // Waits, like ReadCommand, for the chosen level button's animation to end.
  if (!m_pHitLevelButton || !IsOnLastPage(m_pHitLevelButton->pRA)) return;
  const LONG nLevel = static_cast<LONG>(m_pHitLevelButton->dwLevel);
  // A game that did not load cannot be started: the main buttons come back.
  if (!XC_ASSERT(g_pDataManager) || FAILED(XC_FAILED_REPORT(g_pDataManager->NewGame( nLevel )))) {
    m_nState = BS_ShowButton;
    return;
  }
  m_nState = BS_StartMission;
}

void XC_BeginProcedure::StepStartMission() {
  // The state moves on even if StartGame fails, and then returns to the main menu on the following
  // frame.
  if (XC_ASSERT(g_pGameController)) XC_FAILED_REPORT(g_pGameController->StartGame());
  m_nState = BS_MissionStarted;
}

void XC_BeginProcedure::StepLoadGame() {
  // The save/load screen opens over the title, which waits until it closes.
  if (XC_ASSERT(g_pRecordModule)) XC_FAILED_REPORT(g_pRecordModule->Enable( 3 ));
  m_nState = BS_LoadClosed;
}

void XC_BeginProcedure::StepExitGame() {
  // The state is left unchanged here; the exit command is handled by the main window's message
  // loop.
  PostMessageA(g_pVar->g_hWnd, WM_COMMAND, XD_ExitCommand, 0);
}
