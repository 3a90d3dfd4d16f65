// A member one can talk to on the favour-talk screen, and the Lua file run when the player does.
#pragma once

#include <cstdint>

#include "Code/Data/XC_DataBase.h"
#include "GameProgram/Common/EasyString.h"

class FC_DataMember : public XC_DataBase {
public:
  FC_DataMember();

  int32_t GetID() const override { return nID; }

  int32_t nID = 0;
  // A member who is not open has the button switched off.
  BOOL bOpen = 0;
  EasyString strName;
  EasyString strPortraitAni;
  EasyString strExplain;
  EasyString strTalkScript;
};
