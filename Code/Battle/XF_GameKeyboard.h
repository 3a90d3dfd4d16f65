// The game's keyboard as the battle reads it: no game, no keys.
#pragma once

#include "Code/XC_Game.h"

inline const XC_InputOfKeyboard* XF_GameKeyboard() { return g_pGame ? g_pGame->GetInputOfKeyboardObj() : nullptr; }
inline BOOL XF_IsGameKeyPressed(DWORD dwKey) { return XF_GameKeyboard() && XF_GameKeyboard()->IsKeyPressed(dwKey); }
inline BOOL XF_IsGameKeyDown(DWORD dwKey) { return XF_GameKeyboard() && XF_GameKeyboard()->IsKeyDown(dwKey); }
