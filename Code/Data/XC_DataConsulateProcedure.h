// The consulate being visited and the script queued when the player leaves it.  Table 2 of
// "maindata.csv", so a game saved in a consulate resumes there.
#pragma once

#include <cstdint>

#include "Code/Data/XC_DataBase.h"
#include "GameProgram/Common/EasyString.h"

class XC_DataConsulateProcedure : public XC_DataBase {
public:
  XC_DataConsulateProcedure();

  int32_t nConsulateID = 0;
  EasyString strExitScript;
};

// The consulate visit of the running game; set by the data manager when it starts.
extern XC_DataConsulateProcedure* g_pDataConsulateProcedure;
