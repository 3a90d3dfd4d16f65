// The commands that add to a scene without changing its objects: an after-image trail behind an
// object and a sound.
#pragma once

#include "GameProgram/Script/XC_ScriptCommand.h"

class XC_ScriptEffectCommand {
public:
  static void Register(std::map<XC_String, XC_ScriptCommand::CommandHandler, std::less<>>* pCommandMap);

  // "bAlphaBlen" blends the trail with "dwSrcBlend" and "dwDestBlend"; every "SetDirectState" leaf
  // adds a line of render states.
  static HRESULT ResidualImage(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  static HRESULT PlaySound(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
};
