// The game object's developer keys and information overlay.
#include <cmath>
#include <cstdio>
#include <iterator>

#include "Code/XC_Game.h"
#include "Code/XC_GameController.h"
#include "Code/XC_GameParameter.h"
#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_String.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/D3DCommon/XC_SystemFont.h"
#include "GameProgram/DirectState/XC_DirectState.h"
#include "GameProgram/Resource/XC_2DTextureManager.h"
#include "GameProgram/Resource/XC_AnimationManager.h"
#include "GameProgram/Resource/XC_TextureManager.h"
#include "GameProgram/Resource/XC_XFileManager.h"
#include "GameProgram/Resource/XI_MusicManager.h"
#include "GameProgram/Script/XC_ScriptSet.h"
#include "Platform/DirectInput/DirectInput.h"

// Off at start. HandleKeys turns it on once D, G and Enter are held together, and nothing here
// turns it off.
BOOL g_bDebugMode = FALSE;

namespace {

// 180 divided by pi, for showing the camera angles in degrees.
constexpr float XD_RadianToDegree = 57.29578f;
// Pixel step between overlay lines, which DrawInformationLines stacks upward from the bottom of
// the back buffer.
constexpr float XD_InformationLineHeight = 18.0f;
// The whole range the painters draw when no developer narrows it.
constexpr int32_t XD_FullRenderCount = 1000;
// D3DFILL_POINT + this index: point, wireframe, solid.
DWORD s_dwFillModeIndex = 2;
// Scripts loaded while it is on leave a trace in the Debug folder.
BOOL s_bScriptTrace = FALSE;

// The hexadecimal digit a key types, or -1.
int HexDigitOfKey(const XC_InputOfKeyboard& Keyboard) {
  // Indexes match digit values, so key A at index 10 gives 10. When several keys are pressed in
  // one frame, the first in table order wins.
  static constexpr DWORD dwDigitKeys[] = {DIK_0, DIK_1, DIK_2, DIK_3, DIK_4, DIK_5, DIK_6, DIK_7,
                                          DIK_8, DIK_9, DIK_A, DIK_B, DIK_C, DIK_D, DIK_E, DIK_F};
  for (int i = 0; i < 16; ++i)
    if (Keyboard.IsKeyPressed(dwDigitKeys[i])) return i;
  return -1;
}

// +1, -1 or 0 for a pair of keys held down.
float KeyAxis(const XC_InputOfKeyboard& Keyboard, DWORD dwPlus, DWORD dwMinus) {
  // Both keys held give 0, so opposing keys cancel.
  return (Keyboard.IsKeyDown(dwPlus) ? 1.0f : 0.0f) - (Keyboard.IsKeyDown(dwMinus) ? 1.0f : 0.0f);
}

// Formats a byte count with comma grouping into a slot from Com_GetTempString. Counts above
// 4294967295 are clamped to that value, because the formatter takes a DWORD.
const char* ByteCount(SIZE_T dwBytes) {
  XC_String str;
  Com_NumberToCommaString(str, static_cast<DWORD>(dwBytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : dwBytes));
  char* szSlot = Com_GetTempString();
  snprintf(szSlot, 260, "%s", str.c_str());
  return szSlot;
}

// A missing manager shows 0.
DWORD ResourceCount(XC_ResourceManager* pManager) { return pManager ? pManager->GetResourceCount() : 0; }

}  // namespace

