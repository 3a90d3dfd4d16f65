// A mission of "mission.csv" (static data): its name, client and the texts of its reward, order,
// description and difficulty.  Its ID also numbers its Lua file.
#pragma once

#include <cstdint>

#include "Code/Data/XC_DataBase.h"
#include "GameProgram/Common/EasyString.h"

class XC_DataMission : public XC_DataBase {
public:
  XC_DataMission();

  int32_t GetID() const override { return nID; }

  int32_t nID = 0;
  EasyString strName;
  EasyString strClient;
  EasyString strReward;
  EasyString strExplain;
  EasyString strOrder;
  EasyString strLevel;
  EasyString strPic;
};
