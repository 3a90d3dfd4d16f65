/*
 * Implements the button as two layers loaded from one animation and held by a render-object
 * manager: the picture, and a highlight child drawn alpha-blended in front of it. UpdateMouse
 * drives it each frame. UpdateState turns the press and point flags into a state; ApplyState picks
 * the highlight page, its target colour and the picture's target offset; Ease moves the colour and
 * offset toward those targets. The cursor is hit-tested only when the mouse moved or a reset asked
 * for it, and a left press then release while pointed returns a click. Every show, hide, enable
 * and disable goes through ResetState.
 */
#include "Code/Ui/XC_Button.h"

#include <cmath>

#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "GameProgram/Painter/XC_EnvironmentOfRender.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"

namespace {

// ARGB with alpha 0: under alpha blending the highlight is invisible; shown is the same white at
// full alpha.
constexpr DWORD XD_EffectHidden = 0x00FFFFFF;
constexpr DWORD XD_EffectShown = 0xFFFFFFFF;

// Each 8-bit channel the fraction w of the way from the current colour to the target.
DWORD BlendColor(DWORD dwCurrent, DWORD dwTarget, float w) {
  DWORD dwResult = 0;
  // All four channels, alpha included; for example alpha 0x00 toward 0xFF with w 0.5 gives 127,
  // because the float is truncated.
  for (int nShift = 0; nShift < 32; nShift += 8) {
    const float fCurrent = static_cast<float>((dwCurrent >> nShift) & 0xFF);
    const float fTarget = static_cast<float>((dwTarget >> nShift) & 0xFF);
    dwResult |= (static_cast<DWORD>(fCurrent * (1.0f - w) + fTarget * w) & 0xFF) << nShift;
  }
  return dwResult;
}

}  // namespace

XC_Button::XC_Button()
    : m_pRA_Button(nullptr),
      m_pRA_Effect(nullptr),
      m_bShow(TRUE),
      m_bEnable(TRUE),
      m_bClickable(TRUE),
      m_bPress(FALSE),
      m_bPoint(FALSE),
      m_nState(0),
      m_dwEffectColor(0xFFFFFFFF),
      m_fPressOffsetX(1.4f),
      m_fPressOffsetY(-1.4f),
      m_fPointOffsetX(-1.4f),
      m_fPointOffsetY(1.4f),
      m_fOffsetX(0.0f),
      m_fOffsetY(0.0f),
      m_fTargetOffsetX(0.0f),
      m_fTargetOffsetY(0.0f),
      m_bRetest(FALSE),
      m_dwColor(0xFFFFFFFF) {}

XC_Button::~XC_Button() { m_RenderObjManager.ClearAll(); }

HRESULT XC_Button::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, const char* szButtonAni) {
  // Clearing first lets a second call replace the old layers instead of adding to them.
  Finish();
  m_RenderObjManager.SetEnvironmentOfRender(pEnvironmentOfRender);
  AddChild(&m_RenderObjManager);
  m_pRA_Button = new XC_RenderAnimation;
  m_pRA_Effect = new XC_RenderAnimation;
  XC_FAILED_REPORT(m_pRA_Button->LoadAnimation( szButtonAni ));
  XC_FAILED_REPORT(m_pRA_Effect->LoadAnimation( szButtonAni ));
  m_RenderObjManager.AddRenderingObject(m_pRA_Button);
  m_RenderObjManager.AddRenderingObject(m_pRA_Effect);
  m_RenderObjManager.SetCoordinateSystem(CS_Screen);
  // The pages show the states: neither layer turns them by itself.
  m_pRA_Button->StopPlay();
  m_pRA_Effect->StopPlay();
  m_pRA_Effect->SetPosition(0.0f, 0.0f, -5.0f);
  // As the picture's child, the highlight follows the picture's press and point offset.
  m_pRA_Button->AddChild(m_pRA_Effect);
  BlendByAlpha(m_pRA_Effect);
  m_pRA_Button->SetPixelHitTest(TRUE);
  m_pRA_Button->SetColor(m_dwColor);
  m_pRA_Effect->SetColor(XD_EffectHidden);
  m_RenderObjManager.SetShow(m_bShow);
  // A rebuilt button starts from the normal look, whatever the old pictures showed.
  ResetState();
  return S_OK;
}

HRESULT XC_Button::Finish() {
  // The layers are left to the manager's ClearAll; the pointers are nulled so no method touches
  // them afterwards.
  m_RenderObjManager.ClearAll();
  m_pRA_Button = nullptr;
  m_pRA_Effect = nullptr;
  return S_OK;
}

void XC_Button::BlendByAlpha(XC_RenderingObject* pObject) {
  XC_SetDirectState* pState = pObject->GetSetDirectStateObj();
  pState->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  pState->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  pState->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
}

void XC_Button::Visible() {
  m_RenderObjManager.SetShow(TRUE);
  m_bShow = TRUE;
  ResetState();
}

void XC_Button::Hidden() {
  m_RenderObjManager.SetShow(FALSE);
  m_bShow = FALSE;
  ResetState();
}

void XC_Button::Enable() {
  m_bEnable = TRUE;
  ResetState();
}

void XC_Button::Disable() {
  m_bEnable = FALSE;
  ResetState();
}

void XC_Button::SetClickable(BOOL bClickable) {
  m_bClickable = bClickable;
  // m_bRetest is not set here, so the pointed look returns only when the mouse next moves.
  m_bPress = FALSE;
  m_bPoint = FALSE;
}

