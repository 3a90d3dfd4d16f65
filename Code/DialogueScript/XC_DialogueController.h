// The game-wide player of dialogue scenes: scene files are queued by name and played one after
// another by the per-frame step.  While any is queued or playing the cursor is off and the game
// gives its top module no update.
#pragma once

#include <deque>

#include "Code/DialogueScript/XC_DialogueScriptManager.h"
#include "GameProgram/Common/XC_String.h"
#include "Platform/Win32/Windows.h"

class XC_EnvironmentOfRender;
class XC_GamePerson;

class XC_DialogueController {
public:
  XC_DialogueController();
  XC_DialogueController(const XC_DialogueController&) = delete;
  XC_DialogueController& operator=(const XC_DialogueController&) = delete;
  virtual ~XC_DialogueController();

  // The scene set on the environment and the speakers; a failure is reported, the answer S_OK.
  HRESULT Init(XC_EnvironmentOfRender* pEnvironmentOfRender);
  HRESULT Fini();
  // Queues the scene file, read as named from the game data; plays after those queued before.
  HRESULT AddDialogueScript(const char* szDialogueScriptName);
  // When the playing scene has no work left, the next queued one starts, or the run ends.
  void Update(float fElapsedTime);
  BOOL IsRunning();
  // The unit is leaving the field: the scene forgets its name, and a walk of it ends.
  void ForgetPerson(const XC_GamePerson* pPersonObj);
  // The playing scene's scripts, and through them the objects it shows.  Kept for the tests that
  // read a scene's objects; the game itself never calls it.
  XC_DialogueScriptManager* GetScriptManager() { return &m_DialogueScriptManager; }

private:
  void StartNextScene();
  static void SetCursorEnable(BOOL bEnable);

  XC_DialogueScriptManager m_DialogueScriptManager;
  BOOL m_bPlaying;
  std::deque<XC_String> m_listDialogueScriptName;
};

// The one dialogue controller; null outside the game's device objects.
extern XC_DialogueController* g_pDialogueController;
