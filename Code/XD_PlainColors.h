// The plain colours the game's panels write and draw in.
#pragma once

#include "Platform/Win32/Windows.h"

constexpr DWORD XD_White = 0xFFFFFFFF;
constexpr DWORD XD_Black = 0xFF000000;
