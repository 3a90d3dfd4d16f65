/*
 * Runs one line of talk as a sprite work. BeginWork puts the whole line into the render string
 * with no words shown, and places a hidden "next" arrow beside the box. Each UpdateWork reveals
 * one more word per interval, or all of them at once on player input. It shows the arrow once
 * every word is out and ends on input after that. EndWork leaves the line fully drawn.
 */
#include "Code/DialogueScript/XC_DialogueScriptWork_Dialogue.h"

#include <algorithm>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_InputOfKeyboard.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"

namespace {

// Input this soon after the begin is taken for the one that ended the line before.
constexpr float XD_HurryDelay = 0.04f;
// Once the line is complete, input ends the work only after this much of the work's time has
// passed.
constexpr float XD_AdvanceDelay = 0.1f;
// Words drawn at the end at least: the count the box always had.
constexpr DWORD XD_EndWordCount = 255;

BOOL IsAdvanceInput() {
  const XC_InputOfKeyboard* pKeyboard = g_pInputOfKeyboardObj;
  if (pKeyboard && (pKeyboard->IsKeyDown(DIK_RCONTROL) || pKeyboard->IsKeyDown(DIK_LCONTROL) ||
                    pKeyboard->IsKeyPressed(DIK_SPACE)))
    return TRUE;
  const XC_MouseState* pMouse = g_pMouseStateObj;
  return pMouse && (pMouse->IsLButtonPressed() || pMouse->IsRButtonPressed());
}

}  // namespace

XC_DialogueScriptWork_Dialogue::XC_DialogueScriptWork_Dialogue()
    : m_pRenderStringObj(nullptr), m_fRevealInterval(0.1f), m_fRevealTime(0.0f), m_bRevealed(FALSE) {}

XC_DialogueScriptWork_Dialogue::~XC_DialogueScriptWork_Dialogue() = default;

void XC_DialogueScriptWork_Dialogue::BeginWork() {
  if (!XC_ASSERT(m_pRenderStringObj)) return;
  XC_ASSERT(m_stringDialogue.length() > 0);
  XC_FAILED_REPORT(m_pRenderStringObj->ClearString());
  XC_FAILED_REPORT(m_pRenderStringObj->SetStringEx( m_stringDialogue.c_str() , XD_WordColor ));
  // Start with no words shown; UpdateWork raises the count.
  m_pRenderStringObj->SetShowWordCount(0);
  PlaceNextArrow();
}

void XC_DialogueScriptWork_Dialogue::PlaceNextArrow() {
  XC_FAILED_REPORT(m_NextArrow.LoadAnimation( "menu\\TalkNext.ant" ));
  // The arrow copies the string's environment, coordinates, render group and position, so it draws
  // alongside the box.
  m_NextArrow.SetEnvironmentOfRender(m_pRenderStringObj->GetEnvironmentOfRender());
  m_NextArrow.SetCoordinateSystem(m_pRenderStringObj->GetCoordinateSystem());
  m_NextArrow.SetRenderQueueGroup(m_pRenderStringObj->GetRenderQueueGroup());
  m_NextArrow.SetPositionFromVector(*m_pRenderStringObj->GetWorldPositionPtr());
  // At the right end of the box, 23 above the fifth row.
  m_NextArrow.MoveX(m_pRenderStringObj->GetLineMaxLength() + 20.0f);
  m_NextArrow.MoveY(23.0f - 5.0f * m_pRenderStringObj->GetLineInterval());
  m_NextArrow.SetShow(FALSE);
}

void XC_DialogueScriptWork_Dialogue::EndWork() {
  if (!m_pRenderStringObj) return;
  m_pRenderStringObj->SetShowWordCount(std::max(XD_EndWordCount, m_pRenderStringObj->GetWordCount()));
}

DWORD XC_DialogueScriptWork_Dialogue::UpdateWork(float fElapsedTime) {
  if (!m_pRenderStringObj) return 1;
  if (IsAdvanceInput()) {
    // The elapsed time is read before this frame's time is added, so a press in the first frames
    // of the work is ignored.
    if (m_NextArrow.IsShow() && GetElapsedTime() >= XD_AdvanceDelay) return 1;
    if (!m_bRevealed && GetElapsedTime() >= XD_HurryDelay)
      m_pRenderStringObj->SetShowWordCount(m_pRenderStringObj->GetWordCount() + 1);
  }
  SetElapsedTime(GetElapsedTime() + fElapsedTime);
  if (m_bRevealed) return 0;
  m_fRevealTime += fElapsedTime;
  // With the 0.1 s interval, a 5-word line is out after about 0.5 s; any time left over is dropped
  // at each reveal.
  if (m_fRevealTime >= m_fRevealInterval) {
    m_fRevealTime = 0.0f;
    m_pRenderStringObj->SetShowWordCount(m_pRenderStringObj->GetShowWordCount() + 1);
  }
  if (m_pRenderStringObj->GetShowWordCount() >= m_pRenderStringObj->GetWordCount()) {
    m_NextArrow.SetShow(TRUE);
    m_bRevealed = TRUE;
  }
  return 0;
}
