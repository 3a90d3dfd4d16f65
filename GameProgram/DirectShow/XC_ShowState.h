// States of the music and video players.
#pragma once

enum XC_ShowState {
  SVS_NoData = 0,   // no graph
  SVS_Stopped = 1,  // graph built, resting at its start
  SVS_Playing = 2,
};
