// The party status screen, one of the game's lasting modules: created once at device set-up and opened over
// whatever procedure runs.
#pragma once

#include "GameProgram/Module/XC_RenderModule.h"

class XC_ModuleManager;

class XC_PersonStateUI : public XC_RenderModule {
public:
  XC_PersonStateUI();

  // A left click closes the screen.
  void Update(float fElapsedTime) override;

  // Binds the module to the stack without pushing it.
  virtual HRESULT Initiate(XC_ModuleManager* pModuleManager);
  virtual HRESULT Finish();
  // Opens the screen on member nTeamNumber of team nTeamID in one of its modes (0 town, 1 battle,
  // 2 deployment, 3 fusion).
  virtual HRESULT Enable(LONG nTeamID, LONG nTeamNumber, LONG nMode);

  // The same as Enable, under the name some openers use.
  HRESULT ShowPerson(LONG nTeamID, LONG nTeamNumber, LONG nMode) { return Enable(nTeamID, nTeamNumber, nMode); }

  LONG GetTeamID() const { return m_nTeamID; }
  LONG GetTeamNumber() const { return m_nTeamNumber; }
  LONG GetMode() const { return m_nMode; }

private:
  LONG m_nTeamID;
  LONG m_nTeamNumber;
  LONG m_nMode;
};

// Set while the module set holds it.
extern XC_PersonStateUI* g_pPersonStateUI;
