// An emblem shop: the stock of red, green and blue emblems, pairs (emblem ID, count).
#pragma once

#include "Code/Data/XC_AccessIdArgList.h"
#include "Code/Data/XC_DataShop.h"

class XC_DataEmblemShop : public XC_DataShop {
public:
  XC_DataEmblemShop();

  XC_IdArgList EmblemReds;
  XC_IdArgList EmblemGreens;
  XC_IdArgList EmblemBlues;
};
