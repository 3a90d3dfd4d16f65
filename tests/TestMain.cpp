// Entry of every test program: headless video, silent audio and presents that never wait unless
// the caller says otherwise.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "GameProgram/Common/AddressSanitizer.h"
#include "Platform/CRunTime/CRunTime.h"
#include "Platform/Win32/CursorState.h"
#include "Platform/Win32/InputState.h"
#include "Platform/Win32/MessageQueue.h"
#include "tests/TestSupport.h"

namespace {

// What a test leaves in the layer's process-wide state goes with it, so no test leans on what the
// one before it left (a key held down, the pointer's place, a message waiting, a hidden cursor, the
// random sequence, the memory reported).
class FreshProcessState : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override {
    TestSupport::FixMemoryStatus();
    InputState::Reset();
    InputState::SetPointer({0, 0});
    // The run time's random sequence from its start, as a new program has it.
    srand(1);
    MessageQueue::Instance().Clear();
    CursorState::Reset();
  }
};

}  // namespace

#if XD_ADDRESS_SANITIZED
// The sanitizer guesses the extent of a library's thread-local block from the 16 bytes before it;
// when the C library's block is a heap block that starts 16 bytes into a page, those bytes are the
// heap's own header and the leak check's tracer crashes on the range it reads there.  The block is
// scanned anyway as a heap block reachable from the thread's own storage.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // The software rasteriser draws on the calling thread: the memory it holds then follows the
  // frames drawn, not how far behind its own threads fall on a busy machine (the soaks read the heap).
  setenv("LP_NUM_THREADS", "0", 0);
  // Frames run at full speed, whatever interval a device is made with.
  setenv("GAME_PRESENT_IMMEDIATE", "1", 0);
  // The registry of a test run is a file of its own, never the user's.
  const std::string strRegistry = "/tmp/tactics-test-registry-" + std::to_string(getpid()) + ".txt";
  setenv("GAME_REGISTRY_FILE", strRegistry.c_str(), 0);
  CRunTime::FixNumericLocale();
  TestSupport::FixMemoryStatus();
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);
  const int nResult = RUN_ALL_TESTS();
  std::remove(strRegistry.c_str());
  return nResult;
}