// Developer handling needs debug mode on and a Ctrl key held: the key handlers run only when some
// key changed, while the free camera moves every frame. F1 screenshots and the debug unlock work
// with or without Ctrl.
void XC_Game::HandleKeys() {
  const XC_InputOfKeyboard& Keyboard = m_InputOfKeyboardObj;
  const BOOL bCtrl = Keyboard.IsKeyDown(DIK_LCONTROL) || Keyboard.IsKeyDown(DIK_RCONTROL);
  if (g_bDebugMode && bCtrl) {
    if (Keyboard.IsAnyKeyChanged()) HandleDeveloperKeys();
    MoveFreeCamera(m_fElapsedTime);
    // The camera keeps its real speed while the game runs slowed.
    const float fScaled = m_fElapsedTime * m_fTimeScale;
    // Example: at scale 0.5 with 20 ms elapsed, fScaled is 10 ms, so 10 ms more is added here. At
    // scale 1 or above, nothing is added.
    if (fScaled < m_fElapsedTime && g_pWorldCameraMan) g_pWorldCameraMan->Update(m_fElapsedTime - fScaled);
  }
  if (!Keyboard.IsAnyKeyChanged()) return;
  if (Keyboard.IsKeyPressed(DIK_F1) && FAILED(SaveBackBuffer())) XC_REPORT("SaveBackBuffer()");
  // All three keys must be down on a frame where some key changed, and this is checked only while
  // debug mode is off.
  if (!g_bDebugMode && Keyboard.IsKeyDown(DIK_D) && Keyboard.IsKeyDown(DIK_G) && Keyboard.IsKeyDown(DIK_RETURN))
    g_bDebugMode = TRUE;
}

void XC_Game::HandleDeveloperKeys() {
  const XC_InputOfKeyboard& Keyboard = m_InputOfKeyboardObj;
  if (Keyboard.IsKeyPressed(DIK_F11)) m_bShowInformation = !m_bShowInformation;
  if (Keyboard.IsKeyPressed(DIK_F10)) m_dwInformationPage = (m_dwInformationPage + 1) % 5;
  if (Keyboard.IsKeyPressed(DIK_F9) && g_pGameController)
    XC_FAILED_REPORT(g_pGameController->ExecuteScriptFile( "TestScript.txt" ));
  if (Keyboard.IsKeyPressed(DIK_F8)) {
    XC_FAILED_REPORT(LoadGameParameter());
    XC_FAILED_REPORT(LoadGameFloorColor());
  }
  if (Keyboard.IsKeyPressed(DIK_W)) {
    // The index 0 to 2 plus 1 gives fill modes 1 to 3. The first press from the initial 2 wraps to
    // 0, which is point mode.
    s_dwFillModeIndex = (s_dwFillModeIndex + 1) % 3;
    g_pDirectState->SetDeviceRenderState(D3DRS_FILLMODE, s_dwFillModeIndex + 1);
  }
  // Overlay, render-range and time-scale keys are each gated by their own flag.
  if (m_bShowInformation) HandleOverlayKeys();
  if (m_bRenderRangeKeys) HandleRenderRangeKeys();
  if (m_bTimeScaleKeys) HandleTimeScaleKeys();
  if (Keyboard.IsKeyPressed(DIK_O)) {
    s_bScriptTrace = !s_bScriptTrace;
    // The folder is built from m_szGamePath at the moment of the toggle; turning the trace off
    // passes null.
    XC_ScriptSet::SetTraceDirectory(s_bScriptTrace ? Com_FormatString("%sDebug\\", m_szGamePath) : nullptr);
  }
  if (Keyboard.IsKeyPressed(DIK_L)) g_pErrorReport->ClearShownMessages();
}

// Turns the trace off without a key press and keeps s_bScriptTrace in step, so the next O press
// turns it on again.
void XC_Game::StopScriptTrace() {
  s_bScriptTrace = FALSE;
  XC_ScriptSet::SetTraceDirectory(nullptr);
}

void XC_Game::HandleOverlayKeys() {
  const XC_InputOfKeyboard& Keyboard = m_InputOfKeyboardObj;
  const int nDigit = HexDigitOfKey(Keyboard);
  // Each hex key shifts the colour left by one digit, so eight presses of F,F,0,0,F,F,0,0 build
  // 0xFF00FF00. Older digits fall off the top.
  if (nDigit >= 0) m_dwInformationColor = (m_dwInformationColor << 4) | static_cast<DWORD>(nDigit);
  const DWORD dwCount = g_p2DTextureManager ? g_p2DTextureManager->GetTextureBufferCount() : 0;
  // With no buffers there is nothing to step through, and the index is left as it is.
  if (dwCount == 0) return;
  // The = and - keys step through the buffers and wrap at both ends: with 3 buffers, - from 0
  // gives 2.
  if (Keyboard.IsKeyPressed(DIK_EQUALS)) m_dw2DTextureBufferIndex = (m_dw2DTextureBufferIndex + 1) % dwCount;
  if (Keyboard.IsKeyPressed(DIK_MINUS))
    m_dw2DTextureBufferIndex = m_dw2DTextureBufferIndex == 0 ? dwCount - 1 : m_dw2DTextureBufferIndex - 1;
}

