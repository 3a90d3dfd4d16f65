// What drives one unit's turn: the battle's turn step steps it once a frame while no battle work
// runs and deletes it once it says the turn is over.  The player's and the computer's controllers
// derive from it.
#pragma once

#include "Platform/Win32/Windows.h"

class XC_BattleControllerBase {
public:
  XC_BattleControllerBase() = default;
  XC_BattleControllerBase(const XC_BattleControllerBase&) = delete;
  XC_BattleControllerBase& operator=(const XC_BattleControllerBase&) = delete;
  virtual ~XC_BattleControllerBase() = default;

  virtual HRESULT FrameMove(float fElapsedTime) = 0;

  BOOL IsTurnEnd() const { return m_bTurnEnd; }

protected:
  // Set by the controller once its unit's turn is over; never stepped again after that.
  BOOL m_bTurnEnd = 0;
};
