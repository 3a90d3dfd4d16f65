// A consulate: a shop record with its kind; "OnlySave" offers saving and going on with the story
// instead of missions.
#pragma once

#include "Code/Data/XC_DataShop.h"

class XC_DataConsulate : public XC_DataShop {
public:
  XC_DataConsulate();

  EasyString strType;
};
