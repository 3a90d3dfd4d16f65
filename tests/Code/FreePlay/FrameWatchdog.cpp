#include "tests/Code/FreePlay/FrameWatchdog.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/TestSupport.h"

namespace FreePlay {

namespace {

// How often the watchdog looks, in microseconds: well within any limit.
constexpr useconds_t kLookEvery = 250000;
// The signal that holds the game's thread.
constexpr int kHoldSignal = SIGUSR2;

std::atomic<bool> g_bHeld{false};

// The game's thread waits here, above the frame that hung, until the process ends.
void Hold(int) {
  g_bHeld = true;
  for (;;) pause();
}

}  // namespace

FrameWatchdog::FrameWatchdog(uint32_t nSeed, double fLimitSeconds)
    : m_nSeed(nSeed),
      m_fLimitSeconds(fLimitSeconds),
      m_fLastBeat(TestSupport::CounterSeconds()),
      m_GameThread(pthread_self()) {
  // The debugger that reads the stacks is a child of this process: let it attach.
  prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
  struct sigaction Action{};
  Action.sa_handler = Hold;
  sigaction(kHoldSignal, &Action, &m_OldHold);
  m_Thread = std::thread([this] { Watch(); });
}

FrameWatchdog::~FrameWatchdog() {
  m_bStop = true;
  m_Thread.join();
  sigaction(kHoldSignal, &m_OldHold, nullptr);
}

void FrameWatchdog::Beat(int nFrame) {
  m_nFrame = nFrame;
  m_fLastBeat = TestSupport::CounterSeconds();
}

// A hang has no game time: the wall clock is the only one that goes on.
void FrameWatchdog::Watch() {
  while (!m_bStop) {
    usleep(kLookEvery);
    const double fSeconds = TestSupport::CounterSeconds() - m_fLastBeat;
    if (fSeconds > m_fLimitSeconds) Bite(fSeconds);
  }
}

bool FrameWatchdog::HoldGame() const {
  pthread_kill(m_GameThread, kHoldSignal);
  const double fDeadline = TestSupport::CounterSeconds() + 1.0;
  while (!g_bHeld && TestSupport::CounterSeconds() < fDeadline) usleep(1000);
  return g_bHeld;
}

void FrameWatchdog::Bite(double fSeconds) const {
  const char* szHeld = HoldGame() ? "held" : "NOT held (it ignores signals)";
  std::fprintf(stderr,
               "\nFREE PLAY HANG: seed %u, frame %d has not ended after %.1f s (limit %.1f s); the game's thread is %s; "
               "every thread's stack:\n",
               m_nSeed, m_nFrame.load() + 1, fSeconds, m_fLimitSeconds, szHeld);
  std::fflush(stderr);
  const std::string strDebugger =
      "gdb -batch -nx -p " + std::to_string(getpid()) +
      " -ex 'thread apply all bt' 1>&2 2>/dev/null || echo 'gdb is not installed: no stacks' 1>&2";
  if (std::system(strDebugger.c_str()) != 0) std::fprintf(stderr, "the debugger failed\n");
  std::fprintf(stderr, "FREE PLAY HANG: seed %u, frame %d\n", m_nSeed, m_nFrame.load() + 1);
  std::abort();
}

}  // namespace FreePlay
