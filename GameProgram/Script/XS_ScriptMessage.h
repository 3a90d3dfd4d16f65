// A message to the scripts of one name: run the event strAction of each of them.
#pragma once

#include "GameProgram/Common/XC_String.h"

struct XS_ScriptMessage {
  XC_String strTarget;  // the scripts' name, brackets included as in the script file
  XC_String strAction;  // a child name of their "[ActionList]"
};
