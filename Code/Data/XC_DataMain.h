// The main record of the running game: difficulty, completed playthroughs, the procedure to
// resume, chapter, money, play time and the mission state.  Table 0 of "maindata.csv".
#pragma once

#include <cstdint>

#include "Code/Data/XC_AccessLongList.h"
#include "Code/Data/XC_DataBase.h"
#include "GameProgram/Common/EasyString.h"

class XC_DataMain : public XC_DataBase {
public:
  XC_DataMain();

  // Seconds of unscaled frame time, added once a frame.
  void AddPlaytime(float fElapsedTime) { Playtime += fElapsedTime; }
  // Whole seconds played as hours (not wrapped), minutes and seconds.
  void GetPlaytime(uint32_t* pdwHour, uint32_t* pdwMinute, uint32_t* pdwSecond) const;

  // 0 easy, 1 normal, 2 hard, 3 hell.
  int32_t nGameLevel = 0;
  int32_t nCompleteCount = 0;
  int32_t nCurProcedureID = 0;
  EasyString strChapter;
  int32_t nMoney = 0;
  double Playtime = 0.0;
  int32_t nMissionPoints = 0;
  // -1 when no mission is current.
  int32_t nCurMissionID = -1;
  EasyString strMissionReward;
  EasyString strMissionOrder;
  XC_LongList BranchMissionList;
};

// The main record of the running game; set by the data manager when it starts.
extern XC_DataMain* g_pDataMain;
