// The game-wide player of dialogue scenes: scene files are queued by name and played one after
// another.
#pragma once

#include "Platform/Win32/Windows.h"

class XC_DialogueController {
public:
  virtual ~XC_DialogueController() = default;

  // Queues the scene file, read as named from the game data; plays after those queued before.
  virtual HRESULT AddDialogueScript(const char* szDialogueScriptName) = 0;
};

// The one dialogue controller; null outside the game's device objects.
extern XC_DialogueController* g_pDialogueController;
