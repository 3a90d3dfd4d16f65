// The game object's frame, drawing, window messages, videos, loading picture and screenshots.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Code/Battle/XC_BattleProcedure.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataManager.h"
#include "Code/DialogueScript/XC_DialogueController.h"
#include "Code/XC_Game.h"
#include "Code/XC_GameController.h"
#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TimerManager.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/D3DCommon/XC_RenderNode.h"
#include "GameProgram/D3DCommon/XF_D3DCommon.h"
#include "GameProgram/Effect/XC_EffectManager.h"
#include "GameProgram/LightMan/XC_LightMan.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/Resource/XC_AnimationObject.h"
#include "GameProgram/Resource/XC_2DTextureManager.h"
#include "GameProgram/Resource/XC_AnimationManager.h"
#include "GameProgram/Resource/XC_AnimationPic.h"
#include "GameProgram/Resource/XC_TextureManager.h"
#include "GameProgram/Resource/XC_XFileManager.h"
#include "GameProgram/Resource/XI_MusicManager.h"

namespace {

// Frames shorter than this have time left to load one waiting animation picture.
constexpr float XD_PictureLoadFrame = 0.025f;

// The animation cache the free physical memory allows.
DWORD AnimationCacheForMemory(SIZE_T dwAvailPhys) {
  // The thresholds are 256 MiB and 128 MiB of free physical memory: 300 MiB free allows 1000, 200
  // MiB allows 100, and 100 MiB allows none.
  if (dwAvailPhys > 0x10000000) return 1000;
  if (dwAvailPhys > 0x8000000) return 100;
  return 0;
}

const char* ActivateText(WORD wState) {
  switch (wState) {
    case WA_INACTIVE:
      return "WM_ACTIVATE , WA_INACTIVE \r\n";
    case WA_ACTIVE:
      return "WM_ACTIVATE , WA_ACTIVE \r\n";
    case WA_CLICKACTIVE:
      return "WM_ACTIVATE , WA_CLICKACTIVE \r\n";
    default:
      // Any other state is shown in hexadecimal.
      return Com_FormatString("WM_ACTIVATE , %x \r\n", wState);
  }
}

// A procedure change or a record load that failed is reported and ends the game.
HRESULT CloseOnFailure(HWND hWnd, HRESULT hr, const char* szReport) {
  // Any result other than S_OK closes the window, including success codes such as S_FALSE.
  if (hr == S_OK) return S_OK;
  XC_REPORT(szReport);
  // SendMessageA delivers WM_CLOSE before returning.
  SendMessageA(hWnd, WM_CLOSE, 0, 0);
  return hr;
}

}  // namespace

HRESULT XC_Game::ChangeProcedure(LONG nID) {
  // Posted rather than done at once, so the switch happens when the message loop reaches
  // XM_CHANGE_PROCEDURE and a procedure can ask for its own replacement while it runs. The result
  // is S_OK even if the switch later fails.
  PostMessageA(m_hWnd, XM_CHANGE_PROCEDURE, static_cast<WPARAM>(nID), 0);
  return S_OK;
}

HRESULT XC_Game::LoadRecord(const char* szRecordName) {
  // The name is copied, so the caller's buffer may go away before the posted load runs. A null
  // name becomes an empty one.
  m_strRecordName = szRecordName ? szRecordName : "";
  PostMessageA(m_hWnd, XM_LOAD_RECORD, 0, 0);
  return 1;
}

// Module input is off exactly while a dialogue controller exists and is running.
BOOL XC_Game::IsModuleInputEnabled() const { return !g_pDialogueController || !g_pDialogueController->IsRunning(); }

