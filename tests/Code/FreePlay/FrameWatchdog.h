// A hang is a failure, never a stuck test: a thread that expects a beat every frame and, when one
// is late beyond the limit, holds the game's thread where it is, writes the seed, the frame and
// every thread's stack, then aborts.  Made on the game's thread.
#pragma once

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstdint>
#include <thread>

namespace FreePlay {

class FrameWatchdog {
public:
  FrameWatchdog(uint32_t nSeed, double fLimitSeconds);
  ~FrameWatchdog();
  FrameWatchdog(const FrameWatchdog&) = delete;
  FrameWatchdog& operator=(const FrameWatchdog&) = delete;

  // The frame has ended.
  void Beat(int nFrame);

private:
  void Watch();
  [[noreturn]] void Bite(double fSeconds) const;
  // Stops the game's thread in a signal handler, so that the stacks read show the hang and
  // nothing the game does after it; false when it did not stop within a second.
  bool HoldGame() const;

  const uint32_t m_nSeed;
  const double m_fLimitSeconds;
  std::atomic<int> m_nFrame{0};
  std::atomic<double> m_fLastBeat;
  std::atomic<bool> m_bStop{false};
  const pthread_t m_GameThread;
  struct sigaction m_OldHold{};
  std::thread m_Thread;
};

}  // namespace FreePlay
