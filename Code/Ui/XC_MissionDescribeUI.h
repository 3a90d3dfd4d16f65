// The mission description box, one of the game's lasting modules: created once at device set-up and opened over
// whatever procedure runs.
#pragma once

#include "GameProgram/Module/XC_RenderModule.h"

class XC_ModuleManager;

class XC_MissionDescribeUI : public XC_RenderModule {
public:
  // A left click closes the box.
  void Update(float fElapsedTime) override;

  // Binds the module to the stack without pushing it.
  virtual HRESULT Initiate(XC_ModuleManager* pModuleManager);
  virtual HRESULT Finish();
  // Opens the box over the screen beneath.
  virtual HRESULT Enable() { return PushModule(); }
};

// Set while the module set holds it.
extern XC_MissionDescribeUI* g_pMissionDescribeUI;
