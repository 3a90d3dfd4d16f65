// The commands that act on a script's objects at once, without a timed work.
#pragma once

#include "GameProgram/Script/XC_ScriptCommand.h"

class XC_ScriptObjectCommand {
public:
  static void Register(std::map<XC_String, XC_ScriptCommand::CommandHandler, std::less<>>* pCommandMap);

  // "bShow" absent hides the object.
  static HRESULT SetShow(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
};
