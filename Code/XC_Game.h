// The game's application object: owns the module stack and the running procedure.
#pragma once

#include "GameProgram/D3DCommon/XC_MyD3DApplication.h"
#include "GameProgram/Module/XC_ModuleManager.h"

class XC_GameProcedure;

// Procedure ids; every other value is refused by the switch.
enum {
  GP_None = 0,
  GP_Logo = 5,
  GP_Begin = 10,
  GP_Map = 20,
  GP_Battle = 30,
  GP_DialogueBattle = 40,
  GP_City = 50,
  GP_Consulate = 60,
  GP_FavorTalk = 70,
  GP_GameComplete = 80,
  GP_OutGame = 999,
};

// Posted with the procedure id as its first parameter; handled between frames.
#define XM_CHANGE_PROCEDURE 0x501

class XC_Game : public XC_MyD3DApplication {
public:
  XC_Game();
  ~XC_Game() override;

  virtual XC_ModuleManager* GetModuleManager() { return &m_ModuleManager; }

  // Asks for the procedure between two frames; returns at once.
  HRESULT ChangeProcedure(LONG nID);
  // Tears the running procedure down and builds the one of the id.  0 and 999 only tear down;
  // after any failure no procedure runs.
  HRESULT _ChangeProcedure(LONG nID);
  // Lets the resource managers drop what nothing uses any more.
  HRESULT ReleaseResourceCache();

  XC_GameProcedure* GetProcedure() const { return m_pProcedureObj; }
  LONG GetCurProcedureID() const { return m_nCurProcedureID; }

protected:
  // The procedure of a known id, made with new; E_FAIL for an id no procedure answers to.
  virtual HRESULT NewProcedure(LONG nID, XC_GameProcedure** ppProcedure);

private:
  // The switch's steps; the first failure is returned for the handler.
  HRESULT SwitchProcedure(LONG nID);
  HRESULT TearDownProcedure();
  HRESULT StartProcedure();

  XC_ModuleManager m_ModuleManager;
  XC_GameProcedure* m_pProcedureObj;
  LONG m_nCurProcedureID;
};

extern XC_Game* g_pGame;
