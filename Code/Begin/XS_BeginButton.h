// The title's buttons as "GameBeginConfig.txt" describes them: a main button with its command, and
// a level button with the game level it starts and the text that explains it.
#pragma once

#include "GameProgram/Common/XC_String.h"
#include "Platform/Win32/Windows.h"

class XC_RenderAnimation;

struct XS_BeginButton {
  // Owned.
  XC_RenderAnimation* pRA = nullptr;
  XC_String strCommand;
};

struct XS_BeginLevelButton {
  // Owned.
  XC_RenderAnimation* pRA = nullptr;
  DWORD dwLevel = 0;
  // Kept with the button; the title has no use for it.
  BOOL bCanTransformVorl3 = FALSE;
  XC_String strExplain;
};
