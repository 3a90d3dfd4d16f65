// One entry of a list menu: its row, the owner's values for it and the explanation shown while it
// has the focus.
#pragma once

#include <string>

#include "Platform/Win32/Windows.h"

struct XS_ListItem {
  std::string strText;
  DWORD dwTextColor = 0xFFFFFFFF;
  std::string strIcon;
  DWORD dwData1 = 0;
  DWORD dwData2 = 0;
  DWORD dwData3 = 0;
  std::string strMessage;
  // An entry that cannot be chosen: the owner ignores a click on it.
  DWORD bDisable = 0;
};
