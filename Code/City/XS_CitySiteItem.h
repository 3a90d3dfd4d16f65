// One site of the town screen: its button and the site record it stands for.
#pragma once

#include "Code/Ui/XC_TextButton.h"

class XC_DataSite;

struct XS_CitySiteItem {
  XC_TextButton Button;
  // Not owned.
  XC_DataSite* pDataSite = nullptr;
};
