// The engine's script commands with four more that reach into the game: play a video, queue a
// Lua file or Lua statements on the controller's common script, and fade the background music.
// The battle and dialogue command sets derive from it, so their scripts have these beside the
// engine's own; each derived set registers its commands in the same map after this constructor.
#pragma once

#include "GameProgram/Script/XC_ScriptCommand.h"

class XC_GameScriptCommand : public XC_ScriptCommand {
public:
  XC_GameScriptCommand();
  ~XC_GameScriptCommand() override;

  // The handlers, reached only through the analyser.
  // "VideoName": the game's video player shows it; answers 0 whatever the player says.
  static HRESULT ShowVideo(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  // "ScriptName": queued on the common script; a missing name queues nothing.
  static HRESULT LoadScriptFile(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  // Every leaf named "Script", in order, queued as a Lua statement; stops at the first refusal.
  static HRESULT LoadScriptString(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  // "dwVolume" percent: the music's second volume factor fades to it over the work's time.
  static HRESULT SetAudioVolume(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
};
