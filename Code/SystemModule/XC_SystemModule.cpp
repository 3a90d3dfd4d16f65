/*
 * Runs the options screen as a module pushed over the current screen. Initiate builds the menu
 * art, three slider marks and three buttons under one render object manager anchored at the
 * screen's top-left. Enable pushes the module, and OnPush then syncs everything through SetData.
 * Each frame Update dispatches on m_nState: idle watches the buttons and the marks, a drag state
 * moves one setting by the mouse's horizontal motion, and the title state reads the yes/no dialog.
 * The settings live in g_pSystemData, and SetData has the game apply them before the switches and
 * marks are redrawn from them.
 */
#include "Code/SystemModule/XC_SystemModule.h"

#include "Code/Data/XS_SystemData.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "Code/XC_Game.h"
#include "Code/XC_GameText.h"
#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_Mouse.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"

XC_SystemModule* g_pSystemModule = nullptr;

namespace {

// A slider runs this many pixels from x 345 (value 0) to x 490 (value 1).
constexpr float XD_SliderLength = 145.0f;
constexpr float XD_SliderLeft = 345.0f;
constexpr float XD_MarkZ = -20.0f;
constexpr float XD_MusicY = -237.0f;
constexpr float XD_SoundY = -270.0f;
constexpr float XD_SpeedY = -304.0f;
// The question before going back to the title screen.
constexpr DWORD XD_TextAskTitle = 43;

// TRUE picks sysSwitch.ant and FALSE the _a variant; SetData re-initiates a switch button with
// this whenever its flag may have changed.
const char* SwitchAnimation(BOOL bOn) { return bOn ? "system\\sysSwitch.ant" : "system\\sysSwitch_a.ant"; }

void PlaceMark(XC_RenderAnimation* pMark, float fValue, float fY) {
  // The value is scaled to pixels and truncated before the left edge is added, so 0.5 gives 72.5,
  // then 72, then x 417. Values outside 0..1 would land off the track, which is why SetData
  // applies the game's clamp first.
  if (pMark) pMark->SetPosition(static_cast<float>(static_cast<int>(fValue * XD_SliderLength)) + XD_SliderLeft, fY, XD_MarkZ);
}

void ShowCursorPicture(BOOL bShow) {
  // With no mouse object this does nothing.
  if (g_pMouseObj) g_pMouseObj->SetShow(bShow);
}

}  // namespace

XC_SystemModule::XC_SystemModule()
    : m_nState(ST_Idle), m_pRA_Menu(nullptr), m_pRA_MarkMusic(nullptr), m_pRA_MarkSound(nullptr), m_pRA_MarkSpeed(nullptr) {
  SetSeeThrough(TRUE);
}

XC_SystemModule::~XC_SystemModule() { XC_FAILED_REPORT(Finish( )); }

HRESULT XC_SystemModule::Initiate(XC_ModuleManager* pModuleManager) {
  SetModuleManager(pModuleManager);
  // The manager needs the render environment before any object is added; PickMark later reads it
  // back to find the screen camera.
  m_RenderObjManager.SetEnvironmentOfRender(GetEnvironmentOfRender());
  // The top-left corner of the screen: a local (x, y) is the screen pixel (x, -y).
  m_RenderObjManager.SetPosition(-400.0f, 300.0f, 0.0f);
  m_pRA_Menu = NewAnimation("system\\systemMenu.ant", 193.0f, -202.0f, 0.0f);
  // The marks start at the origin; SetData moves them onto their tracks when the menu is pushed.
  m_pRA_MarkMusic = NewAnimation("system\\sysMark.ant", 0.0f, 0.0f, XD_MarkZ);
  m_pRA_MarkSound = NewAnimation("system\\sysMark.ant", 0.0f, 0.0f, XD_MarkZ);
  m_pRA_MarkSpeed = NewAnimation("system\\sysMark.ant", 0.0f, 0.0f, XD_MarkZ);
  // Both switches start with the on look here; SetData re-initiates them with the look that
  // matches the current flags.
  PlaceButton(&m_ButtonMusic, "system\\sysSwitch.ant", 530.0f, -236.0f);
  PlaceButton(&m_ButtonSound, "system\\sysSwitch.ant", 530.0f, -269.0f);
  PlaceButton(&m_ButtonTitle, "system\\sysTitle.ant", 323.0f, -335.0f);
  m_RenderObjManager.SetCoordinateSystem(CS_Screen);
  m_RenderObjManager.SetShow(TRUE);
  return S_OK;
}

