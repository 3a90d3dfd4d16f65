// The turn controller of the unit whose turn it is.  The battle procedure creates one per turn,
// steps it once a frame while no battle work runs, and deletes it once its turn is over.
#pragma once

#include "Platform/Win32/Windows.h"

class XC_BattleControllerBase {
public:
  XC_BattleControllerBase() = default;
  XC_BattleControllerBase(const XC_BattleControllerBase&) = delete;
  XC_BattleControllerBase& operator=(const XC_BattleControllerBase&) = delete;
  virtual ~XC_BattleControllerBase() = default;

  // The per-frame step.
  virtual HRESULT FrameMove(float fElapsedTime) = 0;

  BOOL IsTurnEnd() const { return m_bTurnEnd; }

protected:
  BOOL m_bTurnEnd = 0;
};
