// The enemy AI's trace lines: to the debugger output only, and formatted only while one listens.
#pragma once

#include "GameProgram/Common/Com_Function.h"
#include "Platform/Win32/Windows.h"

#define XC_AI_TRACE(...)                                                        \
  do {                                                                          \
    if (IsDebuggerPresent()) OutputDebugStringA(Com_FormatString(__VA_ARGS__)); \
  } while (0)
