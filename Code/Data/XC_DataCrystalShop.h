// A crystal shop: the stock of red and of blue crystals, pairs (crystal ID, count).
#pragma once

#include "Code/Data/XC_AccessIdArgList.h"
#include "Code/Data/XC_DataShop.h"

class XC_DataCrystalShop : public XC_DataShop {
public:
  XC_DataCrystalShop();

  XC_IdArgList CrystalReds;
  XC_IdArgList CrystalBlues;
};
