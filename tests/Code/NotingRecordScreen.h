// The save/load screen as a test sees it: opened like the game's own, noting the modes asked for.
#pragma once

#include <vector>

#include "Code/RecordModule/XC_RecordModule.h"

class NotingRecordScreen : public XC_RecordModule {
public:
  HRESULT Enable(int nMode) override {
    Modes.push_back(nMode);
    return PushModule();
  }
  std::vector<int> Modes;
};
