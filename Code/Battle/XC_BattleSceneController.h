// The shows of the running battle that play on its units.
#pragma once

#include "Platform/Win32/Windows.h"

class XC_GamePerson;

class XC_BattleSceneController {
public:
  virtual ~XC_BattleSceneController() = default;

  // Queues the learned-a-skill show on the unit with the skill's name.
  virtual HRESULT ExecutePersonGetSkillScript(XC_GamePerson* pPersonObj, const char* szSkillName) = 0;
};

// The controller of the running battle; null while no battle runs.
extern XC_BattleSceneController* g_pBattleSceneController;
