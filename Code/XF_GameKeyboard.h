// The keyboard the game publishes while its device lives: none, no keys.
#pragma once

#include "GameProgram/Input/XC_InputOfKeyboard.h"

inline BOOL XF_IsGameKeyPressed(DWORD dwKey) { return g_pInputOfKeyboardObj && g_pInputOfKeyboardObj->IsKeyPressed(dwKey); }
inline BOOL XF_IsGameKeyDown(DWORD dwKey) { return g_pInputOfKeyboardObj && g_pInputOfKeyboardObj->IsKeyDown(dwKey); }
inline BOOL XF_IsAnyGameKeyChanged() { return g_pInputOfKeyboardObj && g_pInputOfKeyboardObj->IsAnyKeyChanged(); }
