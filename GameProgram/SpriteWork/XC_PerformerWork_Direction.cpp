/*
 * Sets a performer's direction once, when the work begins, and if asked puts the saved direction
 * back when the work ends. The work's timing is left to the base class.
 */
#include "GameProgram/SpriteWork/XC_PerformerWork_Direction.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_Performer.h"

BOOL XC_PerformerWork_Direction::SetPerformer(XC_Performer* pPerformerObj) {
  if (!XC_ASSERT(pPerformerObj)) return FALSE;
  m_pPerformerObj = pPerformerObj;
  return TRUE;
}

void XC_PerformerWork_Direction::BeginWork() {
  if (!XC_ASSERT(m_pPerformerObj)) return;
  if (m_bRestoreWhenFinishWork) m_dwSavedDirection = m_pPerformerObj->GetDirection();
  if (!m_bAbsDirection) {
    // A relative turn wraps by 4, so facing 3 plus 2 gives 1. Setting the flag afterwards keeps a
    // second begin from adding the turn again.
    m_dwDirection = (m_pPerformerObj->GetDirection() + m_dwDirection) % 4;
    m_bAbsDirection = TRUE;
  }
  m_pPerformerObj->SetDirection(m_dwDirection);
}

void XC_PerformerWork_Direction::EndWork() {
  if (!XC_ASSERT(m_pPerformerObj)) return;
  if (m_bRestoreWhenFinishWork) m_pPerformerObj->SetDirection(m_dwSavedDirection);
}
