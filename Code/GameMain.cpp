// The game's entry function.
#include "Platform/Windows.h"

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }
