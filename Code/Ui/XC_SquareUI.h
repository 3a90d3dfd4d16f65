// The town square screen, one of the game's lasting modules: created once at device set-up and opened over
// whatever procedure runs.
#pragma once

#include "GameProgram/Module/XC_RenderModule.h"

class XC_DataSquare;
class XC_ModuleManager;

class XC_SquareUI : public XC_RenderModule {
public:
  // A left click closes the screen.
  void Update(float fElapsedTime) override;

  // Binds the module to the stack without pushing it.
  virtual HRESULT Initiate(XC_ModuleManager* pModuleManager);
  virtual HRESULT Finish();
  // Opens the square of that number and pushes the screen; a missing record is reported (E_FAIL).
  virtual HRESULT SetData(LONG nSquare);

private:
  XC_DataSquare* m_pDataSquare = nullptr;
};

// Set while the module set holds it.
extern XC_SquareUI* g_pSquareUI;
