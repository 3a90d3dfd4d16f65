// The commands that pose and turn figures and drive animations: a person's pose, a performer's
// facing, an animation's playback and an animation of the work's own.
#pragma once

#include "GameProgram/Script/XC_ScriptCommand.h"

class XC_ScriptFigureCommand {
public:
  static void Register(std::map<XC_String, XC_ScriptCommand::CommandHandler, std::less<>>* pCommandMap);

  // SetPose and SetAniPlay: a pose or playback that ends by its last page, and whose action has
  // children waiting for a code, gets "9999.0" as its "fWorkTime": the animation's end ends it.
  static HRESULT SetPose(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  // An out-of-range "dwAdjustDirection" or "dwDirection" is reported; the work is built anyway.
  static HRESULT PersonChangeDirection(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  static HRESULT SetAniPlay(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  // Every "Set" leaf is a line of the animation's script language.
  static HRESULT ShowAni(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
};
