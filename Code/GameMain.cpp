// The program's entry: the game object takes over.
#include "Code/XC_Game.h"
#include "Platform/Win32/Windows.h"

int WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) { return XC_GameWinMain(hInstance); }
