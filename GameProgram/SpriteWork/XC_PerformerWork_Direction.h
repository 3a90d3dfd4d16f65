// Turns a performer to one of its four directions, absolute or as quarter turns from its facing,
// and can turn it back when the work ends.
#pragma once

#include "GameProgram/Sprite/XC_SpriteWorkBase.h"

class XC_Performer;

class XC_PerformerWork_Direction : public XC_SpriteWorkBase {
public:
  void BeginWork() override;
  void EndWork() override;
  // Null is reported: 0.
  virtual BOOL SetPerformer(XC_Performer* pPerformerObj);

  BOOL m_bAbsDirection = FALSE;
  DWORD m_dwDirection = 0;
  BOOL m_bRestoreWhenFinishWork = FALSE;
  XC_Performer* m_pPerformerObj = nullptr;
  DWORD m_dwSavedDirection = 0;
};
