// An item shop (items, kind 10) or a bait shop (bait, kind 11): its stock, pairs (thing ID, count).
#pragma once

#include "Code/Data/XC_AccessIdArgList.h"
#include "Code/Data/XC_DataShop.h"

class XC_DataItemShop : public XC_DataShop {
public:
  XC_DataItemShop();

  XC_IdArgList Items;
};
