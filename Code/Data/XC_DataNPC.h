// A person standing in a square: the square's row number, the name on the button and the Lua file
// run when the player picks the person.
#pragma once

#include <cstdint>

#include "Code/Data/XC_DataBase.h"
#include "GameProgram/Common/EasyString.h"

class XC_DataNPC : public XC_DataBase {
public:
  XC_DataNPC();

  int32_t GetID() const override { return nID; }

  int32_t nID = 0;
  int32_t nSquareID = 0;
  EasyString strName;
  EasyString strScriptFile;
};
