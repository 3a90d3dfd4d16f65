// The commands that drive the cameras and the world light of the script's render environment.
#pragma once

#include "GameProgram/Script/XC_ScriptCommand.h"

class XC_ScriptCameraCommand {
public:
  static void Register(std::map<XC_String, XC_ScriptCommand::CommandHandler, std::less<>>* pCommandMap);

  // "Object" exactly "ScreenCamera" drives the screen camera, anything else the world camera.
  // Angles are read in degrees.
  static HRESULT CameraControl(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  static HRESULT ShakeCamera(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  // Turns the world camera to the diagonal view of a node nearest its chosen side, at a speed in
  // degrees a second: the turn's time is written into the action's "fWorkTime".  A camera already
  // there builds no work.
  static HRESULT CameraReferRenderNode(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  static HRESULT LightManBrightnessControl(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);

  // The yaw of the diagonal view for a node's yaw seen from side dwRelativeDirection (0 to 3):
  // -pi/4, pi/4, 3pi/4 or 5pi/4.
  static float GetReferYaw(float fNodeYaw, DWORD dwRelativeDirection);
};
