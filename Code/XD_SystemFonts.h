// The three system fonts that the game's text is drawn in, by their index.
#pragma once

#include "Platform/Win32/Windows.h"

constexpr DWORD XD_SmallFont = 0;
constexpr DWORD XD_MiddleFont = 1;
constexpr DWORD XD_LargeFont = 2;
