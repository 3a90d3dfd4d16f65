/*
 * Lets the player pick one of the rows of a choice with the mouse. BeginWork sets up a hidden
 * highlight beside the string and forces the cursor on, after saving its show and enable states;
 * EndWork puts them back. Each UpdateWork maps a moved mouse to a row and moves or hides the
 * highlight. On a left click over a selectable row it sends the row number, counted from 1, as the
 * callback message and ends.
 */
#include "Code/DialogueScript/XC_DialogueScriptWork_Option.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Input/XC_Mouse.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"

XC_DialogueScriptWork_Option::XC_DialogueScriptWork_Option()
    : m_pRenderStringObj(nullptr), m_dwItemCount(0), m_nRowOffset(0), m_bSavedShow(TRUE), m_bSavedEnable(TRUE), m_nCurrentRow(-1) {}

XC_DialogueScriptWork_Option::~XC_DialogueScriptWork_Option() = default;

void XC_DialogueScriptWork_Option::BeginWork() {
  if (!XC_ASSERT(m_pRenderStringObj)) return;
  XC_FAILED_REPORT(m_Highlight.LoadAnimation( "menu\\TalkSelect.ant" ));
  m_Highlight.SetEnvironmentOfRender(m_pRenderStringObj->GetEnvironmentOfRender());
  m_Highlight.SetCoordinateSystem(m_pRenderStringObj->GetCoordinateSystem());
  m_Highlight.SetRenderQueueGroup(m_pRenderStringObj->GetRenderQueueGroup());
  m_Highlight.SetPositionFromVector(*m_pRenderStringObj->GetWorldPositionPtr());
  m_Highlight.MoveX(-5.0f);
  m_Highlight.MoveZ(-10.0f);
  m_Highlight.SetShow(FALSE);
  // The choice needs the cursor even inside a dialogue, which hides it.
  if (!g_pMouseObj) return;
  m_bSavedShow = g_pMouseObj->GetShow();
  m_bSavedEnable = g_pMouseObj->GetEnable();
  g_pMouseObj->SetShow(TRUE);
  g_pMouseObj->SetEnable(TRUE);
}

void XC_DialogueScriptWork_Option::EndWork() {
  if (!m_pRenderStringObj || !g_pMouseObj) return;
  g_pMouseObj->SetShow(m_bSavedShow);
  g_pMouseObj->SetEnable(m_bSavedEnable);
}

DWORD XC_DialogueScriptWork_Option::UpdateWork(float) {
  if (!m_pRenderStringObj) return 1;
  const XC_MouseState* pMouse = g_pMouseStateObj;
  if (!pMouse) return 0;
  // When the mouse has not moved, the last row is kept, so a click without moving still hits the
  // highlighted row.
  const LONG nRow = pMouse->IsMoved() ? RowAt(pMouse->GetX(), pMouse->GetY()) : m_nCurrentRow;
  if (nRow != m_nCurrentRow) Highlight(nRow);
  if (!pMouse->IsLButtonPressed() || !IsSelectable(m_nCurrentRow)) return 0;
  // Rows are counted from 0 here, so the first row sends 1.
  SendCallBackMsg(static_cast<DWORD>(m_nCurrentRow + 1), 0);
  return 1;
}

LONG XC_DialogueScriptWork_Option::RowAt(float fMouseX, float fMouseY) {
  const float fWidth = m_pRenderStringObj->GetLineMaxLength();
  const float fHeight = m_pRenderStringObj->GetLineInterval();
  const D3DXVECTOR3 vPosition = *m_pRenderStringObj->GetWorldPositionPtr();
  // The string's point in screen pixels from the top-left corner.
  const float fDX = fMouseX - (vPosition.x + 400.0f);
  const float fDY = fMouseY - (300.0f - RowTop(0));
  // A point left or right of the box, above the first row, or below the last counted row is on no
  // row.
  if (fDX < 0.0f || fDX > fWidth || fDY < 0.0f || fDY >= static_cast<float>(static_cast<LONG>(m_dwItemCount)) * fHeight)
    return -1;
  // Example: a line interval of 20 and 3 items accept fDY from 0 up to but not including 60; fDY
  // 45 gives row 2.
  return static_cast<LONG>(fDY / fHeight);
}

void XC_DialogueScriptWork_Option::Highlight(LONG nRow) {
  m_nCurrentRow = nRow;
  // Row -1, or any other row that is not selectable, hides the highlight.
  if (!IsSelectable(nRow)) {
    m_Highlight.SetShow(FALSE);
    return;
  }
  m_Highlight.SetShow(TRUE);
  m_Highlight.SetPositionY(RowTop(nRow));
}

// Row n lies n + offset line intervals below the string's point.  The string's first line stands
// on that point, above the rows: the options are written after a line of their own.
float XC_DialogueScriptWork_Option::RowTop(LONG nRow) {
  const float fHeight = m_pRenderStringObj->GetLineInterval();
  // Example: string y 100, interval 20, offset 0: the top of row 2 is at 100 - 40 = 60.
  return m_pRenderStringObj->GetWorldPositionPtr()->y - fHeight * static_cast<float>(nRow + m_nRowOffset);
}
