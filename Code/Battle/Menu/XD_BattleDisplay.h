// The render queue group that the battle's information displays are drawn in.
#pragma once

#include "Platform/Win32/Windows.h"

constexpr DWORD XD_DisplayQueueGroup = 70;
