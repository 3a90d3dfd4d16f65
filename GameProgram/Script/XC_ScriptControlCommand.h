// The commands that steer scripts rather than objects: finishing and dropping works, messages,
// parameters, a cloned person run by a new script, the speed of game time, real-time objects and
// the two-way branch.  Only the cloning command builds a work.
#pragma once

#include "GameProgram/Script/XC_ScriptCommand.h"

class XC_ScriptControlCommand {
public:
  static void Register(std::map<XC_String, XC_ScriptCommand::CommandHandler, std::less<>>* pCommandMap);

  // The works of exactly that name end on the sprite's next step, with their end messages.
  static HRESULT FinishWork(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  // Drops every work of the script without end messages: what waits for their ends never starts.
  static HRESULT ClearAllWork(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  // "This" or the script's own name runs the event here at once; any other name goes to every
  // script of that name in the message domain.
  static HRESULT SendMessage(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  static HRESULT SetParameter(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  // A copy of the person "CopyPerson", known as "Person" to the first script of "ScriptFile".
  static HRESULT CallHumanCloningScript(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  static HRESULT SetTimeElapseSpeed(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  // A real-time object keeps its pace whatever the game's time scale.
  static HRESULT SetTimerObj(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  // Starts the children of condition 1 (TRUE) or 2 (FALSE) at once; those of condition 0 follow.
  static HRESULT If(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
};
