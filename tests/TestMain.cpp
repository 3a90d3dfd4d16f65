// Entry of every test program: headless video, silent audio and presents that never wait unless
// the caller says otherwise.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Platform/CRunTime/CRunTime.h"

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Frames run at full speed, whatever interval a device is made with.
  setenv("GAME_PRESENT_IMMEDIATE", "1", 0);
#if defined(__SANITIZE_ADDRESS__)
  // Mesa's shader-cache thread ends during exit while the leak check stops every thread, and that
  // race now and then crashes the leak checker: sanitized runs go without the cache.
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
#endif
  // The registry of a test run is a file of its own, never the user's.
  const std::string strRegistry = "/tmp/tactics-test-registry-" + std::to_string(getpid()) + ".txt";
  setenv("GAME_REGISTRY_FILE", strRegistry.c_str(), 0);
  CRunTime::FixNumericLocale();
  testing::InitGoogleTest(&argc, argv);
  const int nResult = RUN_ALL_TESTS();
  std::remove(strRegistry.c_str());
  return nResult;
}
