/*
 * Converts a presentation interval into a period in nanoseconds. Before each present it sleeps on
 * the monotonic clock until that period has passed since the last present. Until SetInterval gives
 * a nonzero period, WaitForNextPresent returns at once.
 */
#include "Platform/Direct3D9/GLPresentPacer.h"

#include <time.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "Platform/Direct3D9/D3D9Types.h"

namespace {

constexpr int64_t kNanoseconds = 1000000000;
constexpr int64_t kRefresh = kNanoseconds / 60;

bool ImmediateAsked() {
  const char* szValue = std::getenv("GAME_PRESENT_IMMEDIATE");
  return szValue && std::strcmp(szValue, "1") == 0;
}

int RefreshesOf(UINT nPresentationInterval) {
  switch (nPresentationInterval) {
    case D3DPRESENT_INTERVAL_DEFAULT:
    case D3DPRESENT_INTERVAL_ONE:
      return 1;
    case D3DPRESENT_INTERVAL_TWO:
      return 2;
    case D3DPRESENT_INTERVAL_THREE:
      return 3;
    case D3DPRESENT_INTERVAL_FOUR:
      return 4;
    default:
      return 0;
  }
}

int64_t Now() {
  timespec Time;
  clock_gettime(CLOCK_MONOTONIC, &Time);
  return Time.tv_sec * kNanoseconds + Time.tv_nsec;
}

void SleepUntil(int64_t llWhen) {
  const timespec Time{static_cast<time_t>(llWhen / kNanoseconds), static_cast<long>(llWhen % kNanoseconds)};
  // The deadline is absolute, so a sleep retried after EINTR still ends at the same time.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &Time, nullptr) == EINTR) {
  }
}

}  // namespace

void GLPresentPacer::SetInterval(UINT nPresentationInterval) {
  // kRefresh is 1000000000 / 60 = 16666666 ns, so _TWO gives 33333332. An unrecognised interval
  // gives 0, the same as immediate.
  m_llPeriodNanoseconds = ImmediateAsked() ? 0 : kRefresh * RefreshesOf(nPresentationInterval);
}

void GLPresentPacer::WaitForNextPresent() {
  if (m_llPeriodNanoseconds == 0) return;
  const int64_t llDue = m_llLastPresent + m_llPeriodNanoseconds;
  int64_t llNow = Now();
  if (llNow < llDue) {
    SleepUntil(llDue);
    llNow = llDue;  // the next frame is due one interval after this one was, so frames keep their pace
  }
  // A late frame starts the next interval from now, so the following frames do not wait less to
  // make up the delay.
  m_llLastPresent = llNow;
}
