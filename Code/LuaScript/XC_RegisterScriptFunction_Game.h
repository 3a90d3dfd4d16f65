// The functions through which scripts drive the campaign: messages, procedure changes, the
// consulate, sounds and script music, dialogue scenes, site entry, site and place scripts, missions
// and the end of the game.
#pragma once

#include "Platform/Win32/Windows.h"

class XC_LuaState;
class XC_Sprite;

HRESULT XC_RegisterScriptFunction_Game(XC_LuaState* pLua);

// Plays the sounds scripts ask for, from program start to exit; a sound's work goes when it ends.
extern XC_Sprite* g_pScriptSoundSprite;