// Queued scripts run first, then input, then the updates that use the clamped and scaled step.
// Held battle notices are delivered after the dialogue update, so a dialogue that ends this frame
// lets them through before the modules update.
HRESULT XC_Game::FrameMove() {
  if (g_pGameController) XC_FAILED_REPORT(g_pGameController->ExecuteScriptStack());
  m_InputOfKeyboardObj.Update();
  HandleKeys();
  const float fElapsedTime = m_fElapsedTime;
  // Playtime counts real time, neither clamped nor scaled.
  if (g_pDataMain) g_pDataMain->AddPlaytime(fElapsedTime);
  // Example: scale 2 with 30 ms elapsed gives 60 ms, if 30 ms is under XD_MaxFrameStep. A longer
  // stall counts as only XD_MaxFrameStep before scaling.
  const float fFrameTime = (fElapsedTime < XD_MaxFrameStep ? fElapsedTime : XD_MaxFrameStep) * m_fTimeScale;
  g_pVar->g_fElapsedTime = fFrameTime;
  m_MouseStateObj.Update(fFrameTime);
  if (g_pDialogueController) g_pDialogueController->Update(fFrameTime);
  DeliverHeldNotices();
  if (IsModuleInputEnabled()) m_ModuleManager.Update(fFrameTime);
  g_pTimerManager->Update(fFrameTime);
  // At most one waiting picture loads per frame, and only on frames shorter than 25 ms.
  if (fElapsedTime < XD_PictureLoadFrame) XC_AnimationPic::LoadAnimationPic(1);
  if (XC_ASSERT(g_pWorldCameraMan) && XC_ASSERT(g_pWorldLightMan)) {
    g_pWorldCameraMan->Update(fFrameTime);
    if (g_pScreenCameraMan) g_pScreenCameraMan->Update(fFrameTime);
    UpdateFog();
  }
  // Mouse events are cleared after every consumer has seen them this frame.
  m_MouseStateObj.ClearEvents();
  UpdateAnimationCache();
  return S_OK;
}

void XC_Game::UpdateFog() {
  const float fZoom = g_pWorldCameraMan->GetCurrentCameraData()->fDistance;
  // The fog offset is set only when the camera distance changed, compared exactly.
  if (fZoom == m_fLastFogZoom) return;
  m_fLastFogZoom = fZoom;
  g_pWorldLightMan->SetFogOffset(fZoom);
}

void XC_Game::UpdateAnimationCache() {
  if (!g_pAnimationManager) return;
  MEMORYSTATUS MemoryStatus = {};
  GlobalMemoryStatus(&MemoryStatus);
  // Checked every frame, so the cache limit follows free memory up and down.
  g_pAnimationManager->SetCache(AnimationCacheForMemory(MemoryStatus.dwAvailPhys));
}

HRESULT XC_Game::Render() {
  XC_ASSERT(m_bActive);
  if (FAILED(m_pD3DDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_STENCIL, m_dwClearColor, 1.0f, 0)))
    XC_REPORT("m_pD3DDevice->Clear() error");
  UpdateCursor();
  // A scene that cannot begin skips the frame, yet S_OK is returned.
  if (FAILED(m_pD3DDevice->BeginScene())) return S_OK;
  XC_RenderNode::UpdateDirtyNodes();
  // The painters' draw index and statistics count this frame's objects only.
  XC_Painter::BeginFrame();
  // Modules draw before the painter, and the overlay comes last, on top.
  m_ModuleManager.Render();
  m_Painter.Render();
  if (m_bShowInformation) ShowInformation();
  m_pD3DDevice->EndScene();
  return S_OK;
}

void XC_Game::UpdateCursor() {
  const float fX = m_MouseStateObj.GetX();
  const float fY = m_MouseStateObj.GetY();
  // The cursor is moved only when the mouse position changed.
  if (fX == m_fLastCursorX && fY == m_fLastCursorY) return;
  m_fLastCursorX = fX;
  m_fLastCursorY = fY;
  m_MouseObj.SetPosition(fX, fY);
}

void XC_Game::DeliverHeldNotices() {
  size_t nDelivered = 0;
  // The condition is checked before each notice, so a notice that starts a dialogue stops
  // delivery. The rest stay held in order, and only the delivered front part is erased.
  for (; nDelivered < m_vecHeldNotice.size() && IsModuleInputEnabled(); ++nDelivered) {
    const XS_HeldNotice Notice = m_vecHeldNotice[nDelivered];
    m_ModuleManager.MsgProc(m_hWnd, Notice.uMsg, Notice.wParam, Notice.lParam);
  }
  m_vecHeldNotice.erase(m_vecHeldNotice.begin(), m_vecHeldNotice.begin() + static_cast<std::ptrdiff_t>(nDelivered));
}