void XC_Button::ResetState() {
  m_bPress = FALSE;
  m_bPoint = FALSE;
  m_fTargetOffsetX = m_fTargetOffsetY = 0.0f;
  m_fOffsetX = m_fOffsetY = 0.0f;
  if (m_pRA_Effect) m_pRA_Effect->SetColor(XD_EffectHidden);
  if (m_pRA_Button) m_pRA_Button->SetPosition(0.0f, 0.0f, 0.0f);
  // Forces a hit test on the next UpdateMouse even if the mouse is still, for example for a button
  // just shown under the cursor.
  m_bRetest = TRUE;
}

void XC_Button::SetColor(DWORD dwColor) {
  m_dwColor = dwColor;
  if (m_pRA_Button) m_pRA_Button->SetColor(dwColor);
}

void XC_Button::SetPressOffset(float fX, float fY) {
  m_fPressOffsetX = fX;
  m_fPressOffsetY = fY;
}

void XC_Button::SetPointOffset(float fX, float fY) {
  m_fPointOffsetX = fX;
  m_fPointOffsetY = fY;
}

int XC_Button::DeriveState() const {
  // Hidden beats disabled beats pressed beats pointed. UpdateMouse stops early for hidden or
  // disabled buttons, so states 1 and 2 come only from a direct UpdateState, and both get page 0
  // with the highlight hidden.
  if (!m_bShow) return 1;
  if (!m_bEnable) return 2;
  if (m_bPress) return 3;
  if (m_bPoint) return 4;
  return 0;
}

void XC_Button::ApplyState(int nState) {
  m_nState = nState;
  DWORD dwPage = 0;
  m_dwEffectColor = XD_EffectHidden;
  m_fTargetOffsetX = m_fTargetOffsetY = 0.0f;
  if (nState == 3) {
    dwPage = 2;
    m_dwEffectColor = XD_EffectShown;
    // A press jumps to its offset at once, while pointing only sets a target that Ease approaches.
    m_fTargetOffsetX = m_fOffsetX = m_fPressOffsetX;
    m_fTargetOffsetY = m_fOffsetY = m_fPressOffsetY;
  } else if (nState == 4) {
    dwPage = 1;
    m_dwEffectColor = XD_EffectShown;
    m_fTargetOffsetX = m_fPointOffsetX;
    m_fTargetOffsetY = m_fPointOffsetY;
  }
  // The state and targets are recorded even before the layers exist.
  if (!m_pRA_Effect) return;
  m_pRA_Effect->SetCurrentPage(dwPage);
  m_pRA_Effect->SetColor(m_dwEffectColor);
}

void XC_Button::Ease(float fElapsedTime) {
  // The remaining distance shrinks to 0.7 of itself every 1/30 s, whatever the frame rate: one 30
  // fps frame gives w 0.3, and two 60 fps frames of about 0.163 each leave the same 0.7.
  const float w = 1.0f - std::pow(0.7f, 30.0f * fElapsedTime);
  m_fOffsetX = m_fOffsetX * (1.0f - w) + m_fTargetOffsetX * w;
  m_fOffsetY = m_fOffsetY * (1.0f - w) + m_fTargetOffsetY * w;
  if (m_pRA_Effect) m_pRA_Effect->SetColor(BlendColor(m_pRA_Effect->GetColor(), m_dwEffectColor, w));
  // Whole screen units: the default offsets of 1.4 show as one unit.
  if (m_pRA_Button) m_pRA_Button->SetPosition(std::trunc(m_fOffsetX), std::trunc(m_fOffsetY), 0.0f);
}

void XC_Button::UpdateState(float fElapsedTime) {
  const int nState = DeriveState();
  // Applied only on a change, so a held press does not keep snapping the offset back each frame.
  if (nState != m_nState) ApplyState(nState);
  Ease(fElapsedTime);
}

BOOL XC_Button::HitTestCursor() {
  XC_EnvironmentOfRender* pEnvironment = m_RenderObjManager.GetEnvironmentOfRender();
  XC_CameraMan* pCameraMan = pEnvironment ? pEnvironment->GetScreenCameraMan() : nullptr;
  // With no screen camera, mouse or picture layer, the cursor counts as not over the button.
  if (!XC_ASSERT(pCameraMan) || !XC_ASSERT(g_pMouseStateObj) || !m_pRA_Button) return FALSE;
  D3DXVECTOR3 vOrigin, vDirection;
  pCameraMan->GetPickRay(g_pMouseStateObj->GetX(), g_pMouseStateObj->GetY(), &vOrigin, &vDirection);
  float fDistance = 0.0f;
  return m_pRA_Button->Pick(&vOrigin, &vDirection, &fDistance);
}

int XC_Button::UpdateMouse(float fElapsedTime) {
  // Hidden or disabled buttons neither ease nor poll, and keep the flags ResetState left.
  if (!m_bShow || !m_bEnable) return XD_ButtonNone;
  UpdateState(fElapsedTime);
  if (!XC_ASSERT(g_pMouseStateObj)) return XD_ButtonNone;
  // A button that moves under a still cursor is not tested again until the mouse moves.
  if (m_bRetest || g_pMouseStateObj->IsMoved()) {
    m_bRetest = FALSE;
    m_bPoint = HitTestCursor();
    // Leaving the button drops a held press, so a release outside is no click, and coming back
    // does not restore the press.
    if (!m_bPoint) m_bPress = FALSE;
  }
  if (m_bClickable) {
    // A press counts only if it starts over the button; pressing elsewhere and dragging onto it
    // does not.
    if (g_pMouseStateObj->IsLButtonPressed() && m_bPoint) m_bPress = TRUE;
    if (g_pMouseStateObj->IsLButtonReleased()) {
      const BOOL bClicked = m_bPoint && m_bPress;
      m_bPress = FALSE;
      if (bClicked) {
        // After a click the button shows its normal look and hit-tests again on the next call.
        ResetState();
        return XD_ButtonClicked;
      }
    }
  }
  return m_bPoint ? XD_ButtonPointed : XD_ButtonNone;
}
