/*
 * Holds the fixed table of mapped keys and a US-layout character table, both searched in order.
 * Each entry is built through Key, which copies the generic virtual key into the sided field when
 * no sided code is given, so only the shift, control and alt entries differ in the two fields.
 * ForEach walks the key table for InputState, and FromScancode looks keys up by SDL scancode.
 * CharacterOf turns a virtual key and the modifier state into a character.
 */
#include "Platform/Win32/KeyTable.h"

#include <SDL.h>

#include "Platform/Win32/Win32Keyboard.h"

namespace {

// A bySidedKey of 0 means no sided code: Key(SDL_SCANCODE_A, 'A', 0x1E) stores 'A' in both
// virtual-key fields, while the left shift entry stores VK_SHIFT and VK_LSHIFT.
constexpr KeyInfo Key(SDL_Scancode nScancode, BYTE byVirtualKey, BYTE byScanCode, bool bExtended = false,
                      BYTE bySidedKey = 0) {
  return KeyInfo{nScancode, byVirtualKey, bySidedKey ? bySidedKey : byVirtualKey, byScanCode, bExtended};
}

// Entries that share a virtual key or a scan code are told apart by their other fields. Keypad
// Enter reuses Return's VK_RETURN and scan code 0x1C but is marked extended, so DirectInputCode
// gives 0x1C | 0x80 = 0x9C for it and 0x1C for Return. Each SDL scancode appears once, so
// FromScancode's first match is the only one.
const KeyInfo g_Keys[] = {
    Key(SDL_SCANCODE_ESCAPE, VK_ESCAPE, 0x01),
    Key(SDL_SCANCODE_1, '1', 0x02), Key(SDL_SCANCODE_2, '2', 0x03), Key(SDL_SCANCODE_3, '3', 0x04),
    Key(SDL_SCANCODE_4, '4', 0x05), Key(SDL_SCANCODE_5, '5', 0x06), Key(SDL_SCANCODE_6, '6', 0x07),
    Key(SDL_SCANCODE_7, '7', 0x08), Key(SDL_SCANCODE_8, '8', 0x09), Key(SDL_SCANCODE_9, '9', 0x0A),
    Key(SDL_SCANCODE_0, '0', 0x0B), Key(SDL_SCANCODE_MINUS, VK_OEM_MINUS, 0x0C),
    Key(SDL_SCANCODE_EQUALS, VK_OEM_PLUS, 0x0D), Key(SDL_SCANCODE_BACKSPACE, VK_BACK, 0x0E),
    Key(SDL_SCANCODE_TAB, VK_TAB, 0x0F),
    Key(SDL_SCANCODE_Q, 'Q', 0x10), Key(SDL_SCANCODE_W, 'W', 0x11), Key(SDL_SCANCODE_E, 'E', 0x12),
    Key(SDL_SCANCODE_R, 'R', 0x13), Key(SDL_SCANCODE_T, 'T', 0x14), Key(SDL_SCANCODE_Y, 'Y', 0x15),
    Key(SDL_SCANCODE_U, 'U', 0x16), Key(SDL_SCANCODE_I, 'I', 0x17), Key(SDL_SCANCODE_O, 'O', 0x18),
    Key(SDL_SCANCODE_P, 'P', 0x19), Key(SDL_SCANCODE_LEFTBRACKET, VK_OEM_4, 0x1A),
    Key(SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6, 0x1B), Key(SDL_SCANCODE_RETURN, VK_RETURN, 0x1C),
    Key(SDL_SCANCODE_LCTRL, VK_CONTROL, 0x1D, false, VK_LCONTROL),
    Key(SDL_SCANCODE_A, 'A', 0x1E), Key(SDL_SCANCODE_S, 'S', 0x1F), Key(SDL_SCANCODE_D, 'D', 0x20),
    Key(SDL_SCANCODE_F, 'F', 0x21), Key(SDL_SCANCODE_G, 'G', 0x22), Key(SDL_SCANCODE_H, 'H', 0x23),
    Key(SDL_SCANCODE_J, 'J', 0x24), Key(SDL_SCANCODE_K, 'K', 0x25), Key(SDL_SCANCODE_L, 'L', 0x26),
    Key(SDL_SCANCODE_SEMICOLON, VK_OEM_1, 0x27), Key(SDL_SCANCODE_APOSTROPHE, VK_OEM_7, 0x28),
    Key(SDL_SCANCODE_GRAVE, VK_OEM_3, 0x29), Key(SDL_SCANCODE_LSHIFT, VK_SHIFT, 0x2A, false, VK_LSHIFT),
    Key(SDL_SCANCODE_BACKSLASH, VK_OEM_5, 0x2B),
    Key(SDL_SCANCODE_Z, 'Z', 0x2C), Key(SDL_SCANCODE_X, 'X', 0x2D), Key(SDL_SCANCODE_C, 'C', 0x2E),
    Key(SDL_SCANCODE_V, 'V', 0x2F), Key(SDL_SCANCODE_B, 'B', 0x30), Key(SDL_SCANCODE_N, 'N', 0x31),
    Key(SDL_SCANCODE_M, 'M', 0x32), Key(SDL_SCANCODE_COMMA, VK_OEM_COMMA, 0x33),
    Key(SDL_SCANCODE_PERIOD, VK_OEM_PERIOD, 0x34), Key(SDL_SCANCODE_SLASH, VK_OEM_2, 0x35),
    Key(SDL_SCANCODE_RSHIFT, VK_SHIFT, 0x36, false, VK_RSHIFT), Key(SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY, 0x37),
    Key(SDL_SCANCODE_LALT, VK_MENU, 0x38, false, VK_LMENU), Key(SDL_SCANCODE_SPACE, VK_SPACE, 0x39),
    Key(SDL_SCANCODE_CAPSLOCK, VK_CAPITAL, 0x3A),
    Key(SDL_SCANCODE_F1, VK_F1, 0x3B), Key(SDL_SCANCODE_F2, VK_F2, 0x3C), Key(SDL_SCANCODE_F3, VK_F3, 0x3D),
    Key(SDL_SCANCODE_F4, VK_F4, 0x3E), Key(SDL_SCANCODE_F5, VK_F5, 0x3F), Key(SDL_SCANCODE_F6, VK_F6, 0x40),
    Key(SDL_SCANCODE_F7, VK_F7, 0x41), Key(SDL_SCANCODE_F8, VK_F8, 0x42), Key(SDL_SCANCODE_F9, VK_F9, 0x43),
    Key(SDL_SCANCODE_F10, VK_F10, 0x44), Key(SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK, 0x45),
    Key(SDL_SCANCODE_SCROLLLOCK, VK_SCROLL, 0x46),
    Key(SDL_SCANCODE_KP_7, VK_NUMPAD7, 0x47), Key(SDL_SCANCODE_KP_8, VK_NUMPAD8, 0x48),
    Key(SDL_SCANCODE_KP_9, VK_NUMPAD9, 0x49), Key(SDL_SCANCODE_KP_MINUS, VK_SUBTRACT, 0x4A),
    Key(SDL_SCANCODE_KP_4, VK_NUMPAD4, 0x4B), Key(SDL_SCANCODE_KP_5, VK_NUMPAD5, 0x4C),
    Key(SDL_SCANCODE_KP_6, VK_NUMPAD6, 0x4D), Key(SDL_SCANCODE_KP_PLUS, VK_ADD, 0x4E),
    Key(SDL_SCANCODE_KP_1, VK_NUMPAD1, 0x4F), Key(SDL_SCANCODE_KP_2, VK_NUMPAD2, 0x50),
    Key(SDL_SCANCODE_KP_3, VK_NUMPAD3, 0x51), Key(SDL_SCANCODE_KP_0, VK_NUMPAD0, 0x52),
    Key(SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, 0x53), Key(SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102, 0x56),
    Key(SDL_SCANCODE_F11, VK_F11, 0x57), Key(SDL_SCANCODE_F12, VK_F12, 0x58),
    Key(SDL_SCANCODE_KP_ENTER, VK_RETURN, 0x1C, true), Key(SDL_SCANCODE_RCTRL, VK_CONTROL, 0x1D, true, VK_RCONTROL),
    Key(SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE, 0x35, true), Key(SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT, 0x37, true),
    Key(SDL_SCANCODE_RALT, VK_MENU, 0x38, true, VK_RMENU), Key(SDL_SCANCODE_PAUSE, VK_PAUSE, 0x45, true),
    Key(SDL_SCANCODE_HOME, VK_HOME, 0x47, true), Key(SDL_SCANCODE_UP, VK_UP, 0x48, true),
    Key(SDL_SCANCODE_PAGEUP, VK_PRIOR, 0x49, true), Key(SDL_SCANCODE_LEFT, VK_LEFT, 0x4B, true),
    Key(SDL_SCANCODE_RIGHT, VK_RIGHT, 0x4D, true), Key(SDL_SCANCODE_END, VK_END, 0x4F, true),
    Key(SDL_SCANCODE_DOWN, VK_DOWN, 0x50, true), Key(SDL_SCANCODE_PAGEDOWN, VK_NEXT, 0x51, true),
    Key(SDL_SCANCODE_INSERT, VK_INSERT, 0x52, true), Key(SDL_SCANCODE_DELETE, VK_DELETE, 0x53, true),
    Key(SDL_SCANCODE_LGUI, VK_LWIN, 0x5B, true), Key(SDL_SCANCODE_RGUI, VK_RWIN, 0x5C, true),
    Key(SDL_SCANCODE_APPLICATION, VK_APPS, 0x5D, true),
};

// The characters a non-letter key gives without and with Shift; Caps Lock plays no part for these.
struct CharacterPair {
  BYTE byVirtualKey;
  char cNormal;
  char cShifted;
};

// VK_OEM_102 gives the same backslash and bar as VK_OEM_5; keys whose two characters match ignore
// Shift.
const CharacterPair g_Characters[] = {
    {'1', '1', '!'}, {'2', '2', '@'}, {'3', '3', '#'}, {'4', '4', '$'}, {'5', '5', '%'},
    {'6', '6', '^'}, {'7', '7', '&'}, {'8', '8', '*'}, {'9', '9', '('}, {'0', '0', ')'},
    {VK_OEM_1, ';', ':'}, {VK_OEM_PLUS, '=', '+'}, {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'},
    {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'}, {VK_OEM_3, '`', '~'}, {VK_OEM_4, '[', '{'},
    {VK_OEM_5, '\\', '|'}, {VK_OEM_6, ']', '}'}, {VK_OEM_7, '\'', '"'}, {VK_OEM_102, '\\', '|'},
    {VK_SPACE, ' ', ' '}, {VK_RETURN, '\r', '\r'}, {VK_BACK, '\b', '\b'}, {VK_TAB, '\t', '\t'},
    {VK_ESCAPE, 0x1B, 0x1B}, {VK_MULTIPLY, '*', '*'}, {VK_ADD, '+', '+'}, {VK_SUBTRACT, '-', '-'},
    {VK_DECIMAL, '.', '.'}, {VK_DIVIDE, '/', '/'},
};

}  // namespace

// Computed from the array, so an added entry needs no other change.
int KeyTable::Count() { return static_cast<int>(sizeof(g_Keys) / sizeof(g_Keys[0])); }

// No bounds check: nIndex must lie in 0 to Count() - 1, which ForEach keeps.
const KeyInfo& KeyTable::At(int nIndex) { return g_Keys[nIndex]; }

// Linear search; any scancode not listed gives null.
const KeyInfo* KeyTable::FromScancode(int nScancode) {
  for (const KeyInfo& Info : g_Keys) {
    if (Info.nScancode == nScancode) return &Info;
  }
  return nullptr;
}

char KeyTable::CharacterOf(BYTE byVirtualKey, bool bShift, bool bCapsLock, bool bControl) {
  // For letters, Control gives the control codes 1 to 26, so Control+C gives 'C' - 'A' + 1 = 3.
  // Otherwise Shift and Caps Lock cancel each other: Shift alone or Caps Lock alone gives 'C', and
  // both together give 'c'.
  if (byVirtualKey >= 'A' && byVirtualKey <= 'Z') {
    if (bControl) return static_cast<char>(byVirtualKey - 'A' + 1);
    return static_cast<char>((bShift != bCapsLock) ? byVirtualKey : byVirtualKey - 'A' + 'a');
  }
  // Control with any other key gives no character, before the numpad and table lookups are tried.
  if (bControl) return 0;
  // Numpad digits ignore every modifier passed in: VK_NUMPAD7 gives '0' + 7, which is '7'.
  if (byVirtualKey >= VK_NUMPAD0 && byVirtualKey <= VK_NUMPAD9) return static_cast<char>('0' + byVirtualKey - VK_NUMPAD0);
  for (const CharacterPair& Pair : g_Characters) {
    if (Pair.byVirtualKey == byVirtualKey) return bShift ? Pair.cShifted : Pair.cNormal;
  }
  // A key found in neither the numpad range nor the table gives 0.
  return 0;
}
