// The commands that pin the world camera's look-at point or eye, make them follow a node of the
// script, or ease its motion; they act at once, without a timed work.
#pragma once

#include "GameProgram/Script/XC_ScriptCommand.h"

class XC_ScriptCameraLockCommand {
public:
  static void Register(std::map<XC_String, XC_ScriptCommand::CommandHandler, std::less<>>* pCommandMap);

  // "bLock" absent unlocks; a point that follows a node keeps following.
  static HRESULT CameraLookAtLock(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  static HRESULT CameraEyeLock(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  // "FollowTarget" empty, "None" or unknown ends the follow.
  static HRESULT CameraLookAtFollow(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  static HRESULT CameraEyeFollow(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  // Eased movement and eased rotation together.
  static HRESULT SoftenCamera(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
};
