// The end of a play-through: carries money, play time, the completion count, spare crystals,
// emblems, items and baits, the party's skills and its recruited monsters into a fresh new game
// one level harder, offers to save it and returns to the logo.  Loaded again, such a record comes
// back here and only starts the first mission of the new play-through.  Shows nothing of its own.
#pragma once

#include "Code/XC_GameProcedure.h"

class XC_GameCompleteProcedure : public XC_GameProcedure {
public:
  enum {
    // Carry the game over, offer to save it, go to the logo.
    GM_Inherit = 0,
    // A record made here was loaded: the main script starts the play-through.
    GM_StartGame = 1,
  };

  XC_GameCompleteProcedure();

  HRESULT Initiate() override;
  HRESULT Finish() override { return S_OK; }
  void FrameMove(float fElapsedTime) override;

  // Replaces the running game by the next play-through's new game with what carries over.
  virtual HRESULT InheritData();

  LONG GetMode() const { return m_nMode; }
  LONG GetStep() const { return m_nStep; }

private:
  LONG m_nMode;
  // Each mode acts once in step 0, then waits in step 1: for the save screen to close (inherit),
  // for the change of procedure the main script asks for (start).
  LONG m_nStep;
};
