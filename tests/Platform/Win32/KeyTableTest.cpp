/*
 * Checks that SDL scancodes from a desktop keyboard translate to the DirectInput key codes the
 * game reads. The cases cover left and right modifiers, function keys, keypad keys beside their
 * main-block twins, navigation keys, letters and a few special keys. Each scancode must first find
 * a KeyInfo entry before its code is compared.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "Platform/DirectInput/DirectInput.h"
#include "Platform/Win32/KeyTable.h"

TEST(KeyTable, DesktopKeysGiveDirectInputsCodes) {
  struct KeyCase {
    SDL_Scancode nScancode;
    DWORD dwKey;
  };
  const KeyCase Keys[] = {
      {SDL_SCANCODE_LCTRL, DIK_LCONTROL},   {SDL_SCANCODE_RCTRL, DIK_RCONTROL},  {SDL_SCANCODE_LSHIFT, DIK_LSHIFT},
      {SDL_SCANCODE_RSHIFT, DIK_RSHIFT},    {SDL_SCANCODE_LALT, DIK_LMENU},      {SDL_SCANCODE_RALT, DIK_RMENU},
      {SDL_SCANCODE_F1, DIK_F1},            {SDL_SCANCODE_F10, DIK_F10},         {SDL_SCANCODE_F11, DIK_F11},
      {SDL_SCANCODE_F12, DIK_F12},          {SDL_SCANCODE_KP_8, DIK_NUMPAD8},    {SDL_SCANCODE_8, DIK_8},
      {SDL_SCANCODE_KP_ENTER, DIK_NUMPADENTER}, {SDL_SCANCODE_RETURN, DIK_RETURN}, {SDL_SCANCODE_KP_DIVIDE, DIK_DIVIDE},
      {SDL_SCANCODE_SLASH, DIK_SLASH},      {SDL_SCANCODE_KP_PERIOD, DIK_DECIMAL}, {SDL_SCANCODE_DELETE, DIK_DELETE},
      {SDL_SCANCODE_UP, DIK_UP},            {SDL_SCANCODE_DOWN, DIK_DOWN},       {SDL_SCANCODE_LEFT, DIK_LEFT},
      {SDL_SCANCODE_RIGHT, DIK_RIGHT},      {SDL_SCANCODE_HOME, DIK_HOME},       {SDL_SCANCODE_END, DIK_END},
      {SDL_SCANCODE_PAGEUP, DIK_PGUP},      {SDL_SCANCODE_PAGEDOWN, DIK_PGDN},   {SDL_SCANCODE_INSERT, DIK_INSERT},
      {SDL_SCANCODE_ESCAPE, DIK_ESCAPE},    {SDL_SCANCODE_A, DIK_A},             {SDL_SCANCODE_Z, DIK_Z},
      {SDL_SCANCODE_SPACE, DIK_SPACE},      {SDL_SCANCODE_W, DIK_W},
      {SDL_SCANCODE_NONUSBACKSLASH, DIK_OEM_102}, {SDL_SCANCODE_PAUSE, DIK_PAUSE}, {SDL_SCANCODE_NUMLOCKCLEAR, DIK_NUMLOCK},
  };
  // Keypad and main-block keys such as KP_8 and 8, or KP_ENTER and RETURN, are both listed, so
  // mapping one onto the other fails here.
  for (const KeyCase& Each : Keys) {
    const KeyInfo* pInfo = KeyTable::FromScancode(Each.nScancode);
    ASSERT_NE(pInfo, nullptr) << "scancode " << Each.nScancode;
    EXPECT_EQ(KeyTable::DirectInputCode(*pInfo), Each.dwKey) << "scancode " << Each.nScancode;
  }
}