void XC_Game::HandleRenderRangeKeys() {
  const XC_InputOfKeyboard& Keyboard = m_InputOfKeyboardObj;
  // Reads the current draw window, adjusts it by one per key, and writes it back. PageUp and
  // PageDown change the length, and Insert and Delete change the first index. Home empties the
  // window, and End restores the full range from 0.
  int32_t nBegin = XC_Painter::GetDrawWindowFirst();
  int32_t nMax = XC_Painter::GetDrawWindowLength();
  if (Keyboard.IsKeyPressed(DIK_PRIOR)) ++nMax;
  if (Keyboard.IsKeyPressed(DIK_NEXT)) --nMax;
  if (Keyboard.IsKeyPressed(DIK_INSERT)) ++nBegin;
  if (Keyboard.IsKeyPressed(DIK_DELETE)) --nBegin;
  if (Keyboard.IsKeyPressed(DIK_HOME)) nBegin = nMax = 0;
  if (Keyboard.IsKeyPressed(DIK_END)) {
    nBegin = 0;
    nMax = XD_FullRenderCount;
  }
  XC_Painter::SetDrawWindow(nBegin, nMax);
}

void XC_Game::HandleTimeScaleKeys() {
  const XC_InputOfKeyboard& Keyboard = m_InputOfKeyboardObj;
  // Left freezes time, Down and Up step the scale by 0.1, and Right adds a whole 1.0.
  if (Keyboard.IsKeyPressed(DIK_LEFT)) SetTimeScale(0.0f);
  if (Keyboard.IsKeyPressed(DIK_DOWN)) SetTimeScale(m_fTimeScale - 0.1f);
  if (Keyboard.IsKeyPressed(DIK_UP)) SetTimeScale(m_fTimeScale + 0.1f);
  if (Keyboard.IsKeyPressed(DIK_RIGHT)) SetTimeScale(m_fTimeScale + 1.0f);
}

// Speeds come from the battle camera parameters times the real elapsed time, so the free camera's
// pace does not follow the game's time scale. Rotation keys change the target yaw, pitch and roll,
// and numpad plus and minus change the distance.
void XC_Game::MoveFreeCamera(float fElapsedTime) {
  if (!g_pWorldCameraMan) return;
  const XC_InputOfKeyboard& Keyboard = m_InputOfKeyboardObj;
  const float fRotation = g_GameParameter.Battle.fCameraRotationSpeed * fElapsedTime;
  const float fMove = g_GameParameter.Battle.fCameraMoveSpeed * fElapsedTime;
  const float fYaw = KeyAxis(Keyboard, DIK_DECIMAL, DIK_NUMPAD0) * fRotation;
  const float fPitch = KeyAxis(Keyboard, DIK_NUMPAD7, DIK_NUMPAD1) * fRotation;
  const float fRoll = KeyAxis(Keyboard, DIK_MULTIPLY, DIK_DIVIDE) * fRotation;
  const float fZoom = KeyAxis(Keyboard, DIK_ADD, DIK_SUBTRACT) * fMove;
  if (fYaw != 0.0f) g_pWorldCameraMan->AddTargetYaw(fYaw);
  if (fPitch != 0.0f) g_pWorldCameraMan->AddTargetPitch(fPitch);
  if (fRoll != 0.0f) g_pWorldCameraMan->AddTargetRoll(fRoll);
  if (fZoom != 0.0f) g_pWorldCameraMan->AddTargetDistance(fZoom);
  const float fSide = KeyAxis(Keyboard, DIK_NUMPAD6, DIK_NUMPAD4) * fMove;
  const float fForward = KeyAxis(Keyboard, DIK_NUMPAD8, DIK_NUMPAD2) * fMove;
  const float fUp = KeyAxis(Keyboard, DIK_NUMPAD9, DIK_NUMPAD3) * fMove;
  if (fSide == 0.0f && fForward == 0.0f && fUp == 0.0f) return;
  // The ground axes turn with the camera's yaw.
  const float fCameraYaw = g_pWorldCameraMan->GetCurrentCameraData()->fYaw;
  const float fCos = cosf(fCameraYaw);
  const float fSin = sinf(fCameraYaw);
  // Rotates the side and forward input by the camera yaw. At yaw 0, numpad 6 moves along +x and
  // numpad 8 along +z; at yaw pi/2, numpad 8 moves along -x. Up stays on y.
  const D3DXVECTOR3 vDelta(fSide * fCos - fForward * fSin, fUp, fSide * fSin + fForward * fCos);
  g_pWorldCameraMan->MoveTargetLookAt(&vDelta);
}

