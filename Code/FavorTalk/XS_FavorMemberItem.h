// One row of the favour talk: its button and the member record it stands for.
#pragma once

#include "Code/Ui/XC_TextButton.h"

class FC_DataMember;

struct XS_FavorMemberItem {
  XC_TextButton Button;
  // Not owned.
  FC_DataMember* pDataMember = nullptr;
};
