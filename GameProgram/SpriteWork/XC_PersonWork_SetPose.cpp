/*
 * Sets a person's pose at the begin and, optionally, its replay flag. Steps go through the shared
 * animation step, so the pose's page messages go out and, with m_bLastPageEnd, the pose's last
 * page ends the work.
 */
#include "GameProgram/SpriteWork/XC_PersonWork_SetPose.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_Person.h"
#include "GameProgram/SpriteWork/XC_AniWork_SetAniPlay.h"

BOOL XC_PersonWork_SetPose::SetPerson(XC_Person* pPerson) {
  if (!XC_ASSERT(pPerson)) return FALSE;
  m_pPerson = pPerson;
  return TRUE;
}

void XC_PersonWork_SetPose::BeginWork() {
  if (!XC_ASSERT(m_pPerson)) return;
  // The pose is read before SetPose; read afterwards, it would save the new pose.
  if (m_bRestoreWhenFinishWork) m_dwSavedPose = m_pPerson->GetPose();
  m_pPerson->SetPose(m_dwPose);
  if (m_dwReplayType == 0 || m_dwReplayType == 1) m_pPerson->SetRePlay(m_dwReplayType);
}

DWORD XC_PersonWork_SetPose::UpdateWork(float fElapsedTime) {
  XC_ASSERT(m_pPerson);
  // The person is passed where an XC_RenderAnimation is expected, so its page and last-page state
  // drive the step.
  return XC_AniWork_SetAniPlay::StepWithAnimation(this, m_pPerson, m_bLastPageEnd, fElapsedTime);
}

void XC_PersonWork_SetPose::EndWork() {
  if (!XC_ASSERT(m_pPerson)) return;
  if (m_bRestoreWhenFinishWork) m_pPerson->SetPose(m_dwSavedPose);
}
