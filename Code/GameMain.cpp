// The game's entry function: until the game object takes over, it runs the engine demonstration.
#include "Code/Demo/XC_DemoApplication.h"
#include "Platform/Win32/Windows.h"

int WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) {
  XC_DemoApplication Application;
  if (FAILED(Application.Create(hInstance))) return 1;
  return Application.Run();
}
