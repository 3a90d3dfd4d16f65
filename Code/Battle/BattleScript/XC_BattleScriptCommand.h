// The command set of battle scripts: the game's commands with keywords that read units and floor
// cells, and commands that slide a unit home, push it along its facing, count the hits of a show
// and bring a unit's figure in line with its life.  A "unit" is a battle unit the running script's
// resources name ("Person", "ActivePerson", "PassivePerson" ...).
#pragma once

#include "Code/XC_GameScriptCommand.h"

class XC_GamePerson;

class XC_BattleScriptCommand : public XC_GameScriptCommand {
public:
  XC_BattleScriptCommand();
  ~XC_BattleScriptCommand() override;

  // Keywords, reached only through the analyzer's tables.
  static HRESULT GetPersonID(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok, DWORD* pResult);
  static HRESULT GetSurfaceID(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok, DWORD* pResult);
  static HRESULT GetPersonSize(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok, LONG* pResult);
  // A position, a default height: the position on the cell under it, or at the default off the grid.
  static HRESULT ReferenceFloorHeight(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok,
                                      D3DXVECTOR3* pResult);
  static HRESULT FloorPosition(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok, D3DXVECTOR3* pResult);
  // Column, row; off the grid fails.
  static HRESULT FloorPositionXZ(XC_ScriptParameterAnalyzer* pParameterObj, XC_Strtok* pStrtok, D3DXVECTOR3* pResult);

  // Commands, reached only through the command table.
  // A work that slides "Object" to the centre of the cells it stands on.
  static HRESULT PersonHoming(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  // "lSquareCount" cells back (negative: forward) along the unit's facing, at once.
  static HRESULT PersonRepulse(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  // Counts a hit of the running battle script; from the second on the count floats over the unit.
  static HRESULT JumpResult(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  static HRESULT UpdatePersonLifeState(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);

private:
  // The unit "Object" names; a missing one is reported.
  static XC_GamePerson* FindPerson(XC_ScriptCommand* pCommandObj);
  // The cell reached from lFloorIndex by at most lSteps steps in dwDirection.
  static LONG RepulseTarget(XC_GamePerson* pPerson, const LONG* plTableAllPerson, DWORD dwDirection, LONG lSteps,
                            LONG lJumpUp, LONG lJumpDown);
  // Whether the unit, its corner on lFrom, may take one step in dwDirection onto lTo.
  static bool CanRepulseStep(XC_GamePerson* pPerson, const LONG* plTableAllPerson, LONG lFrom, LONG lTo,
                             DWORD dwDirection);
};

// The battle's command object, there from start-up.
extern XC_BattleScriptCommand* g_pBattleScriptCommandObj;
