// The commands that move, turn, scale and tint an object of the script over the work's time.
#pragma once

#include "GameProgram/Script/XC_ScriptCommand.h"

class XC_ScriptTransformCommand {
public:
  static void Register(std::map<XC_String, XC_ScriptCommand::CommandHandler, std::less<>>* pCommandMap);

  static HRESULT SetPosition(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  static HRESULT SetRotation(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  static HRESULT SetScale(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  // Turns the node the way it moves while the work runs; reads no key but "Object".
  static HRESULT SetMoveRotation(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  static HRESULT SetColor(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
};