XC_RenderAnimation* XC_SystemModule::NewAnimation(const char* szAnimation, float fX, float fY, float fZ) {
  XC_RenderAnimation* pAnimation = new XC_RenderAnimation;
  XC_FAILED_REPORT(pAnimation->LoadAnimation( szAnimation ));
  m_RenderObjManager.AddRenderingObject(pAnimation);
  pAnimation->SetPosition(fX, fY, fZ);
  return pAnimation;
}

void XC_SystemModule::PlaceButton(XC_Button* pButton, const char* szButtonAni, float fX, float fY) {
  XC_FAILED_REPORT(pButton->Initiate( GetEnvironmentOfRender() , szButtonAni ));
  m_RenderObjManager.AddChild(pButton);
  // Buttons sit at depth -30, apart from the marks at -20 and the menu at 0.
  pButton->SetPosition(fX, fY, -30.0f);
  pButton->Visible();
}

HRESULT XC_SystemModule::Finish() { return S_OK; }

HRESULT XC_SystemModule::Enable() {
  ShowCursorPicture(TRUE);
  // Resetting to idle means a menu closed mid-drag or mid-question reopens clean; the cursor is
  // shown because a drag hides it.
  m_nState = ST_Idle;
  return PushModule();
}

HRESULT XC_SystemModule::OnPush() {
  SetData();
  // The pointed-at looks match the cursor at once.
  m_ButtonMusic.UpdateMouse(0.0f);
  m_ButtonSound.UpdateMouse(0.0f);
  m_ButtonTitle.UpdateMouse(0.0f);
  return S_OK;
}

HRESULT XC_SystemModule::SetData() {
  // Without the settings record this returns E_FAIL and neither the game nor the widgets are
  // touched.
  if (!XC_ASSERT(g_pSystemData)) return E_FAIL;
  // The game clamps the values while it applies them.
  if (XC_ASSERT(g_pGame)) XC_FAILED_REPORT(g_pGame->ApplySystemSetting());
  XC_FAILED_REPORT(m_ButtonMusic.Initiate( GetEnvironmentOfRender() , SwitchAnimation( g_pSystemData->bMusicFlag ) ));
  XC_FAILED_REPORT(m_ButtonSound.Initiate( GetEnvironmentOfRender() , SwitchAnimation( g_pSystemData->bSoundFlag ) ));
  PlaceMark(m_pRA_MarkMusic, g_pSystemData->fMusicVolume, XD_MusicY);
  PlaceMark(m_pRA_MarkSound, g_pSystemData->fSoundVolume, XD_SoundY);
  PlaceMark(m_pRA_MarkSpeed, g_pSystemData->fGameSpeed, XD_SpeedY);
  return S_OK;
}

void XC_SystemModule::Update(float fElapsedTime) {
  switch (m_nState) {
    case ST_Idle:
      UpdateIdle(fElapsedTime);
      return;
    case ST_DragMusic:
    case ST_DragSound:
    case ST_DragSpeed:
      UpdateDrag();
      return;
    case ST_AskTitle:
      UpdateAskTitle();
      return;
    default:
      // An unknown state is reported and treated as idle from the next frame.
      XC_REPORT(nullptr);
      m_nState = ST_Idle;
      return;
  }
}

