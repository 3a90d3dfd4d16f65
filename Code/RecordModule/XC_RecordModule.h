// The save/load screen, one of the game's lasting modules: created once at device set-up and opened over
// whatever procedure runs.
#pragma once

#include "GameProgram/Module/XC_RenderModule.h"

class XC_ModuleManager;

class XC_RecordModule : public XC_RenderModule {
public:
  // Binds the module to the stack without pushing it.
  virtual HRESULT Initiate(XC_ModuleManager* pModuleManager);
  virtual HRESULT Finish();
  // Opens the screen over whatever runs; nMode 0 to 3 picks its tabs (2 save only, 3 load only).
  virtual HRESULT Enable(int nMode);
};

// Set while the module set holds it.
extern XC_RecordModule* g_pRecordModule;
