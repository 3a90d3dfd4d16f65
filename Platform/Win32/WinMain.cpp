// Process entry: fixes the run-time environment and hands over to the game's WinMain.
#include "Platform/Win32/Windows.h"

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);

int main() {
  CRunTime::FixNumericLocale();
  static char szCommandLine[] = "";
  return WinMain(nullptr, nullptr, szCommandLine, 1);
}
