// The party status screen, one of the game's lasting modules: created once at device set-up and opened over
// whatever procedure runs.
#pragma once

#include "GameProgram/Module/XC_RenderModule.h"

class XC_ModuleManager;

class XC_PersonStateUI : public XC_RenderModule {
public:
  // Binds the module to the stack without pushing it.
  virtual HRESULT Initiate(XC_ModuleManager* pModuleManager);
  virtual HRESULT Finish();
};

// Set while the module set holds it.
extern XC_PersonStateUI* g_pPersonStateUI;
