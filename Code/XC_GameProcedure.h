// The base of every procedure (logo, title, world map, battle, city, ...): a module at the bottom
// of the module stack.  The procedure switch gives it the module manager, initiates it, enables
// it, and finishes and deletes it when the next procedure is asked for.
#pragma once

#include "GameProgram/Module/XC_RenderModule.h"

class XC_GameProcedure : public XC_RenderModule {
public:
  // Pushes the procedure on the module stack; nothing when it is already there.
  virtual HRESULT Enable();
  // Builds the procedure.
  virtual HRESULT Initiate() = 0;
  // Tears down what must go before the destructor.
  virtual HRESULT Finish() = 0;
};
