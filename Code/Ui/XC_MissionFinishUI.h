// The mission result box, one of the game's lasting modules: the description box's behaviour with
// the success line, the mission's name and its reward in the larger mission window.
#pragma once

#include "Code/Ui/XC_MissionDescribeUI.h"

class XC_MissionFinishUI : public XC_MissionDescribeUI {
public:
  XC_MissionFinishUI();

  HRESULT OnPush() override;
};

// Set while the module set holds it.
extern XC_MissionFinishUI* g_pMissionFinishUI;