// Counts only frames in which Render draws the overlay. The rate is averaged over windows just
// over one second: 61 frames in 1.02 s shows about 59.8, and that value holds until the next
// window closes.
HRESULT XC_Game::ShowInformation() {
  ++m_dwFrameCount;
  m_fFrameSeconds += m_fElapsedTime;
  if (m_fFrameSeconds > 1.0f) {
    m_fFramesPerSecond = static_cast<float>(m_dwFrameCount) / m_fFrameSeconds;
    m_dwFrameCount = 0;
    m_fFrameSeconds = 0.0f;
  }
  m_pSystemFont->DrawText(2.0f, 0.0f, m_dwInformationColor, Com_FormatString("%f fps", m_fFramesPerSecond), 0);
  switch (m_dwInformationPage) {
    case 0:
      ShowMemoryPage();
      break;
    case 1:
      ShowRenderPage();
      break;
    case 2:
      Show2DTexturePage();
      break;
    case 3:
      ShowMessagePage();
      break;
    // Page 4, and any value above it, shows music and camera.
    default:
      ShowMusicAndCameraPage();
      break;
  }
  return S_OK;
}

void XC_Game::DrawInformationLines(const char* const* pszLines, DWORD dwCount) {
  // The first entry sits one line height above the bottom edge, and each later entry 18 pixels
  // higher. Null entries leave their row empty.
  float fY = static_cast<float>(m_BackBufferDesc.Height) - XD_InformationLineHeight;
  for (DWORD i = 0; i < dwCount; ++i, fY -= XD_InformationLineHeight)
    if (pszLines[i]) m_pSystemFont->DrawText(2.0f, fY, m_dwInformationColor, pszLines[i], 0);
}

void XC_Game::ShowMemoryPage() {
  MEMORYSTATUS Now = {};
  GlobalMemoryStatus(&Now);
  // The AddRef and Release pair leaves the count unchanged. Release returns the count after the
  // pair, which is the count in use before it.
  ULONG ulDeviceCount = 0;
  if (m_pD3DDevice) {
    m_pD3DDevice->AddRef();
    ulDeviceCount = m_pD3DDevice->Release();
  }
  const char* szLines[] = {
      Com_FormatString("Texture  Memory ,Now %13s ,Original %13s",
                       ByteCount(m_pD3DDevice ? m_pD3DDevice->GetAvailableTextureMem() : 0),
                       ByteCount(m_dwOriginalTextureMemory)),
      Com_FormatString("Physical Memory ,Now %13s ,Original %13s ,Total %13s", ByteCount(Now.dwAvailPhys),
                       ByteCount(m_OriginalMemoryStatus.dwAvailPhys), ByteCount(Now.dwTotalPhys)),
      Com_FormatString("Virtual  Memory ,Now %13s ,Original %13s ,Total %13s", ByteCount(Now.dwAvailVirtual),
                       ByteCount(m_OriginalMemoryStatus.dwAvailVirtual), ByteCount(Now.dwTotalVirtual)),
      Com_FormatString("Music     Count %d", ResourceCount(g_pMusicManager)),
      Com_FormatString("Texture   Count %d", ResourceCount(g_pTextureManager)),
      Com_FormatString("2DTexture Count %d", ResourceCount(g_p2DTextureManager)),
      Com_FormatString("Animation Count %d", ResourceCount(g_pAnimationManager)),
      Com_FormatString("XFile     Count %d", ResourceCount(g_pXFileManager)),
      Com_FormatString("DeviceCount %d", static_cast<int>(ulDeviceCount)),
  };
  // Nine lines, with texture memory at the bottom.
  DrawInformationLines(szLines, static_cast<DWORD>(std::size(szLines)));
}

