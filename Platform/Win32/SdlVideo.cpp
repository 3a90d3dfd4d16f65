#include "Platform/Win32/SdlVideo.h"

#include <SDL.h>

#include <cstring>
#include <mutex>

namespace {

std::once_flag g_StartOnce;
bool g_bStarted = false;
bool g_bDriverWaits = false;
Uint32 g_nWakeEventType = static_cast<Uint32>(-1);

void StartOnce() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
  // Keeps the GL library loaded for the whole run: SDL would unload and load it again with
  // every last window, which costs time and leaves the driver's memory unaccounted for.
  SDL_GL_LoadLibrary(nullptr);
  // Every window can carry the device: the visual is chosen when the window is made.  The frame
  // is drawn offscreen, so the window itself needs no depth or stencil.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  // Characters come from the keys (TranslateMessage), not from an input method.
  SDL_StopTextInput();
  const char* szDriver = SDL_GetCurrentVideoDriver();
  g_bDriverWaits = szDriver && (std::strcmp(szDriver, "x11") == 0 || std::strcmp(szDriver, "wayland") == 0);
  g_nWakeEventType = SDL_RegisterEvents(1);
  g_bStarted = true;
}

}  // namespace

bool SdlVideo::Start() {
  std::call_once(g_StartOnce, StartOnce);
  return g_bStarted;
}

bool SdlVideo::DriverWaits() { return g_bDriverWaits; }

unsigned int SdlVideo::WakeEventType() { return g_nWakeEventType; }
