// The battle to be fought or being fought: its event script, scene, music, conditions, round
// counter, starting points and the unit whose turn it is.  Saved as the "Battle" table of
// "maindata.csv", so a game saved in battle resumes it.
#pragma once

#include <cstdint>

#include "Code/Data/XC_AccessLongList.h"
#include "Code/Data/XC_DataBase.h"
#include "GameProgram/Common/EasyString.h"

class XC_DataBattleProcedure : public XC_DataBase {
public:
  XC_DataBattleProcedure();

  // Empties the texts and the starting points, round 0, no current unit.
  virtual HRESULT Restore();
  // "Restore" (exactly) restores the record; every command answers the empty text.
  XC_String DoCommand(const XC_String& strScript) override;
  // The round shown: nRound counts thousandths of a round.
  int32_t GetShownRound() const { return nRound / 1000; }

  EasyString strFightScript;
  EasyString strSceneFile;
  EasyString strMusicFile;
  EasyString strWinCondition;
  EasyString strLoseCondition;
  EasyString strPart;
  int32_t nRound = 0;
  XC_LongList StartingPoint;
  // -1 when no unit has the turn.
  int32_t nCurPersonID = -1;
};

// The battle of the running game; set by the data manager when it starts.
extern XC_DataBattleProcedure* g_pDataBattleProcedure;
