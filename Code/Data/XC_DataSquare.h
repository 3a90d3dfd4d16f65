// A town square: its name, background animation and music.  The square with ID n stands in row n.
#pragma once

#include <cstdint>

#include "Code/Data/XC_DataBase.h"
#include "GameProgram/Common/EasyString.h"

class XC_DataSquare : public XC_DataBase {
public:
  XC_DataSquare();

  int32_t GetID() const override { return nID; }

  int32_t nID = 0;
  EasyString strName;
  EasyString strBaseMapAni;
  // Played at priority 500 while the square is open.
  EasyString strMusic;
};
