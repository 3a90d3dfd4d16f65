// Puts a person into a pose, passes on the pose's page messages and can end with the pose's
// animation or put the old pose back when the work ends.
#pragma once

#include "GameProgram/Sprite/XC_SpriteWorkBase.h"

class XC_Person;

class XC_PersonWork_SetPose : public XC_SpriteWorkBase {
public:
  void BeginWork() override;
  void EndWork() override;
  DWORD UpdateWork(float fElapsedTime) override;
  // Null is reported: 0.
  virtual BOOL SetPerson(XC_Person* pPerson);

  DWORD m_dwPose = 0;
  BOOL m_bRestoreWhenFinishWork = FALSE;
  BOOL m_bLastPageEnd = FALSE;
  // 0 replay off, 1 replay on, anything else leaves the pose's own.
  DWORD m_dwReplayType = 2;
  XC_Person* m_pPerson = nullptr;
  DWORD m_dwSavedPose = 0;
};