LRESULT XC_Game::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // Messages are logged only while overlay page 3 is shown.
  if (m_bShowInformation && m_dwInformationPage == 3) m_WindowMessagesToString.AddMessage(uMsg, wParam, lParam);
  if (m_bActive) m_MouseStateObj.MsgProc(uMsg, wParam, lParam);
  // A unit's death or a change of HP during a dialogue still reaches the battle, after the scene.
  if (!IsModuleInputEnabled() && XC_BattleProcedure::IsBattleNotice(uMsg)) {
    m_vecHeldNotice.push_back({uMsg, wParam, lParam});
    return 0;
  }
  // While input is enabled, modules see the message first and claim it by returning 0; unclaimed
  // messages fall through to the cases below.
  if (IsModuleInputEnabled() && m_ModuleManager.MsgProc(hWnd, uMsg, wParam, lParam) == 0) return 0;
  switch (uMsg) {
    case XM_CHANGE_PROCEDURE:
      OnChangeProcedure(hWnd, static_cast<LONG>(wParam));
      return 0;
    case XM_LOAD_RECORD:
      OnLoadRecord(hWnd);
      return 0;
    case XM_CLEAR_INPUT:
      m_MouseStateObj.ClearEvents();
      m_InputOfKeyboardObj.ClearState();
      return 0;
    case XM_VIDEO_NOTIFY:
      m_ShowVideoObj.OnGraphNotify();
      if (!m_ShowVideoObj.IsPlay()) StopVideo();
      return 0;
    case XM_MUSIC_NOTIFY:
      m_BackgroundMusicObj.OnGraphNotify();
      return 0;
    case WM_COMMAND:
      // Command 40006 closes the window. It, 40002 and 40003 are swallowed here, and any other
      // command goes on to the base handler.
      if (LOWORD(wParam) == 40006) SendMessageA(hWnd, WM_CLOSE, 0, 0);
      if (LOWORD(wParam) == 40002 || LOWORD(wParam) == 40003 || LOWORD(wParam) == 40006) return 0;
      break;
    case WM_ACTIVATE:
      OnActivate(wParam);
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
      // Any key skips a video.
      if (m_bPlayingVideo) StopVideo();
      break;
    default:
      break;
  }
  return XC_MyD3DApplication::MsgProc(hWnd, uMsg, wParam, lParam);
}

void XC_Game::OnActivate(WPARAM wParam) {
  OutputDebugStringA(ActivateText(LOWORD(wParam)));
  SetActive(LOWORD(wParam) != WA_INACTIVE);
}

HRESULT XC_Game::OnChangeProcedure(HWND hWnd, LONG nID) {
  // The loading picture is presented before the switch, so it stays on screen while the switch
  // runs. The id is recorded, and handed to the data manager, before the switch.
  RenderNowLonging();
  m_nCurProcedureID = nID;
  if (g_pDataManager) g_pDataManager->SetCurProcedureID(nID);
  OutputDebugStringA(Com_FormatString("ChangeProcedure %d\r\n", nID));
  return CloseOnFailure(hWnd, _ChangeProcedure(nID), "ChangeProcedure ERROR");
}

HRESULT XC_Game::OnLoadRecord(HWND hWnd) {
  RenderNowLonging();
  // The current procedure is torn down before the record loads.
  _ChangeProcedure(GP_None);
  const HRESULT hrLoad = g_pDataManager ? g_pDataManager->LoadRecord(m_strRecordName.c_str()) : E_FAIL;
  if (hrLoad != S_OK) return CloseOnFailure(hWnd, hrLoad, "Game LoadRecord ERROR");
  // The switch reports its own failure.  A record it leaves with no procedure (one that cannot be
  // entered, or one naming none: 0 or 999) would leave a window that answers nothing, so the load
  // has failed and closes the game.
  _ChangeProcedure(g_pDataManager->GetCurProcedureID());
  return CloseOnFailure(hWnd, m_pProcedureObj ? S_OK : E_FAIL, "Game LoadRecord ERROR");
}

HRESULT XC_Game::SetDialogBoxMode(BOOL bEnable) {
  const HRESULT hr = m_pD3DDevice ? m_pD3DDevice->SetDialogBoxMode(bEnable) : E_FAIL;
  if (FAILED(hr)) XC_REPORT("D3D設定對話盒模式設錯誤");
  return hr;
}

HRESULT XC_Game::PlayVideo(const char* szVideoName) {
  // With video disabled, a play request succeeds without playing anything.
  if (!m_bVideoEnable) return S_OK;
  // A second video is refused while one plays.
  if (m_bPlayingVideo) return E_FAIL;
  if (!XC_ASSERT(szVideoName)) return E_FAIL;
  if (FAILED(XC_FAILED_REPORT(m_ShowVideoObj.LoadVideo( szVideoName )))) return E_FAIL;
  // Dialog-box mode is on and the game inactive for as long as the video plays; StopVideo undoes
  // both.
  SetDialogBoxMode(TRUE);
  SetActive(FALSE);
  m_ShowVideoObj.Play();
  m_bPlayingVideo = TRUE;
  return S_OK;
}

