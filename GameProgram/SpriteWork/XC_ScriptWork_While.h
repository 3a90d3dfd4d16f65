// Sends its script a counted series of messages while it runs: the first when it begins, the rest
// spread over its work time by progress, any left over when it ends.
#pragma once

#include "GameProgram/Sprite/XC_SpriteWorkBase.h"

class XC_ScriptWork_While : public XC_SpriteWorkBase {
public:
  void BeginWork() override;
  void EndWork() override;
  DWORD UpdateWork(float fElapsedTime) override;

  DWORD dwCount = 0;
  DWORD dwMsg = 0;
  BOOL bIncrease = FALSE;
  DWORD m_dwSentCount = 0;

private:
  void SendLoopMessage();

  BOOL m_bFirstSent = FALSE;
};
