// Entry of every test program: headless video and silent audio unless the caller says otherwise.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Platform/CRunTime.h"

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  CRunTime::FixNumericLocale();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
