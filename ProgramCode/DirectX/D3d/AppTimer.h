// The process-wide application timer: started, stopped and read by command.
#pragma once

#include "Platform/Win32/Windows.h"

enum XE_AppTimerCommand : DWORD {
  APPTIMER_RESET = 0,
  APPTIMER_START = 1,
  APPTIMER_STOP = 2,
  APPTIMER_ADVANCE = 3,
  APPTIMER_GETABSOLUTETIME = 4,
  APPTIMER_GETAPPTIME = 5,
  APPTIMER_GETELAPSEDTIME = 6,
};

// Seconds for the reading commands (4, 5, 6), 0 for the others, -1 for an unknown command.
// While stopped, time stands at the moment of the stop.
float AppTimer(DWORD dwCommand);