HRESULT XC_Game::StopVideo() {
  // Returns E_FAIL when no video is playing; MsgProc ignores the result.
  if (!m_bPlayingVideo) return E_FAIL;
  SetDialogBoxMode(FALSE);
  XC_FAILED_REPORT(m_ShowVideoObj.ClearVideo());
  SetActive(TRUE);
  m_bPlayingVideo = FALSE;
  return S_OK;
}

// Draws and presents one frame at once, outside Render, with the loading picture shown on a random
// page. The picture is hidden again afterwards, so only this presented frame shows it.
HRESULT XC_Game::RenderNowLonging() {
  if (!m_pRA_NowLonging || !m_pD3DDevice) return E_FAIL;
  // The cursor stays hidden until whatever comes next shows it.
  m_MouseObj.SetShow(FALSE);
  m_pRA_NowLonging->SetShow(TRUE);
  XC_AnimationObject* pAniObj = nullptr;
  const HRESULT hrObject = m_pRA_NowLonging->GetAnimationObject(&pAniObj);
  if (FAILED(hrObject))
    XC_REPORT(Com_FormatString("( %s ) failed , hr = %x ", "m_pRA_NowLonging->GetAnimationObject( pAniObj )",
                               static_cast<unsigned>(hrObject)));
  if (pAniObj) {
    const DWORD dwPageCount = pAniObj->GetPageCount();
    // A picture of 4 pages picks a page from 0 to 3; a picture with no pages keeps its current
    // page.
    if (dwPageCount > 0) m_pRA_NowLonging->SetCurrentPage(static_cast<DWORD>(rand()) % dwPageCount);
    pAniObj->Release();
  }
  if (SUCCEEDED(m_pD3DDevice->BeginScene())) {
    m_Painter.Render();
    m_pD3DDevice->EndScene();
  }
  m_pRA_NowLonging->SetShow(FALSE);
  XC_FAILED_REPORT(g_pVar->g_pD3DDevice->Present( 0, 0, 0, 0 ));
  return S_OK;
}

HRESULT XC_Game::SaveBackBuffer() {
  // A game folder near the path limit leaves no room for a picture's name: refused, reported.
  const char* szFormatted = Com_FormatString("%sScreenShot", m_szGamePath);
  // A null result from Com_FormatString is the too-long case.
  if (!szFormatted) {
    XC_REPORT("The ScreenShot folder's path is too long");
    return E_FAIL;
  }
  // Kept in its own string, because Com_FormatString is called again to build the file paths.
  const std::string strFolder = szFormatted;
  const char* szFolder = strFolder.c_str();
  Com_CreatePath(szFolder);
  SYSTEMTIME Now = {};
  GetLocalTime(&Now);
  char szStamp[80] = {};
  // Year, month, day, hour, minute and second, each zero-padded to two digits, with the year taken
  // modulo 100.
  snprintf(szStamp, sizeof(szStamp), "%02d_%02d_%02d_%02d_%02d_%02d", Now.wYear % 100, Now.wMonth, Now.wDay, Now.wHour,
           Now.wMinute, Now.wSecond);
  // A second picture within the same second gets a number rather than replacing the first.
  const char* szPath = Com_FormatString("%s\\%s.bmp", szFolder, szStamp);
  // Tries _2, _3 and so on until a name is free. A name too long to build gives null and ends the
  // loop.
  for (int nCopy = 2; szPath && GetFileAttributesA(szPath) != INVALID_FILE_ATTRIBUTES; ++nCopy)
    szPath = Com_FormatString("%s\\%s_%d.bmp", szFolder, szStamp, nCopy);
  if (!szPath) {
    XC_REPORT("The screenshot's path is too long");
    return E_FAIL;
  }
  return XF_SaveBackBufferToFile(m_pD3DDevice, szPath, D3DFMT_R8G8B8, -1, -1);
}

// Flushes each manager's pending deletions, then frees empty 2D texture buffers, then asks the
// device to evict managed resources. TearDownProcedure runs this after the old procedure is
// deleted.
HRESULT XC_Game::ReleaseResourceCache() {
  XC_ResourceManager* const Managers[] = {g_pXFileManager, g_pAnimationManager, g_pEffectManager,
                                          g_pTextureManager, g_p2DTextureManager, g_pMusicManager};
  for (XC_ResourceManager* pManager : Managers) {
    if (pManager) pManager->FlushDeleteList();
  }
  if (g_p2DTextureManager) g_p2DTextureManager->ReleaseEmptyBuffers(0);
  if (m_pD3DDevice) XC_FAILED_REPORT(m_pD3DDevice->EvictManagedResources());
  return S_OK;
}
