// The consulate as a procedure of its own: no scene, only the consulate screen of the visit's
// record, and once that screen closes the record's exit script, which leads on to the next procedure.
#pragma once

#include "Code/XC_GameProcedure.h"

class XC_ConsulateProcedure : public XC_GameProcedure {
public:
  enum {
    // The consulate screen is still to be opened.
    CS_OpenScreen = 0,
    // The screen was opened (or refused): the exit script is queued at the next update.
    CS_QueueExitScript = 1,
    // The exit script is queued: waiting for it to change the procedure.
    CS_WaitExit = 2,
  };

  XC_ConsulateProcedure();

  HRESULT Initiate() override;
  HRESULT Finish() override { return S_OK; }
  void FrameMove(float fElapsedTime) override;

  LONG GetState() const { return m_nState; }

private:
  LONG m_nState;
};
