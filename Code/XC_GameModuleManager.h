// The fourteen modules that live for the whole run of the game (question dialogs, save/load,
// options, party, mission boxes, shops, consulate, square).  Creating them pushes nothing: a module
// is pushed by whoever opens it.
#pragma once

#include "Platform/Win32/Windows.h"

class XC_ModuleManager;

class XC_GameModuleManager {
public:
  // Creates and initiates the set in order; the first failing module stops it, with the later ones
  // left null.
  static HRESULT Initiate(XC_ModuleManager* pModuleManager);
  // Finishes and deletes every module made, in the same order.
  static HRESULT Finish();
};