void XC_Game::ShowRenderPage() {
  const char* szLines[] = {
      Com_FormatString("RenderBeginNum       %d", XC_Painter::GetDrawWindowFirst()),
      Com_FormatString("RenderMaxCount       %d", XC_Painter::GetDrawWindowLength()),
      Com_FormatString("RenderObjCountInside %d", XC_Painter::GetFrameRenderObjCount_Render()),
      Com_FormatString("RenderObjCountTotal  %d", XC_Painter::GetFrameRenderObjCount_Total()),
  };
  DrawInformationLines(szLines, static_cast<DWORD>(std::size(szLines)));
}

void XC_Game::Show2DTexturePage() {
  if (!g_p2DTextureManager) return;
  const DWORD dwCount = g_p2DTextureManager->GetTextureBufferCount();
  // An index at or past the count is reset to 0 before use, and that value is stored.
  if (m_dw2DTextureBufferIndex >= dwCount) m_dw2DTextureBufferIndex = 0;
  XS_2DTextureBuffer* ps2DTextureBuffer = g_p2DTextureManager->GetTextureBuffer(m_dw2DTextureBufferIndex);
  // A buffer without a texture shows neither the picture nor its text.
  if (!ps2DTextureBuffer || !ps2DTextureBuffer->pTexture) return;
  g_p2DTextureManager->RenderTextureBuffer(m_dw2DTextureBufferIndex);
  D3DSURFACE_DESC sDesc = {};
  if (FAILED(XC_FAILED_REPORT(ps2DTextureBuffer->pTexture->GetLevelDesc( 0 , &sDesc )))) return;
  const char* szLines[] = {
      Com_FormatString("Format %d ", static_cast<int>(sDesc.Format)),
      Com_FormatString("Width %d , Height %d ", static_cast<int>(sDesc.Width), static_cast<int>(sDesc.Height)),
      Com_FormatString("CurrentShow 2DTextureBufferIndex %d", static_cast<int>(m_dw2DTextureBufferIndex)),
      Com_FormatString("2DTextureBufferCount %d", static_cast<int>(dwCount)),
      "2DTextureBufferInformation",
  };
  DrawInformationLines(szLines, static_cast<DWORD>(std::size(szLines)));
}

void XC_Game::ShowMessagePage() {
  constexpr DWORD dwLines = 16;
  const char* szLines[dwLines] = {};
  // The oldest line at the bottom, the newest at the top.
  for (DWORD i = 0; i < dwLines; ++i) szLines[i] = m_WindowMessagesToString.GetMessageString(dwLines - 1 - i);
  DrawInformationLines(szLines, dwLines);
}

void XC_Game::ShowMusicAndCameraPage() {
  const char* szName = m_BackgroundMusicObj.GetCurrentAudioName();
  // Three rows at most: the music row always, and the two camera rows only with a world camera.
  // dwCount counts the rows filled.
  const char* szLines[3] = {Com_FormatString("BackgroundMusic %s , Index = %d , IsPlay = %d", szName ? szName : "None",
                                             static_cast<int>(m_BackgroundMusicObj.GetCurrentAudioIndex()),
                                             static_cast<int>(m_BackgroundMusicObj.IsPlay()))};
  DWORD dwCount = 1;
  if (g_pWorldCameraMan) {
    const XS_CameraData* pData = g_pWorldCameraMan->GetCurrentCameraData();
    szLines[dwCount++] = Com_FormatString("LookAt( %.3f , %.3f , %.3f ) , Eye( %.3f , %.3f , %.3f ) ", pData->vLookAt.x,
                                          pData->vLookAt.y, pData->vLookAt.z, pData->vEye.x, pData->vEye.y, pData->vEye.z);
    szLines[dwCount++] = Com_FormatString("Yaw %.3f, Pitch %.3f, Zoom %.3f ", pData->fYaw * XD_RadianToDegree,
                                          pData->fPitch * XD_RadianToDegree, pData->fDistance);
  }
  DrawInformationLines(szLines, dwCount);
}
