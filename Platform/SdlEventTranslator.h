// Turns the events SDL has gathered into posted window messages with Windows' numbers and
// parameter layouts, and keeps the layer's key, button and pointer state.
#pragma once

union SDL_Event;
class WindowObject;

class SdlEventTranslator {
public:
  // Takes every waiting SDL event.
  static void Pump();

private:
  static void Translate(const SDL_Event& Event);
  static void TranslateWindowEvent(WindowObject& Window, const SDL_Event& Event);
  static void TranslateKey(WindowObject& Window, const SDL_Event& Event);
  static void TranslateMotion(WindowObject& Window, const SDL_Event& Event);
  static void TranslateButton(WindowObject& Window, const SDL_Event& Event);
  static void TranslateWheel(WindowObject& Window, const SDL_Event& Event);
};