void XC_SystemModule::UpdateIdle(float fElapsedTime) {
  if (!XC_ASSERT(g_pMouseStateObj)) return;
  // A right click closes the menu before any button is looked at.
  if (g_pMouseStateObj->IsRButtonPressed()) {
    XC_FAILED_REPORT(PopModule());
    return;
  }
  // All three every frame, so that each keeps its pointed-at look; the first click counts.
  const int nMusic = m_ButtonMusic.UpdateMouse(fElapsedTime);
  const int nSound = m_ButtonSound.UpdateMouse(fElapsedTime);
  const int nTitle = m_ButtonTitle.UpdateMouse(fElapsedTime);
  // If both switches report a click in the same frame, the music switch wins.
  if (nMusic == XD_ButtonClicked || nSound == XD_ButtonClicked) {
    if (!XC_ASSERT(g_pSystemData)) return;
    // A reference, so the toggle writes straight into the settings record before SetData applies
    // it.
    BOOL& bFlag = nMusic == XD_ButtonClicked ? g_pSystemData->bMusicFlag : g_pSystemData->bSoundFlag;
    bFlag = !bFlag;
    SetData();
  } else if (nTitle == XD_ButtonClicked) {
    m_nState = ST_AskTitle;
    if (XC_ASSERT(g_pDialogAskYesNo)) g_pDialogAskYesNo->Enable(XF_GameText(XD_TextAskTitle));
  } else if (g_pMouseStateObj->IsLButtonPressed()) {
    // A left press that hit no button may still grab a mark and start a drag.
    PickMark();
  }
}

void XC_SystemModule::PickMark() {
  XC_EnvironmentOfRender* pEnvironment = m_RenderObjManager.GetEnvironmentOfRender();
  XC_CameraMan* pCameraMan = pEnvironment ? pEnvironment->GetScreenCameraMan() : nullptr;
  if (!XC_ASSERT(pCameraMan)) return;
  D3DXVECTOR3 vOrigin, vDirection;
  pCameraMan->GetPickRay(g_pMouseStateObj->GetX(), g_pMouseStateObj->GetY(), &vOrigin, &vDirection);
  const struct {
    XC_RenderAnimation* pMark;
    int nState;
  } Marks[] = {{m_pRA_MarkMusic, ST_DragMusic}, {m_pRA_MarkSound, ST_DragSound}, {m_pRA_MarkSpeed, ST_DragSpeed}};
  // Marks are tested in the order music, sound, speed, and the first hit decides the drag state.
  for (const auto& Mark : Marks) {
    float fDistance = 0.0f;
    if (Mark.pMark && Mark.pMark->Pick(&vOrigin, &vDirection, &fDistance)) {
      m_nState = Mark.nState;
      return;
    }
  }
}

void XC_SystemModule::UpdateDrag() {
  if (!XC_ASSERT(g_pMouseStateObj) || !XC_ASSERT(g_pSystemData)) return;
  if (!g_pMouseStateObj->IsLButtonReleased()) {
    // Relative movement only: the cursor is hidden and the value follows the hand.
    ShowCursorPicture(FALSE);
    if (g_pMouseStateObj->IsMoved()) {
      *DraggedValue() += g_pMouseStateObj->GetDeltaX() / XD_SliderLength;
      SetData();
    }
    return;
  }
  // The cursor reappears on the mark, wherever the hand travelled.
  const D3DXVECTOR3 vMark = DraggedMark()->GetLocalPosition();
  m_nState = ST_Idle;
  ShowCursorPicture(TRUE);
  g_pMouseStateObj->SetPosition(vMark.x, -vMark.y);
}

float* XC_SystemModule::DraggedValue() {
  // Every state other than the two volume drags maps to game speed; this is only called from a
  // drag state.
  if (m_nState == ST_DragMusic) return &g_pSystemData->fMusicVolume;
  if (m_nState == ST_DragSound) return &g_pSystemData->fSoundVolume;
  return &g_pSystemData->fGameSpeed;
}

XC_RenderAnimation* XC_SystemModule::DraggedMark() {
  if (m_nState == ST_DragMusic) return m_pRA_MarkMusic;
  if (m_nState == ST_DragSound) return m_pRA_MarkSound;
  return m_pRA_MarkSpeed;
}

void XC_SystemModule::UpdateAskTitle() {
  // The state returns to idle whatever the answer, so a no, or a missing dialog, leaves the menu
  // open and idle.
  m_nState = ST_Idle;
  if (!g_pDialogAskYesNo || !g_pDialogAskYesNo->GetResult()) return;
  // Asked once: the menu closes while the switch to the title screen waits for the next frame.
  if (XC_ASSERT(g_pGame)) XC_FAILED_REPORT(g_pGame->ChangeProcedure( GP_Begin ));
  XC_FAILED_REPORT(PopModule());
}
