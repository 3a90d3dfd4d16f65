// Turns the events SDL has gathered into posted window messages with Windows' numbers and
// parameter layouts, and keeps the layer's key, button and pointer state.
#pragma once

union SDL_Event;
class WindowObject;

class SdlEventTranslator {
public:
  // Turns the next SDL event into messages; false when none waits.  Events are taken one at a
  // time as messages are asked for, so that the key and pointer state stay in step with the
  // messages handed out (as GetKeyState is on Windows).
  static bool TranslateNext();

private:
  static void Translate(const SDL_Event& Event);
  static void TranslateWindowEvent(WindowObject& Window, const SDL_Event& Event);
  static void TranslateKey(WindowObject& Window, const SDL_Event& Event);
  static void TranslateMotion(WindowObject& Window, const SDL_Event& Event);
  static void TranslateButton(WindowObject& Window, const SDL_Event& Event);
  static void TranslateWheel(WindowObject& Window, const SDL_Event& Event);
};
